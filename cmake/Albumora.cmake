# Shared build rules for the project's own targets.

# Compile options every target of ours gets: strict warnings, treated as errors.
function(albumora_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow-based string warnings misfire on std::string code at -O2 (GCC bug 105329),
    # so they are kept as warnings instead of errors.
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow
                                             -Wno-error=array-bounds)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-gnu-zero-variadic-macro-arguments)
  endif()
endfunction()

if(ALBUMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ALBUMORA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(ALBUMORA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# albumora_system_sources(VAR folder): every .cpp in the folder that belongs to the system
# being built for. What differs between systems lives in small files named *_posix.cpp and
# *_win32.cpp beside the header they share; the build takes the one for its system.
function(albumora_system_sources var folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# albumora_library(NAME folder DEPS a b c): a static library of every .cpp in the folder
# (an interface library while the folder has no sources yet).
function(albumora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  albumora_system_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    albumora_strict(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ALBUMORA_LIBRARIES ${name})
endfunction()

# albumora_tests(prefix DEPS libs... [REAL_X_SERVER stems...] [LINUX_ONLY stems...]
#                [WINDOWS_ONLY stems...] [ALONE stems...]): one test
# executable per *_test.cpp in the folder, each registered with CTest test by test. The
# executables named in REAL_X_SERVER open windows on the X server the tests share; they take
# turns with each other, since a real click meant for one program's window lands on whichever
# window lies on top. Those named in LINUX_ONLY test what exists on Linux alone (the SDL2
# display, fontconfig, POSIX signals) and are not built for Windows; those named in
# WINDOWS_ONLY test what exists on Windows alone (GDI's fonts, the registry) and run under wine.
# Those named in ALONE run while no other test runs.
#
# Windows builds run each test under wine (the toolchain's emulator; scripts/wine-tests.sh),
# drawing with the fonts wine's GDI serves. An absolute Linux path names the same file there:
# wine's drive Z: is the root, and the tests start in a folder of drive Z:.
function(albumora_tests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS;REAL_X_SERVER;LINUX_ONLY;WINDOWS_ONLY;ALONE" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(test_source ${tests})
    get_filename_component(stem ${test_source} NAME_WE)
    if(WIN32 AND stem IN_LIST ARG_LINUX_ONLY)
      continue()
    endif()
    if(NOT WIN32 AND stem IN_LIST ARG_WINDOWS_ONLY)
      continue()
    endif()
    set(target ${prefix}_${stem})
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} albumora_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    albumora_strict(${target})
    albumora_ships_libcurl(${target})
    target_compile_definitions(${target} PRIVATE ALBUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # Every test process shares one file of kept font choices in the build tree (the real
    # cache at work, under parallel runs) instead of the user's own.
    set(properties ENVIRONMENT "ALBUMORA_DISPLAY=headless"
                   ENVIRONMENT_MODIFICATION "ALBUMORA_FONT_CACHE=set:${PROJECT_BINARY_DIR}/tests/font-choices")
    # A crash under wine can end the process with exit code 0 (wine's debugger prints the
    # backtrace and lets it go): its message fails the test.
    if(WIN32)
      list(APPEND properties FAIL_REGULAR_EXPRESSION "wine: Unhandled|Unhandled exception: ")
    endif()
    if(stem IN_LIST ARG_REAL_X_SERVER)
      list(APPEND properties RESOURCE_LOCK x_server)
    endif()
    if(stem IN_LIST ARG_ALONE)
      list(APPEND properties RUN_SERIAL TRUE)
    endif()

    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endforeach()
endfunction()

# albumora_ships_libcurl(target): on Windows, libcurl.dll (from the prefix of
# scripts/windows-deps.sh) is copied beside the executable, where the program looks for it when
# a request first needs it; the folder of the executable is then all a user needs.
function(albumora_ships_libcurl target)
  if(NOT WIN32)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${ALBUMORA_WINDOWS_DEPS}/bin/libcurl.dll" "$<TARGET_FILE_DIR:${target}>"
    VERBATIM)
endfunction()

# albumora_loads_sdl_module(target): the executable may load the SDL2 display module
# (platform/display/sdl_module.h). It exports the platform layer's symbols for the module, and
# the module is built with it.
function(albumora_loads_sdl_module target)
  if(WIN32)
    return()  # no SDL2 display there
  endif()
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/cmake/platform_exports.list")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/platform_exports.list)
  add_dependencies(${target} albumora_sdl)
endfunction()
