// The program's two ways of running the main window: the desktop program (splash, then the main
// window on the desktop display) and the command-line front ends, which create the same main
// window on the headless display and drive it as a person would.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "app/command_line.h"
#include "platform/user/clock.h"
#include "platform/user/desktop.h"

namespace app {

// The whole program: parses the arguments (argument 0 is the program name), starts the demo
// service for --demo, and runs the desktop program or a command. onTerminal: out and err are
// a terminal, so a download shows one live progress line on err instead of a line per photo
// on out. clock: the time of a command's window and of its downloads' waits (the tests' own
// clock); nullptr for the real time. Returns the exit code.
int RunProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool onTerminal = false,
               std::shared_ptr<user::Clock> clock = nullptr);

// Who answers the desktop program's message boxes, made with the token that the program's end
// (a signal) requests: a box waiting for a person closes then.
using BoxAnswererFactory = std::function<user::MessageBoxAnswerer(std::stop_token closing)>;

// The start sequence of the desktop program; returns when the main window has closed.
// beforeMessageLoop runs once the main window exists, right before the message loop (a smoke
// test uses it to watch the loop and close the window). With a skinFile the main window wears
// that skin (when it loads; otherwise err says why) and reloads it whenever it changes.
// Boxes are answered by answerer's answerer when given, else by a person on the desktop
// display and by the terminal on the headless one. When the desktop display asked for cannot
// start, err says so and the result is 2, the usage error's code. With a dpi the windows are
// drawn at that density instead of the display's. The main window wears no skin and draws in
// high-contrast colours while highContrast is set or the system asks for high contrast
// (highContrastQuery, the system's own setting unless given; see high_contrast_look.h).
int RunDesktopProgram(const std::function<void()>& beforeMessageLoop = {},
                      const std::optional<std::string>& skinFile = std::nullopt, std::ostream* err = nullptr,
                      const BoxAnswererFactory& answerer = {}, std::optional<int> dpi = std::nullopt,
                      bool highContrast = false, std::function<bool()> highContrastQuery = {});

// Says on err that no desktop display is available (reason: why) and what works without one.
void TellNoDesktopDisplay(std::ostream& err, const std::string& reason);

// `list` and `download` (line.mode) on the headless display. The endpoints and the output
// folder must be set already. Exit codes: 0 all done, 1 a photo failed, 2 an album id not in
// the list, 3 a query failed, 4 the album folder took no more files (the run stops there).
// `list` without --skin reads the list without the window (RunListCommand).
int RunCommand(const CommandLine& line, std::ostream& out, std::ostream& err, bool liveProgress = false,
               std::shared_ptr<user::Clock> clock = nullptr);

// `list` without a window: the album table read straight from the service and printed, with
// the rows, messages and exit codes of the list the window shows. The endpoints must be set.
int RunListCommand(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app
