// `albumora list`: the album list read straight from the service, without the main window.
// The window's album table is filled from the same document by the same parser
// (LoadAlbumEntries); here the list is read by its records alone (net::readRecordList), so a
// list of any size costs little more than its document and its texts. Both give the same rows
// and the same errors; with --skin the list goes through the window wearing that skin.
#include <iostream>

#include "app/album_entries.h"
#include "app/album_rows_text.h"
#include "app/endpoints.h"
#include "app/front_ends.h"
#include "app/interruption.h"
#include "app/query_failure.h"
#include "app/terminal_text.h"
#include "platform/net/http_client.h"

namespace app {

int RunListCommand(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::string url = albumListUrl(currentEndpoints(), line.account);
  AlbumRowsText rows(out, line.json);
  std::optional<std::string> failure;
  try {
    net::readRecordListFromUrl(url, net::threadHttpClient(), AlbumListShape(),
                               [&](std::span<const std::string_view> album) {
                                 rows.Row(album[0], album[1], album[2], album[3]);
                               });
  } catch (const std::exception& error) {
    failure = QueryFailureReason(error);
  }
  if (const Interruption* interruption = Interruption::Current(); interruption && interruption->Signal() != 0) return 1;
  if (failure) {
    err << "albumora: the album list of account " << TerminalText(line.account) << " could not be loaded ("
        << TerminalText(url) << "): " << TerminalText(*failure) << std::endl;
  }
  rows.Finish();
  if (failure) return 3;
  // The service answers an account it does not know with a list without albums: an empty
  // table alone would look like a fault of the program.
  if (rows.Rows() == 0) err << "albumora: account " << TerminalText(line.account) << " has no albums" << std::endl;
  return 0;
}

}  // namespace app
