#include "platform/gdi/font_choice_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace gdi {

namespace {

constexpr std::array<std::string_view, 13> kEnvironmentNames{
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL", "LC_CTYPE", "LANG",
    "LANGUAGE", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"};

std::optional<std::string> environmentValue(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Closes a file descriptor when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The user's own cache folder: $XDG_CACHE_HOME when it is an absolute path, else ~/.cache;
// empty without either.
std::filesystem::path ownCacheFolder() {
  if (const auto cache = environmentValue("XDG_CACHE_HOME"); cache && !cache->empty() && cache->front() == '/') {
    return std::filesystem::path(*cache).lexically_normal();
  }
  if (const auto home = environmentValue("HOME"); home && !home->empty()) {
    return (std::filesystem::path(*home) / ".cache").lexically_normal();
  }
  return {};
}

// Makes folder when it is missing, but only inside the user's own cache folder, and that one
// only where the folder above it (the home folder) is there: no folder outside the user's own
// is ever made, whatever the environment names. The folders made are the user's alone. True
// when folder is there now.
bool makeFolderInOwnCache(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  const std::filesystem::path cache = ownCacheFolder();
  if (cache.empty() || !std::filesystem::is_directory(cache.parent_path(), error)) return false;
  const std::filesystem::path below = folder.lexically_normal().lexically_relative(cache);
  if (below.empty() || *below.begin() == "..") return false;
  std::filesystem::path made = cache;
  const auto makeOne = [](const std::filesystem::path& path) {
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
  };
  if (!makeOne(made)) return false;
  for (const std::filesystem::path& step : below) {
    if (step == ".") continue;
    made /= step;
    if (!makeOne(made)) return false;
  }
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::optional<std::filesystem::path> fontChoicesLocation() {
  if (const auto chosen = environmentValue("ALBUMORA_FONT_CACHE")) {
    if (*chosen == "off") return std::nullopt;
    if (!chosen->empty()) return std::filesystem::path(*chosen);
  }
  const std::filesystem::path cache = ownCacheFolder();
  if (cache.empty()) return std::nullopt;
  return cache / "albumora" / "font-choices";
}

std::span<const std::string_view> fontconfigEnvironmentNames() { return kEnvironmentNames; }

std::vector<EnvironmentValue> fontconfigEnvironment() {
  std::vector<EnvironmentValue> out;
  for (std::string_view name : kEnvironmentNames) out.push_back({std::string(name), environmentValue(name)});
  return out;
}

PathState pathState(const std::string& path) {
  PathState state;
  state.path = path;
  struct stat info{};
  if (::stat(path.c_str(), &info) != 0) return state;
  state.exists = true;
  state.seconds = info.st_mtim.tv_sec;
  state.nanoseconds = info.st_mtim.tv_nsec;
  state.size = static_cast<std::uint64_t>(info.st_size);
  state.inode = info.st_ino;
  return state;
}

bool fingerprintHolds(const FontChoices& choices, int fontconfigVersion) {
  if (choices.fontconfigVersion != fontconfigVersion) return false;
  if (choices.environment != fontconfigEnvironment()) return false;
  for (const PathState& state : choices.paths) {
    if (pathState(state.path) != state) return false;
  }
  return true;
}

std::optional<FontChoices> loadFontChoices(const std::filesystem::path& file, int fontconfigVersion) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat info{};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
      static_cast<std::uint64_t>(info.st_size) > kMaxFontChoicesBytes) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::read(fd.get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  auto choices = readFontChoices(text);
  if (!choices || !fingerprintHolds(*choices, fontconfigVersion)) return std::nullopt;
  return choices;
}

bool saveFontChoices(const std::filesystem::path& file, const FontChoices& choices) {
  const auto text = writeFontChoices(choices);
  if (!text || file.filename().empty()) return false;
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (!makeFolderInOwnCache(folder)) return false;
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return false;
  const bool written = writeAll(fd.get(), *text);
  const bool closed = ::close(fd.release()) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace gdi
