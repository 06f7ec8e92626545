// Checking album folders against their records, offline: every recorded photo against its
// file (there, of the recorded size, of the recorded SHA-256), and the folder's files against
// the record (files it does not know, temporary files an interrupted download left).
#pragma once

#include <string>
#include <vector>

namespace app {

struct VerifyProblem {
  enum class Kind {
    Missing,        // a recorded photo's file is not there
    SizeDiffers,    // its size is not the recorded one
    HashDiffers,    // its bytes are not the recorded ones
    NotRecorded,    // a file the record does not know
    Temporary,      // a temporary file of an interrupted download
    RecordRefused,  // the record cannot be read; detail says why
  };
  Kind kind = Kind::Missing;
  std::string folder;  // the album folder
  std::string file;    // the file's name in it
  std::string detail;
};

// A short name of kind, for lines and JSON ("missing", "size differs", ...).
std::string ProblemName(VerifyProblem::Kind kind);

struct VerifyReport {
  int albums = 0;           // album folders with a record checked
  int photos = 0;           // recorded photos checked
  int wholePhotos = 0;      // of them, whole
  std::vector<VerifyProblem> problems;
};

// Checks the album folder folder, adding to report. False when the folder has no record.
bool VerifyAlbumFolder(const std::string& folder, VerifyReport& report);


}  // namespace app
