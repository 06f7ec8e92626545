#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/system/program_start.h"
#include "platform/system/wide_text.h"

namespace sys {
namespace {

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

bool usable(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The program is of the GUI subsystem (its image's header says so): the system gave it no
// console. A console program never shows its output another way: a script that closed its
// streams must not meet a box waiting for a person.
bool windowedProgram() {
  const auto* image = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

struct Unseen {
  bool output = false;
  bool errors = false;
};

// A program of the GUI subsystem (albumora.exe) starts without a console. Started from one
// (a command typed in a console), it writes to its parent's console, unless its output goes
// elsewhere already (a file, a pipe). Started from the desktop, it has no parent console and
// nothing changes: what it writes to a stream without a handle reaches no one, which the
// result says. A program of the console subsystem has its console already.
Unseen attachParentConsole() {
  if (GetConsoleWindow() != nullptr) return {};
  const bool outUsable = usable(STD_OUTPUT_HANDLE);
  const bool errUsable = usable(STD_ERROR_HANDLE);
  if (outUsable && errUsable) return {};
  const bool windowed = windowedProgram();
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return {windowed && !outUsable, windowed && !errUsable};
  auto reopen = [](std::FILE* stream, DWORD id) {
    if (std::freopen("CONOUT$", "w", stream) != nullptr)
      SetStdHandle(id, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
  };
  if (!outUsable) reopen(stdout, STD_OUTPUT_HANDLE);
  if (!errUsable) reopen(stderr, STD_ERROR_HANDLE);
  return {windowed && !usable(STD_OUTPUT_HANDLE), windowed && !usable(STD_ERROR_HANDLE)};
}

// A console stream interprets the terminal's escape sequences (the live progress line clears
// itself with one) instead of showing them.
void showEscapeSequences(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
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
  const Unseen unseen = attachParentConsole();
  start.outputUnseen = unseen.output;
  start.errorsUnseen = unseen.errors;
  // The program writes UTF-8; a console shows it as such, a redirected stream gets the bytes
  // exactly as written (no "\r" added before each "\n"), as on Linux.
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  showEscapeSequences(STD_OUTPUT_HANDLE);
  showEscapeSequences(STD_ERROR_HANDLE);
  start.onTerminal = isConsole(STD_OUTPUT_HANDLE) && isConsole(STD_ERROR_HANDLE);
  return start;
}

}  // namespace sys
