// The accounts, albums and photos the demo photo service serves.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct DemoPhoto {
  std::string name;
  std::string desc;
};

struct DemoAlbum {
  std::string id;
  std::string name;
  std::string desc;
  std::vector<DemoPhoto> photos;
  // When above the pictures' natural size, every photo is padded to exactly this many bytes
  // (for load tests that want photos of a given size).
  std::size_t photoBytes = 0;
};

struct DemoAccount {
  std::string account;
  // The character encoding the account's lists are sent in: "UTF-8" or "GB2312" (the
  // encoding the real service's older lists used).
  std::string encoding = "UTF-8";
  std::vector<DemoAlbum> albums;
};

// The built-in demo accounts:
//  "10001": three albums with Chinese names (one of them empty, one with a nameless photo and
//           two photos of the same name), lists in UTF-8;
//  "10002": one family album of twelve photos, lists in GB2312;
//  "10003": albums and photos whose names and ids try to leave their folders ("..", "a/b",
//           control characters); for checking that the downloader keeps every file in place.
std::vector<DemoAccount> builtInDemoCatalog();

// One account with one album of photoCount photos named "photo N", each photoBytes long when
// that is above their natural size (for load tests).
DemoAccount bulkDemoAccount(const std::string& account, const std::string& albumId, int photoCount,
                            std::size_t photoBytes = 0);

}  // namespace app
