#include "app/album_record_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "app/photo_capture_time.h"
#include "platform/system/durable_files.h"
#include "platform/system/sha256.h"
#include "platform/system/utf8_path.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A record file larger than this is no record of ours (a million photos take some 300 MB).
constexpr std::uintmax_t kLargestRecord = std::uintmax_t(1) << 30;

fs::path InFolder(const std::string& folder, std::string_view name) { return sys::pathFromUtf8(sys::joinPath(folder, name)); }

// The whole file, or nullopt when there is none; throws AlbumRecordError when it cannot be read.
std::optional<std::string> ReadWhole(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return std::nullopt;
  if (fs::is_symlink(status)) throw AlbumRecordError("it is a link, not a file");
  if (!fs::is_regular_file(status)) throw AlbumRecordError("it is not a file");
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > kLargestRecord) throw AlbumRecordError("it is too large to be a record");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw AlbumRecordError("it cannot be read");
  return text.str();
}

// Whether the photo's file holds exactly the size and hash recorded for it.
bool FileHolds(const std::string& folder, const StoredPhoto& photo) {
  try {
    const sys::FileDigest digest = sys::digestFile(InFolder(folder, photo.file));
    return digest.size == photo.size && digest.sha256 == photo.sha256;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

RecordReading ReadAlbumRecord(const std::string& folder) {
  RecordReading reading;
  const fs::path recordPath = InFolder(folder, kAlbumRecordName);
  reading.file = sys::utf8FromPath(recordPath);
  try {
    const std::optional<std::string> text = ReadWhole(recordPath);
    std::optional<std::string> journal;
    try {
      journal = ReadWhole(InFolder(folder, kAlbumJournalName));
    } catch (const AlbumRecordError& error) {
      throw AlbumRecordError(std::string("its journal ") + kAlbumJournalName.data() + " cannot be used: " + error.what());
    }
    if (!text) {
      if (journal && !journal->empty()) throw AlbumRecordError("the folder holds a journal but no record");
      return reading;
    }
    reading.record = ParseAlbumRecord(*text);
    if (journal) {
      std::string_view lines = *journal;
      while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        // A line without its break was cut short while it was written: its photo is not whole
        // as far as the record knows.
        if (end == std::string_view::npos) break;
        StoredPhoto photo;
        try {
          photo = ParseJournalLine(lines.substr(0, end));
        } catch (const AlbumRecordError& error) {
          throw AlbumRecordError(std::string("a line of its journal is refused: ") + error.what());
        }
        // The journal is written without waiting for the device, so after a power loss a line
        // may have outlived its photo's bytes: a photo is taken as whole only when its file
        // still holds what the line says (a killed program leaves them agreeing anyway).
        if (FileHolds(folder, photo)) reading.record.keep(std::move(photo));
        reading.journalPending = true;
        lines.remove_prefix(end + 1);
      }
    }
    reading.state = RecordReading::State::Readable;
  } catch (const AlbumRecordError& error) {
    reading.state = RecordReading::State::Refused;
    reading.problem = error.what();
  }
  return reading;
}

void WriteAlbumRecord(const std::string& folder, const AlbumRecord& record) {
  const fs::path target = InFolder(folder, kAlbumRecordName);
  // The photos the record calls whole are on the device before the record that says so: one
  // flush for all of them here instead of one per photo as each was stored.
  std::vector<fs::path> files;
  files.reserve(record.stored.size());
  for (const StoredPhoto& photo : record.stored) files.push_back(sys::pathFromUtf8(photo.file));
  sys::syncFiles(sys::pathFromUtf8(folder), files);
  sys::replaceDurably(target, AlbumRecordText(record));
  sys::markHidden(target);
  // Only now that the record holds every line of the journal does the journal go.
  std::error_code error;
  fs::remove(InFolder(folder, kAlbumJournalName), error);
}

AlbumJournal::AlbumJournal(const std::string& folder) : path_(InFolder(folder, kAlbumJournalName)) {}

void AlbumJournal::append(const StoredPhoto& photo) {
  if (!file_) {
    std::error_code error;
    const bool fresh = !fs::exists(path_, error);
    file_.emplace(path_);
    file_->append(JournalLine(photo));
    if (fresh) sys::markHidden(path_);
    return;
  }
  file_->append(JournalLine(photo));
}

void AppendToAlbumJournal(const std::string& folder, const StoredPhoto& photo) { AlbumJournal(folder).append(photo); }

StoredPhoto DescribeStoredFile(const std::string& folder, const std::string& fileName) {
  const fs::path path = InFolder(folder, fileName);
  const sys::FileDigest digest = sys::digestFile(path);
  StoredPhoto photo;
  photo.file = fileName;
  photo.size = digest.size;
  photo.sha256 = digest.sha256;
  photo.storedAt = RecordTimeNow();
  return photo;
}

std::vector<RecordedFolder> RecordedFolders(const std::string& accountDir) {
  std::vector<RecordedFolder> folders;
  std::error_code error;
  for (fs::directory_iterator entries(sys::pathFromUtf8(accountDir), error), end; !error && entries != end;
       entries.increment(error)) {
    if (!entries->is_directory(error)) continue;
    // Named as the folders handed out are (accountDir, separator, name), so that the two compare.
    const std::string path = sys::joinPath(accountDir, sys::utf8FromPath(entries->path().filename()));
    RecordReading reading = ReadAlbumRecord(path);
    if (reading.state == RecordReading::State::None) continue;
    folders.push_back(RecordedFolder{path, reading.record.account, reading.record.albumId,
                                     reading.state == RecordReading::State::Refused ? reading.file + ": " + reading.problem : ""});
  }
  std::sort(folders.begin(), folders.end(), [](const RecordedFolder& a, const RecordedFolder& b) { return a.path < b.path; });
  return folders;
}

AlbumRecordKeeper::AlbumRecordKeeper(std::string folder, const AlbumOrigin& origin) : folder_(std::move(folder)) {
  RecordReading reading = ReadAlbumRecord(folder_);
  if (reading.state == RecordReading::State::Refused) {
    problem_ = reading.file + ": " + reading.problem;
    return;
  }
  if (reading.state == RecordReading::State::Readable &&
      (reading.record.account != origin.account || reading.record.albumId != origin.albumId)) {
    problem_ = reading.file + ": the record is of album " + reading.record.albumId + " of account " + reading.record.account;
    return;
  }
  adopting_ = reading.state == RecordReading::State::None;
  if (adopting_) {
    std::error_code error;
    folderHeldFiles_ = !fs::is_empty(sys::pathFromUtf8(folder_), error) || error;
  }
  record_ = std::move(reading.record);
  for (const StoredPhoto& photo : record_.stored) {
    if (!photo.address.empty() && photo.keptAside.empty()) byAddress_.emplace(photo.address, photo);
  }
  record_.account = origin.account;
  record_.albumId = origin.albumId;
  record_.albumName = origin.name;
  record_.albumDescription = origin.description;
  try {
    WriteAlbumRecord(folder_, record_);
    keeping_ = true;
  } catch (const std::exception& error) {
    problem_ = error.what();
  }
}

std::vector<std::string> AlbumRecordKeeper::files() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const StoredPhoto& photo : record_.stored) names.push_back(photo.file);
  return names;
}

