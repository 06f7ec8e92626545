/*
 * Runs the verify command. It checks every recorded album folder of the account, or only those
 * whose record names a requested album id, and collects the results into one VerifyReport. The
 * report goes to out as lines or as JSON. Then err is told of requested ids with no record, and of
 * an account with no recorded album at all. The exit code ranks problems above missing records.
 */
#include "app/verify_command.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/album_record_file.h"
#include "app/album_verify.h"
#include "app/main_form.h"
#include "app/terminal_text.h"
#include "platform/system/utf8_path.h"

namespace app {

namespace {

// Keeps only the last path component, so each problem line reads as folder name/file rather than
// as a full path.
std::string FolderName(const std::string& folder) { return sys::utf8FromPath(sys::pathFromUtf8(folder).filename()); }

void PrintLines(const VerifyReport& report, std::ostream& out) {
  for (const VerifyProblem& problem : report.problems) {
    // The folder name, file and detail pass through TerminalText; ProblemName's fixed text is
    // printed as it is.
    out << TerminalText(FolderName(problem.folder) + "/" + problem.file) << ": " << ProblemName(problem.kind);
    if (!problem.detail.empty()) out << " (" << TerminalText(problem.detail) << ")";
    out << '\n';
  }
  // The plural is used whenever the count is not 1: "1 album", "0 albums", "2 problems".
  out << "verify: " << report.albums << " album" << (report.albums == 1 ? "" : "s") << ", " << report.photos
      << " recorded photos, " << report.wholePhotos << " whole, " << report.problems.size() << " problem"
      << (report.problems.size() == 1 ? "" : "s") << '\n';
}

void PrintJson(const VerifyReport& report, const std::vector<std::string>& unrecorded, std::ostream& out) {
  nlohmann::json problems = nlohmann::json::array();
  for (const VerifyProblem& problem : report.problems) {
    problems.push_back({{"folder", problem.folder}, {"file", problem.file}, {"problem", ProblemName(problem.kind)},
                        {"detail", problem.detail}});
  }
  const nlohmann::json document = {{"albums", report.albums},
                                   {"photos", report.photos},
                                   {"whole", report.wholePhotos},
                                   {"problems", std::move(problems)},
                                   {"albumsWithoutRecord", unrecorded}};
  // Indents by one space. error_handler_t::replace writes U+FFFD for invalid UTF-8 in names
  // instead of throwing.
  out << document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

int RunVerify(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::string accountDir = AccountFolder(line.account);
  const std::vector<RecordedFolder> folders = RecordedFolders(accountDir);
  VerifyReport report;
  std::vector<std::string> unrecorded;  // album ids asked for that no record names
  if (line.albumIds.empty()) {
    for (const RecordedFolder& folder : folders) VerifyAlbumFolder(folder.path, report);
  } else {
    for (const std::string& albumId : line.albumIds) {
      bool found = false;
      for (const RecordedFolder& folder : folders) {
        // Only folders with no refusal and the same account are considered. When two folders
        // record the same album, both are verified.
        if (folder.refused.empty() && folder.account == line.account && folder.albumId == albumId) {
          // VerifyAlbumFolder stands first in the ||, so it still runs after an earlier folder has
          // matched.
          found = VerifyAlbumFolder(folder.path, report) || found;
        }
      }
      if (!found) unrecorded.push_back(albumId);
    }
  }
  if (line.json) {
    PrintJson(report, unrecorded, out);
  } else {
    PrintLines(report, out);
  }
  // Flushed before anything is written to err, so the report and the messages do not interleave
  // when both go to one terminal.
  out.flush();
  for (const std::string& albumId : unrecorded) {
    err << "albumora: no folder of " << TerminalPathText(accountDir) << " holds a record of album " << TerminalText(albumId)
        << std::endl;
  }
  if (report.albums == 0 && line.albumIds.empty()) {
    err << "albumora: no album folder of " << TerminalPathText(accountDir) << " holds a record" << std::endl;
  }
  // Problems outrank missing records: a run with both returns kVerifyProblems (5), not
  // kVerifyNoRecord (6).
  if (!report.problems.empty()) return kVerifyProblems;
  if (report.albums == 0 || !unrecorded.empty()) return kVerifyNoRecord;
  return 0;
}

}  // namespace app
