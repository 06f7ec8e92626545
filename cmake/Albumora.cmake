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

# albumora_library(NAME folder DEPS a b c): a static library of every .cpp in the folder
# (an interface library while the folder has no sources yet).
function(albumora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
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

# albumora_tests(prefix DEPS libs... [REAL_X_SERVER stems...]): one test executable per
# *_test.cpp in the folder, each registered with CTest test by test. The executables named in
# REAL_X_SERVER open windows on the X server the tests share; they take turns with each other,
# since a real click meant for one program's window lands on whichever window lies on top.
function(albumora_tests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS;REAL_X_SERVER" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(test_source ${tests})
    get_filename_component(stem ${test_source} NAME_WE)
    set(target ${prefix}_${stem})
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} albumora_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    albumora_strict(${target})
    target_compile_definitions(${target} PRIVATE ALBUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # Every test process shares one file of kept font choices in the build tree (the real
    # cache at work, under parallel runs) instead of the user's own.
    set(properties ENVIRONMENT "ALBUMORA_DISPLAY=headless"
                   ENVIRONMENT_MODIFICATION "ALBUMORA_FONT_CACHE=set:${PROJECT_BINARY_DIR}/tests/font-choices")
    if(stem IN_LIST ARG_REAL_X_SERVER)
      list(APPEND properties RESOURCE_LOCK x_server)
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endforeach()
endfunction()

# albumora_loads_sdl_module(target): the executable may load the SDL2 display module
# (platform/display/sdl_module.h). It exports the platform layer's symbols for the module, and
# the module is built with it.
function(albumora_loads_sdl_module target)
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/cmake/platform_exports.list")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/platform_exports.list)
  add_dependencies(${target} albumora_sdl)
endfunction()
