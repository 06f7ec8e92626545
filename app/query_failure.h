// Why a query (album list or photo list) failed, as the command line tells it: one line, in
// the words of the failure itself, never the message box's layout of several lines.
#pragma once

#include <exception>
#include <string>

namespace app {

// "HTTP status 404" for a list the server refused; the parser's reason with "; Line: N; " and
// the start of that line for a document that is not well-formed XML; otherwise the reason or
// the message alone. Not yet escaped for the terminal.
std::string QueryFailureReason(const std::exception& failure);

}  // namespace app
