// albumora.exe started from the desktop (Explorer, a shortcut, a file's "Open") has no console:
// what it would write for a terminal reaches a person in the system's message box. The test
// starts it as Explorer does (no console to attach to, no standard handles), reads each box it
// shows, answers it and closes the program's window; albumora-cli.exe answers /? as Windows
// programs do.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/wide_text.h"

namespace {

using namespace std::chrono_literals;

struct Box {
  std::string caption;
  std::string text;
};

struct Windows {
  DWORD process;
  std::vector<HWND> found;
};

// The visible top-level windows of a process.
std::vector<HWND> WindowsOf(DWORD process) {
  Windows windows{process, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM parameter) -> BOOL {
        auto* search = reinterpret_cast<Windows*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == search->process && IsWindowVisible(hwnd)) search->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows.found;
}

bool IsMessageBox(HWND hwnd) {
  wchar_t name[16] = {};
  return GetClassNameW(hwnd, name, int(std::size(name))) > 0 && std::wstring_view(name) == L"#32770";
}

std::string TextOf(HWND hwnd) {
  std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  return sys::utf8FromWide(text);
}

struct ProgramRun {
  std::vector<Box> boxes;
  bool windowShown = false;  // a window other than a box was up (the desktop program's)
  DWORD exitCode = STILL_ACTIVE;
};

// Starts the windowed program with the arguments as Explorer starts it and answers every box it
// shows with OK. Once a window of the program that is not a box is up and no box waits,
// closes it as its close button does. Gives up after a minute.
ProgramRun RunAsFromTheDesktop(const std::wstring& arguments) {
  // The test's own console (when it has one) would be the program's: it would write there.
  FreeConsole();
  std::wstring line = L"\"" + std::filesystem::path(ALBUMORA_EXECUTABLE).make_preferred().wstring() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;  // none: what Explorer gives a windowed program
  PROCESS_INFORMATION process{};
  ProgramRun run;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    ADD_FAILURE() << "the program did not start: error " << GetLastError();
    return run;
  }
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
    if (std::chrono::steady_clock::now() > until) {
      ADD_FAILURE() << "the program did not end";
      TerminateProcess(process.hProcess, 99);
      break;
    }
    bool boxUp = false;
    for (HWND window : WindowsOf(process.dwProcessId)) {
      if (!IsMessageBox(window)) continue;
      boxUp = true;
      run.boxes.push_back({TextOf(window), TextOf(GetDlgItem(window, 0xFFFF))});
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      // The box goes before the next look.
      for (int i = 0; i < 100 && IsWindow(window) && IsWindowVisible(window); ++i) std::this_thread::sleep_for(20ms);
    }
    if (boxUp) continue;
    for (HWND window : WindowsOf(process.dwProcessId)) {
      run.windowShown = true;
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
  }
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

class WindowedProgram : public ::testing::Test {
 protected:
  // The program shows its windows on the system's display, as on a user's desktop.
  void SetUp() override { SetEnvironmentVariableW(L"ALBUMORA_DISPLAY", nullptr); }
};

TEST_F(WindowedProgram, AUsageErrorShowsItsReasonInABox) {
  const ProgramRun run = RunAsFromTheDesktop(L"--demo --retries 2");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "albumora");
  EXPECT_EQ(run.boxes[0].text, "--retries belongs to the download command\n'albumora --help' shows the usage");
  EXPECT_FALSE(run.windowShown);
  EXPECT_EQ(run.exitCode, 2u);
}

TEST_F(WindowedProgram, ASkinThatDoesNotLoadShowsWhyAndTheWindowOpensAnyway) {
  const ProgramRun run = RunAsFromTheDesktop(L"--demo --skin nosuch.skn");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_NE(run.boxes[0].text.find("nosuch.skn"), std::string::npos) << run.boxes[0].text;
  EXPECT_NE(run.boxes[0].text.find("the window keeps its skin"), std::string::npos) << run.boxes[0].text;
  EXPECT_TRUE(run.windowShown);
  EXPECT_EQ(run.exitCode, 0u);
}

TEST_F(WindowedProgram, SlashQuestionMarkShowsTheUsage) {
  const ProgramRun run = RunAsFromTheDesktop(L"/?");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].text.rfind("usage: albumora [OPTIONS]", 0), 0u) << run.boxes[0].text;
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(ConsoleProgram, SlashQuestionMarkPrintsTheUsage) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::wstring line = L"\"" + std::filesystem::path(ALBUMORA_CLI_EXECUTABLE).make_preferred().wstring() + L"\" /?";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
  CloseHandle(writeEnd);
  std::string output;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, chunk, sizeof(chunk), &got, nullptr) && got > 0) output.append(chunk, got);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, 60000);
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(output.rfind("usage: albumora [OPTIONS]", 0), 0u) << output;
}

}  // namespace
