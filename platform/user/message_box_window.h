// A message box the program draws itself: a window of the desktop, so its caption, text and
// buttons go through the same text path as every other window (any script the fonts hold) on
// whatever display shows the desktop's windows. Modal: it runs a message loop of its own until
// it is answered; the owner's window stays disabled meanwhile (Desktop::messageBox).
//
// The first button has the focus; Tab and the arrow keys move it, Enter or Space press the
// focused button, Escape and the caption's close button answer as closing does
// (messageBoxCloseAnswer). The box is centred on its owner, inside the work area.
#pragma once

#include <stop_token>

#include "platform/user/desktop.h"
#include "platform/user/message_box_layout.h"

namespace user {

// The window class of the boxes; their title is the box's caption.
inline constexpr const char* kMessageBoxClassName = "AlbumoraMessageBox";

// Shows the box and returns the answer, on the desktop's user-interface thread. Once closing is
// requested (from any thread) the box closes as by its close button. Messages for the loop
// itself (no window) that arrive meanwhile are kept for the loop outside, and so is WM_QUIT,
// which also closes the box.
int runMessageBoxWindow(Desktop& desktop, const MessageBoxRequest& request, std::stop_token closing = {});

// An answerer that shows every box with runMessageBoxWindow; once closing is requested, later
// boxes are not shown and answer messageBoxCloseAnswer at once.
MessageBoxAnswerer messageBoxWindowAnswerer(std::stop_token closing = {});

}  // namespace user
