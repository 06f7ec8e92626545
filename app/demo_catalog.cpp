/*
 * Builds the demo service's accounts as plain in-memory data: a fixed built-in set, and a
 * generated single-album account for load tests. The service only reads these values, looking
 * accounts and albums up by their ids.
 */
#include "app/demo_catalog.h"

namespace app {

std::vector<DemoAccount> builtInDemoCatalog() {
  std::vector<DemoAccount> catalog;

  // Albums given in braces leave photoBytes at 0, so these photos keep their natural JPEG size.
  DemoAccount spring{"10001", "UTF-8", {}};
  spring.albums.push_back({"V10001A1",
                           "春天的花",
                           "桃花、杏花和梨花",
                           {{"桃花", "院子里的桃花"},
                            {"杏花", "山坡上"},
                            {"梨花", "雨后的梨花"},
                            {"油菜花", "田野"},
                            {"玉兰", "校园的玉兰"}}});
  // Two photos share the name "长城" and one has an empty name. The description holds '&', '\'' and
  // angle brackets, which the service escapes when it builds its XML.
  spring.albums.push_back({"V10001A2",
                           "旅行 2008",
                           "Beijing & Xi'an <old town>",
                           {{"故宫", "午门"},
                            {"长城", "八达岭"},
                            {"长城", "慕田峪"},
                            {"", "no caption"},
                            {"兵马俑", "一号坑"},
                            {"钟楼", "西安的夜晚"}}});
  // An album with no photos: its album list entry gets no cover, and its photo list has no
  // entries.
  spring.albums.push_back({"V10001A3", "空相册", "没有照片", {}});
  catalog.push_back(std::move(spring));

  // This account's lists are converted from UTF-8 to GB2312 before they are sent.
  DemoAccount family{"10002", "GB2312", {}};
  DemoAlbum home{"V10002F1", "家人", "全家福和生日", {}};
  // The twelve photos are named "照片1" to "照片12" and all have the same description.
  for (int i = 1; i <= 12; ++i) home.photos.push_back({"照片" + std::to_string(i), "生日聚会"});
  family.albums.push_back(std::move(home));
  catalog.push_back(std::move(family));

  DemoAccount hostile{"10003", "UTF-8", {}};
  // Album ids and photo names with "..", '/', '\\', a tab and ':*?' characters. The service
  // percent-encodes ids in URLs, so each of them stays within one path segment.
  hostile.albums.push_back({"../../escape",
                            "../up",
                            "an album id that climbs out",
                            {{"../../../evil", "climbs"}, {"a/b", "separator"}, {"..", "dot dot"}}});
  hostile.albums.push_back({"a/b\\c\tx", "分隔符", "separators and a tab in the id", {{"con:*?", "refused"}, {".", "dot"}}});
  catalog.push_back(std::move(hostile));
  return catalog;
}

// The photos are named "photo 1" to "photo N" with empty descriptions.
DemoAccount bulkDemoAccount(const std::string& account, const std::string& albumId, int photoCount,
                            std::size_t photoBytes) {
  DemoAccount bulk{account, "UTF-8", {}};
  // photoBytes is the fifth member; 0 leaves each photo at its natural size.
  DemoAlbum album{albumId, "bulk " + albumId, "many photos", {}, photoBytes};
  album.photos.reserve(static_cast<std::size_t>(photoCount));
  for (int i = 1; i <= photoCount; ++i) album.photos.push_back({"photo " + std::to_string(i), ""});
  bulk.albums.push_back(std::move(album));
  return bulk;
}

}  // namespace app