void AlbumRecordKeeper::listed(ListedPhoto photo) {
  std::lock_guard lock(mutex_);
  listed_.push_back(std::move(photo));
}

std::optional<StoredPhoto> AlbumRecordKeeper::found(const std::string& fileName, const std::string& address) {
  std::lock_guard lock(mutex_);
  if (!keeping_ || !adopting_ || !folderHeldFiles_ || record_.storedAs(fileName) != nullptr) return std::nullopt;
  std::error_code error;
  if (!fs::is_regular_file(InFolder(folder_, fileName), error)) return std::nullopt;
  try {
    StoredPhoto photo = DescribeStoredFile(folder_, fileName);
    photo.found = true;
    photo.address = address;
    if (const std::optional<CaptureTime> captured = CaptureTimeOfFile(InFolder(folder_, fileName))) {
      photo.captured = captured->text;
    }
    appendToJournal(photo);
    record_.keep(photo);
    return photo;
  } catch (const std::exception&) {
    // A file that cannot be read is not taken in; the walk fetches its photo as any other.
    return std::nullopt;
  }
}

std::optional<KnownPhoto> AlbumRecordKeeper::known(const std::string& address, const std::string& plannedFile) const {
  KnownPhoto known;
  {
    std::lock_guard lock(mutex_);
    if (!keeping_) return std::nullopt;
    const auto at = byAddress_.find(address);
    if (at != byAddress_.end()) {
      known.entry = at->second;
    } else {
      const StoredPhoto* photo = record_.storedAs(plannedFile);
      if (photo == nullptr || !photo->address.empty() || !photo->keptAside.empty()) return std::nullopt;
      known.entry = *photo;
    }
  }
  try {
    const sys::FileDigest digest = sys::digestFile(InFolder(folder_, known.entry.file));
    const bool whole = digest.size == known.entry.size && digest.sha256 == known.entry.sha256;
    known.state = whole ? KnownPhoto::State::Whole : KnownPhoto::State::Differs;
  } catch (const std::exception&) {
    std::error_code error;
    known.state = fs::exists(InFolder(folder_, known.entry.file), error) ? KnownPhoto::State::Differs
                                                                         : KnownPhoto::State::Missing;
  }
  return known;
}

