// Text a program writes for a terminal, shown in message boxes instead: a windowed program
// started from the desktop (Windows' albumora.exe from Explorer or a shortcut) has no console,
// and what it writes to its standard streams would reach no one.
#pragma once

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/user/desktop.h"

namespace display {

class MessageBoxStream : public std::ostream {
 public:
  enum class When {
    AtEachFlush,  // each flush shows what was written since the last box (errors, as they happen)
    AtTheEnd,     // one box when the stream ends (a command's output, the usage)
  };
  // show: who shows a box (personAnswerer(): the system's message box on Windows); type: its
  // buttons and icon (MB_ flags); caption: its title.
  MessageBoxStream(user::MessageBoxAnswerer show, user::UINT type, When when, std::string caption = "albumora");
  // Shows what is still unshown.
  ~MessageBoxStream() override;
  MessageBoxStream(const MessageBoxStream&) = delete;
  MessageBoxStream& operator=(const MessageBoxStream&) = delete;

  // The most lines one box shows: a box taller than the screen cannot be answered. Longer text
  // keeps its last lines (a run's outcome comes last).
  static constexpr std::size_t kMostLines = 40;

 private:
  class Buffer : public std::stringbuf {
   public:
    explicit Buffer(MessageBoxStream& stream) : stream_(stream) {}

   protected:
    int sync() override;

   private:
    MessageBoxStream& stream_;
  };
  void ShowPending();

  Buffer buffer_;
  user::MessageBoxAnswerer show_;
  user::UINT type_;
  When when_;
  std::string caption_;
};

// The text as a box shows it: each line's leading "caption: " (the program's name, which a
// terminal needs and the box's title already says) dropped, the trailing line breaks dropped,
// and at most `mostLines` lines, the last ones, after a line "...".
std::string messageBoxText(const std::string& text, const std::string& caption, std::size_t mostLines);

}  // namespace display
