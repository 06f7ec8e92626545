/*
 * Collects what is written to the stream in its own string buffer and hands it to an answerer as
 * one message box, reshaped by messageBoxText. The buffer's sync runs on each flush and shows
 * pending text only for AtEachFlush; the destructor shows whatever is left.
 */
#include "platform/display/message_box_stream.h"

#include <utility>
#include <vector>

namespace display {

MessageBoxStream::MessageBoxStream(user::MessageBoxAnswerer show, user::UINT type, When when, std::string caption)
    : std::ostream(nullptr), buffer_(*this), show_(std::move(show)), type_(type), when_(when),
      caption_(std::move(caption)) {
  // The buffer is installed here because the std::ostream base is built first, with no buffer.
  rdbuf(&buffer_);
}

MessageBoxStream::~MessageBoxStream() { ShowPending(); }

int MessageBoxStream::Buffer::sync() {
  if (stream_.when_ == When::AtEachFlush) stream_.ShowPending();
  return 0;
}

void MessageBoxStream::ShowPending() {
  std::string text = buffer_.str();
  buffer_.str(std::string());
  // Text made only of blanks and line breaks is dropped without a box.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
  show_(user::MessageBoxRequest{user::HWND{}, messageBoxText(text, caption_, kMostLines), caption_, type_});
}

std::string messageBoxText(const std::string& text, const std::string& caption, std::size_t mostLines) {
  const std::string prefix = caption + ": ";
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a prefix at the very start of the line is dropped.
    if (line.starts_with(prefix)) line.erase(0, prefix.size());
    lines.push_back(std::move(line));
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string shown;
  std::size_t first = 0;
  if (mostLines > 0 && lines.size() > mostLines) {
    first = lines.size() - mostLines;
    shown = "...\n";
  }
  for (std::size_t i = first; i < lines.size(); ++i) {
    shown += lines[i];
    if (i + 1 < lines.size()) shown += '\n';
  }
  return shown;
}

}  // namespace display
