/*
 * Rows collect in chunk_ and reach the stream only once it holds 64 KiB and again at Finish, so
 * Finish must follow the last Row or the tail and the closing bracket are never written.
 */
#include "app/album_rows_text.h"

#include <ostream>

#include "app/json_text.h"
#include "app/terminal_text.h"

namespace app {

void AlbumRowsText::Row(std::string_view name, std::string_view desc, std::string_view total, std::string_view id) {
  if (json_) {
    // Only the first object opens the array; each later one starts with a comma, so no comma is
    // left before the closing bracket.
    chunk_ += rows_ == 0 ? "[\n  {\n    \"name\": " : ",\n  {\n    \"name\": ";
    AppendJsonString(chunk_, name);
    chunk_ += ",\n    \"desc\": ";
    AppendJsonString(chunk_, desc);
    chunk_ += ",\n    \"total\": ";
    AppendJsonString(chunk_, total);
    chunk_ += ",\n    \"id\": ";
    AppendJsonString(chunk_, id);
    chunk_ += "\n  }";
  } else {
    // A tab or line break inside a field is escaped: one line per album.
    for (const std::string_view field : {name, desc, total, id}) {
      chunk_ += TerminalText(field);
      chunk_ += '\t';
    }
    // The last field's tab becomes the line break: four fields give three tabs and one newline.
    chunk_.back() = '\n';
  }
  ++rows_;
  WriteIfFull();
}

void AlbumRowsText::WriteIfFull() {
  if (chunk_.size() < (1 << 16)) return;
  out_.write(chunk_.data(), std::streamsize(chunk_.size()));
  chunk_.clear();
}

void AlbumRowsText::Finish() {
  if (json_) chunk_ += rows_ == 0 ? "[]\n" : "\n]\n";
  out_.write(chunk_.data(), std::streamsize(chunk_.size()));
  chunk_.clear();
  out_.flush();
}

}  // namespace app