void AlbumRecordKeeper::stored(const std::string& fileName, const ReceivedPhoto& received) {
  std::lock_guard lock(mutex_);
  if (!keeping_) return;
  StoredPhoto photo;
  photo.file = fileName;
  photo.size = received.size;
  photo.sha256 = received.sha256;
  photo.etag = received.etag;
  photo.lastModified = received.lastModified;
  photo.address = received.address;
  photo.captured = received.captured;
  photo.storedAt = RecordTimeNow();
  // A body that was not digested on its way in is read back from its file.
  if (photo.sha256.empty()) {
    const StoredPhoto described = DescribeStoredFile(folder_, fileName);
    photo.size = described.size;
    photo.sha256 = described.sha256;
  }
  appendToJournal(photo);
  record_.keep(std::move(photo));
}

void AlbumRecordKeeper::unchanged(const std::string& fileName, const std::string& address, const std::string& etag,
                                  const std::string& lastModified) {
  std::lock_guard lock(mutex_);
  const StoredPhoto* held = record_.storedAs(fileName);
  if (!keeping_ || held == nullptr) return;
  StoredPhoto photo = *held;
  if (!etag.empty()) photo.etag = etag;
  if (!lastModified.empty()) photo.lastModified = lastModified;
  photo.address = address;
  // Nothing to write when the entry says it all already (a 304 with the same validators).
  if (photo == *held) return;
  appendToJournal(photo);
  record_.keep(std::move(photo));
}

void AlbumRecordKeeper::setAside(const std::string& fileName, const std::string& asideName, const std::string& reason) {
  std::lock_guard lock(mutex_);
  if (!keeping_) return;
  StoredPhoto photo = DescribeStoredFile(folder_, asideName);
  if (const StoredPhoto* held = record_.storedAs(fileName)) {
    photo.storedAt = held->storedAt;
    photo.captured = held->captured;
    photo.address = held->address;
  }
  photo.keptAside = reason;
  appendToJournal(photo);
  record_.keep(std::move(photo));
}

void AlbumRecordKeeper::appendToJournal(const StoredPhoto& photo) {
  if (!journal_) journal_.emplace(folder_);
  journal_->append(photo);
}

std::vector<std::string> AlbumRecordKeeper::finish(bool listComplete) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> gone;
  if (!keeping_) return gone;
  if (listComplete) {
    record_.listed = listed_;
    std::set<std::string> addresses;
    for (const ListedPhoto& photo : listed_) addresses.insert(photo.address);
    for (const StoredPhoto& photo : record_.stored) {
      if (photo.keptAside.empty() && !photo.address.empty() && !addresses.contains(photo.address)) gone.push_back(photo.file);
    }
  }
  // Closed before the record replaces it (a system that keeps an open file from going).
  journal_.reset();
  try {
    WriteAlbumRecord(folder_, record_);
  } catch (const std::exception&) {
    // The journal is still there: the next run folds it in.
  }
  return gone;
}

}  // namespace app
