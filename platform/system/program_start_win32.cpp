#include <windows.h>
#include <shellapi.h>

#include "platform/system/program_start.h"
#include "platform/system/wide_text.h"

namespace sys {
namespace {

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

}  // namespace

ProgramStart startProgram(int argc, char** argv) {
  ProgramStart start;
  // argv is in the ANSI code page, which cannot hold every name; the wide command line can.
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
    for (int i = 0; i < count; ++i) start.arguments.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
  } else {
    start.arguments.assign(argv, argv + argc);
  }
  // The program writes UTF-8; a console shows it as such, a redirected stream gets the bytes.
  SetConsoleOutputCP(CP_UTF8);
  start.onTerminal = isConsole(STD_OUTPUT_HANDLE) && isConsole(STD_ERROR_HANDLE);
  return start;
}

}  // namespace sys
