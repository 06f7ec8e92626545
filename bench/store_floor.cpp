// store_floor SOURCE_DIR TARGET_DIR [--digest] [--sync]: the floor a download of the files in
// SOURCE_DIR cannot go under, for bench/download_scale.sh. Every file's bytes are taken into
// memory (as a download takes them from the network), then each is written the way a photo is
// stored: into a new temporary file in TARGET_DIR, renamed to its name. --digest adds the
// SHA-256 of each body (what the album record keeps); --sync one flush of the file system at
// the end (what the record asks before it calls the photos whole).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/sha256.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: store_floor SOURCE_DIR TARGET_DIR [--digest] [--sync]\n");
    return 2;
  }
  bool digest = false, sync = false;
  for (int i = 3; i < argc; ++i) {
    digest = digest || std::strcmp(argv[i], "--digest") == 0;
    sync = sync || std::strcmp(argv[i], "--sync") == 0;
  }
  std::vector<std::pair<std::string, std::string>> bodies;
  for (const auto& entry : fs::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    bodies.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  const fs::path target = argv[2];
  std::size_t digested = 0;
  for (const auto& [name, bytes] : bodies) {
    if (digest) {
      sys::Sha256 sha;
      sha.add(bytes);
      digested += sha.hexDigest().size();
    }
    const fs::path temporary = target / ("." + name + ".part");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::close(fd) != 0 ||
        ::rename(temporary.c_str(), (target / name).c_str()) != 0) {
      std::perror(name.c_str());
      return 1;
    }
  }
  if (sync) {
    const int folder = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::syncfs(folder) != 0) {
      std::perror("syncfs");
      return 1;
    }
    ::close(folder);
  }
  return digested == (digest ? 64 * bodies.size() : 0) ? 0 : 1;
}
