// The album table as `list` prints it: one line per album (name, description, photo count and
// id, apart by tabs, each escaped for the terminal), or with --json one array of objects
// holding the texts exactly as the service sent them, in the layout of a JSON dump indented by
// two. Rows are written as they come, in blocks, so a table of any size needs no text of its
// own in memory.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace app {

class AlbumRowsText {
 public:
  AlbumRowsText(std::ostream& out, bool json) : out_(out), json_(json) {}
  AlbumRowsText(const AlbumRowsText&) = delete;
  AlbumRowsText& operator=(const AlbumRowsText&) = delete;

  void Row(std::string_view name, std::string_view desc, std::string_view total, std::string_view id);
  // After the last row: the JSON array closed ("[]" without rows), everything written out.
  void Finish();
  int Rows() const { return rows_; }

 private:
  void WriteIfFull();
  std::ostream& out_;
  bool json_;
  int rows_ = 0;
  std::string chunk_;
};

}  // namespace app
