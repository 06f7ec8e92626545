/*
 * Checks one album folder at a time. ReadAlbumRecord is read first, then each recorded entry is
 * tested in turn for presence, size and SHA-256. Every folder name that neither the record nor its
 * own files account for is reported, with temporary download names told apart. Counts and problems
 * are only added, so one report can gather many folders.
 */
#include "app/album_verify.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/album_record_file.h"
#include "platform/net/temporary_file.h"
#include "platform/system/sha256.h"
#include "platform/system/utf8_path.h"

namespace app {

namespace fs = std::filesystem;

std::string ProblemName(VerifyProblem::Kind kind) {
  switch (kind) {
    case VerifyProblem::Kind::Missing: return "missing";
    case VerifyProblem::Kind::SizeDiffers: return "size differs";
    case VerifyProblem::Kind::HashDiffers: return "hash differs";
    case VerifyProblem::Kind::NotRecorded: return "not in the record";
    case VerifyProblem::Kind::Temporary: return "temporary file";
    case VerifyProblem::Kind::RecordRefused: return "record refused";
  }
  // Reached only for a value outside the named kinds, so every path returns a name.
  return "problem";
}

bool VerifyAlbumFolder(const std::string& folder, VerifyReport& report) {
  const RecordReading reading = ReadAlbumRecord(folder);
  if (reading.state == RecordReading::State::None) return false;
  ++report.albums;
  const auto problem = [&](VerifyProblem::Kind kind, std::string file, std::string detail = {}) {
    report.problems.push_back(VerifyProblem{kind, folder, std::move(file), std::move(detail)});
  };
  if (reading.state == RecordReading::State::Refused) {
    problem(VerifyProblem::Kind::RecordRefused, std::string(kAlbumRecordName), reading.problem);
    return true;
  }
  // The record, its journal and the ".new" file written beside the record are never reported as
  // unknown.
  std::set<std::string> known = {std::string(kAlbumRecordName), std::string(kAlbumJournalName),
                                 std::string(kAlbumRecordName) + ".new"};
  for (const StoredPhoto& photo : reading.record.stored) {
    known.insert(photo.file);
    ++report.photos;
    const fs::path path = sys::pathFromUtf8(sys::joinPath(folder, photo.file));
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
      problem(VerifyProblem::Kind::Missing, photo.file);
      continue;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    // A size that cannot be read is not reported here; the file goes on to the hash check.
    if (!error && size != photo.size) {
      problem(VerifyProblem::Kind::SizeDiffers, photo.file,
              "recorded " + std::to_string(photo.size) + " bytes, found " + std::to_string(size));
      continue;
    }
    try {
      const sys::FileDigest digest = sys::digestFile(path);
      if (digest.sha256 != photo.sha256) {
        problem(VerifyProblem::Kind::HashDiffers, photo.file, "recorded SHA-256 " + photo.sha256 + ", found " + digest.sha256);
        continue;
      }
    } catch (const std::exception& failure) {
      problem(VerifyProblem::Kind::Missing, photo.file, failure.what());
      continue;
    }
    ++report.wholePhotos;
  }
  std::vector<std::string> unknown;
  std::error_code error;
  // A listing error ends the walk quietly; names seen before it are still reported.
  for (fs::directory_iterator entries(sys::pathFromUtf8(folder), error), end; !error && entries != end; entries.increment(error)) {
    std::string name = sys::utf8FromPath(entries->path().filename());
    if (!known.contains(name)) unknown.push_back(std::move(name));
  }
  // Sorted so unknown files are reported in name order, whatever order the directory gives.
  std::sort(unknown.begin(), unknown.end());
  for (std::string& name : unknown) {
    const bool temporary = net::isTemporaryName(name);
    problem(temporary ? VerifyProblem::Kind::Temporary : VerifyProblem::Kind::NotRecorded, std::move(name));
  }
  return true;
}

}  // namespace app
