// The layer map of docs/architecture.md, held against the source tree: every folder includes only
// from itself and from the folders its row names (and what those may include in turn), and
// only the system seam (platform/system, and *_posix.cpp / *_win32.cpp files) asks whether it
// is built for Windows. The checker is also run on a small tree with a planted upward include,
// so that a map it cannot read, or a break it cannot see, fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;

// Folder -> the folders its row lets it include directly.
using LayerMap = std::map<std::string, std::set<std::string>>;

// The table under "## The layers, lowest first": its first column names the folder, its last
// the folders it may include, each in backticks; a row whose folder is a pattern ("tools/*") is
// left out.
LayerMap ReadLayerMap(const std::string& architecture) {
  LayerMap map;
  const std::size_t section = architecture.find("## The layers, lowest first");
  if (section == std::string::npos) return map;
  std::istringstream lines(architecture.substr(section));
  static const std::regex quoted("`([a-z0-9_/*]+)`");
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("|")) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    std::vector<std::string> cells;
    for (std::size_t at = 1, next; (next = line.find('|', at)) != std::string::npos; at = next + 1) {
      cells.push_back(line.substr(at, next - at));
    }
    std::smatch folder;
    if (cells.size() < 4 || !std::regex_search(cells.front(), folder, quoted)) continue;
    if (folder[1].str().find('*') != std::string::npos) continue;
    std::set<std::string>& allowed = map[folder[1]];
    const std::string& last = cells.back();
    for (auto it = std::sregex_iterator(last.begin(), last.end(), quoted); it != std::sregex_iterator(); ++it) {
      allowed.insert((*it)[1]);
    }
  }
  return map;
}

// The folder of the map that holds path (the longest that begins it), or empty.
std::string OwnerOf(const LayerMap& map, const std::string& path) {
  std::string owner;
  for (const auto& [folder, allowed] : map) {
    if (path.starts_with(folder + "/") && folder.size() > owner.size()) owner = folder;
  }
  return owner;
}

// Everything folder may include: its row's folders and, in turn, theirs.
std::set<std::string> Reach(const LayerMap& map, const std::string& folder) {
  std::set<std::string> reach;
  std::vector<std::string> open{folder};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    const auto row = map.find(next);
    if (row == map.end()) continue;
    for (const std::string& allowed : row->second) {
      if (reach.insert(allowed).second) open.push_back(allowed);
    }
  }
  return reach;
}

// What breaks the map in the tree at root, one line each: "file: includes target".
std::vector<std::string> LayerBreaks(const fs::path& root, const LayerMap& map) {
  std::vector<std::string> breaks;
  static const std::regex include("#include \"([^\"]+)\"");
  for (const auto& [folder, allowed] : map) {
    if (!fs::is_directory(root / folder)) {
      breaks.push_back(folder + ": the map names a folder the tree does not have");
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const std::string owner = OwnerOf(map, file);
      if (owner != folder) continue;  // a folder of its own further down
      const std::set<std::string> reach = Reach(map, owner);
      const std::string text = ReadFile(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1];
        if (target.find('/') == std::string::npos) continue;  // beside the file itself
        const std::string layer = OwnerOf(map, target);
        if (layer == owner || reach.contains(layer)) continue;
        breaks.push_back(file + ": includes " + target);
      }
      const bool seam = owner == "platform/system" || file.ends_with("_posix.cpp") || file.ends_with("_win32.cpp");
      if (!seam && text.find("_WIN32") != std::string::npos) breaks.push_back(file + ": asks for _WIN32 outside the system seam");
    }
  }
  return breaks;
}

TEST(LayerMap, TheTreeKeepsTheMapOfItsLayers) {
  const fs::path root = ALBUMORA_SOURCE_DIR;
  const LayerMap map = ReadLayerMap(ReadFile(root / "docs/architecture.md"));
  // The map is read whole: each layer the build adds has its row.
  for (const char* folder : {"platform/system", "platform/gdi", "platform/user", "platform/net", "platform/classlib",
                             "skin/data", "skin/controls", "app"}) {
    EXPECT_TRUE(map.contains(folder)) << folder;
  }
  EXPECT_TRUE(map.at("platform/system").empty());
  EXPECT_TRUE(Reach(map, "app").contains("platform/system"));
  EXPECT_FALSE(Reach(map, "platform/net").contains("platform/user"));
  const std::vector<std::string> breaks = LayerBreaks(root, map);
  std::string listed;
  for (const std::string& line : breaks) listed += line + "\n";
  EXPECT_TRUE(breaks.empty()) << listed;
}

// A tree of three layers with one include upwards and one _WIN32 outside the seam: both are
// found, and nothing else.
TEST(LayerMap, APlantedUpwardIncludeIsFound) {
  const fs::path root = fs::temp_directory_path() / ("albumora_layers_" + std::to_string(std::random_device{}()));
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("docs/architecture.md",
        "## The layers, lowest first\n\n| folder | namespace | what | may include |\n|---|---|---|---|\n"
        "| `low` | `l` | the bottom | the C++ library only |\n"
        "| `mid` | `m` | the middle | `low` |\n"
        "| `top` | `t` | the top | `mid` |\n\nAfter the table.\n");
  write("low/a.h", "#include <vector>\n#include \"low/b.h\"\n");
  write("low/b_posix.cpp", "#ifndef _WIN32\n#endif\n");
  write("mid/c.cpp", "#include \"low/a.h\"\n#include \"top/d.h\"  // upwards\n");
  write("top/d.h", "#include \"low/a.h\"\n#include \"mid/c.h\"\n#ifdef _WIN32\n#endif\n");
  const LayerMap map = ReadLayerMap(ReadFile(root / "docs/architecture.md"));
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(LayerBreaks(root, map),
            (std::vector<std::string>{"mid/c.cpp: includes top/d.h", "top/d.h: asks for _WIN32 outside the system seam"}));
  fs::remove_all(root);
}

}  // namespace
