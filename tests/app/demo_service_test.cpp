/*
 * Runs the in-process demo service through the real XML and HTTP clients. Album and photo lists
 * must match the built-in catalog, and photos must be repeatable JPEGs of the demo size. Bulk and
 * padded photos must hit exact byte sizes, and the fault picker must choose faults per path from a
 * seed at the asked rate. readRows parses a list URL into name, desc and two chosen fields, and
 * albumRows and photoRows build those URLs with each piece percent-encoded.
 */
#include "app/demo_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <sstream>

#include "app/demo_photo.h"
#include "platform/gdi/jpeg_codec.h"
#include "platform/net/http_client.h"
#include "platform/net/url_download.h"
#include "platform/net/url_text.h"
#include "platform/net/xml_document.h"
#include "tests/support/path_text.h"

namespace {

namespace fs = std::filesystem;

// One list entry; third and fourth hold whichever child elements readRows was asked for.
struct Row {
  std::string name, desc, third, fourth;
};

// The rows of a list as the album queries read it: children of the root named element,
// fields taken from the named children.
std::vector<Row> readRows(const std::string& url, const std::string& element, const char* third,
                          const char* fourth) {
  net::XmlDocument document;
  document.loadFromUrl(url);
  std::vector<Row> rows;
  // Only direct children of the root with the given name become rows, other children are skipped,
  // and a field missing from an entry stays empty.
  for (auto node = document.documentElement().childNodes().first(); node; node = node.nextSibling()) {
    if (node.nodeName() != element) continue;
    Row row;
    for (auto field = node.childNodes().first(); field; field = field.nextSibling()) {
      const std::string name = field.nodeName();
      if (name == "name") row.name = field.text();
      if (name == "desc") row.desc = field.text();
      // These are separate ifs rather than else-if, so one element can fill both third and fourth,
      // as photoRows does with url.
      if (name == third) row.third = field.text();
      if (name == fourth) row.fourth = field.text();
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<Row> albumRows(const app::DemoService& service, const std::string& account) {
  // For albums the third field is the photo count from total and the fourth is the album id.
  return readRows(service.baseUrl() + net::percentEncodeComponent(account) + "/16", "album", "total", "id");
}

std::vector<Row> photoRows(const app::DemoService& service, const std::string& account, const std::string& albumId) {
  return readRows(service.baseUrl() + "http_staload.cgi?" + net::percentEncodeComponent(account) + "/" +
                      net::percentEncodeComponent(albumId),
                  "pic", "url", "url");
}

std::string readFile(const fs::path& path) {
  // Reads in binary so JPEG bytes compare exactly.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

TEST(DemoServiceTest, ServesEveryAlbumOfTheCatalogInItsEncoding) {
  app::DemoService service;
  for (const auto& account : app::builtInDemoCatalog()) {
    const auto albums = albumRows(service, account.account);
    ASSERT_EQ(albums.size(), account.albums.size()) << account.account;
    for (std::size_t i = 0; i < albums.size(); ++i) {
      const auto& expected = account.albums[i];
      EXPECT_EQ(albums[i].name, expected.name);
      EXPECT_EQ(albums[i].desc, expected.desc);
      // The total reported for an album must equal the number of photos the catalog lists for it.
      EXPECT_EQ(albums[i].third, std::to_string(expected.photos.size()));
      EXPECT_EQ(albums[i].fourth, expected.id);
      const auto photos = photoRows(service, account.account, expected.id);
      ASSERT_EQ(photos.size(), expected.photos.size()) << expected.id;
      for (std::size_t k = 0; k < photos.size(); ++k) {
        EXPECT_EQ(photos[k].name, expected.photos[k].name);
        EXPECT_EQ(photos[k].desc, expected.photos[k].desc);
        // Photo numbers in URLs start at 1, so row k (counted from 0) is photo k + 1.
        EXPECT_EQ(photos[k].third, service.photoUrl(account.account, expected.id, static_cast<int>(k) + 1));
      }
    }
  }
  EXPECT_EQ(albumRows(service, "10002").at(0).name, "家人");  // sent as GB2312
}

TEST(DemoServiceTest, UnknownAccountsAndAlbumsGiveEmptyLists) {
  app::DemoService service;
  // An empty or unknown account gets an empty list rather than an error, even with an album id
  // that exists under another account.
  EXPECT_TRUE(albumRows(service, "999").empty());
  EXPECT_TRUE(albumRows(service, "").empty());
  EXPECT_TRUE(photoRows(service, "10001", "no-such-album").empty());
  EXPECT_TRUE(photoRows(service, "999", "V10001A1").empty());
}

TEST(DemoServiceTest, PhotosAreDistinctStableJpegs) {
  app::DemoService service;
  const fs::path folder = fs::temp_directory_path() / ("albumora_demo_service_test_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto photos = photoRows(service, "10001", "V10001A2");
  // The catalog gives this album six photos, numbered 1 to 6.
  ASSERT_EQ(photos.size(), 6u);
  std::vector<std::string> bodies;
  for (std::size_t k = 0; k < photos.size(); ++k) {
    const fs::path file = folder / (std::to_string(k + 1) + ".jpg");
    ASSERT_TRUE(net::DownloadUrlToFile(photos[k].third, test_support::nativeText(file))) << photos[k].third;
    const gdi::Bitmap picture = gdi::readJpegFile(file);
    EXPECT_EQ(picture.width(), app::kDemoPhotoWidth);
    EXPECT_EQ(picture.height(), app::kDemoPhotoHeight);
    bodies.push_back(readFile(file));
  }
  // Neighbouring photos must differ, and a second download of photo 1 must return the same bytes.
  for (std::size_t k = 1; k < bodies.size(); ++k) EXPECT_NE(bodies[k], bodies[k - 1]);
  ASSERT_TRUE(net::DownloadUrlToFile(photos[0].third, test_support::nativeText(folder / "again.jpg")));
  EXPECT_EQ(readFile(folder / "again.jpg"), bodies[0]);
  // Numbers outside 1 to 6, here 7 and 0, fail to download.
  EXPECT_FALSE(net::DownloadUrlToFile(service.photoUrl("10001", "V10001A2", 7), test_support::nativeText(folder / "x.jpg")));
  EXPECT_FALSE(net::DownloadUrlToFile(service.baseUrl() + "photos/10001/V10001A2/0.jpg", test_support::nativeText(folder / "x.jpg")));
  fs::remove_all(folder);
}

TEST(DemoServiceTest, HostileIdsTravelEncodedAndComeBackIntact) {
  app::DemoService service;
  const auto albums = albumRows(service, "10003");
  ASSERT_EQ(albums.size(), 2u);
  // Ids containing .., slashes, a backslash and a tab come back from the list unchanged, and their
  // photo lists hold as many photos as each album's total.
  EXPECT_EQ(albums[0].fourth, "../../escape");
  EXPECT_EQ(albums[1].fourth, "a/b\\c\tx");
  for (const auto& album : albums) {
    const auto photos = photoRows(service, "10003", album.fourth);
    EXPECT_EQ(photos.size(), std::stoul(album.third)) << album.fourth;
  }
}

TEST(DemoServiceTest, BulkAlbumsServePhotosOfTheAskedSize) {
  // One account with one album of 1000 photos, each served at 20 KiB (20480 bytes).
  app::DemoService service({app::bulkDemoAccount("bulk", "B1", 1000, 20 * 1024)});
  const auto albums = albumRows(service, "bulk");
  ASSERT_EQ(albums.size(), 1u);
  EXPECT_EQ(albums[0].third, "1000");
  const auto photos = photoRows(service, "bulk", "B1");
  ASSERT_EQ(photos.size(), 1000u);
  // Generated captions are "photo " followed by the 1-based number.
  EXPECT_EQ(photos[999].name, "photo 1000");
  const fs::path file = fs::temp_directory_path() / ("albumora_demo_bulk_" + std::to_string(::getpid()) + ".jpg");
  ASSERT_TRUE(net::DownloadUrlToFile(photos[999].third, test_support::nativeText(file)));
  EXPECT_EQ(fs::file_size(file), 20u * 1024);
  EXPECT_EQ(gdi::readJpegFile(file).width(), app::kDemoPhotoWidth);
  fs::remove(file);
}

TEST(DemoServiceTest, PaddedPhotosHaveExactlyTheAskedSizeAndStillDecode) {
  const std::size_t natural = app::makeDemoPhotoJpeg("s", 3).size();
  // The sizes cover no padding, one byte short of the smallest padded size, the smallest padded
  // sizes, a size more than 65537 bytes above natural, and a large fixed size.
  for (const std::size_t size : {std::size_t(0), natural + 3, natural + 4, natural + 5, natural + 8, std::size_t(65537 + natural),
                                 std::size_t(200000)}) {
    const auto jpeg = app::makeDemoPhotoJpeg("s", 3, size);
    // Padding is added only when the asked size is at least 4 bytes above the natural size;
    // smaller asks, including 0 and natural + 3, give the natural JPEG, and every result must
    // still decode.
    const bool padded = size >= natural + 4;
    EXPECT_EQ(jpeg.size(), padded ? size : natural) << size;
    EXPECT_EQ(gdi::decodeJpeg(jpeg).height(), app::kDemoPhotoHeight) << size;
  }
}

TEST(DemoServiceTest, TheDrawnNumberShowsAsWhiteBlocks) {
  // The digit 1 is a three-block-wide column pattern; its middle column is lit in every row.
  const gdi::Bitmap picture = app::drawDemoPhoto("seed", 1);
  // The centre falls in the lit middle column of the digit, while the pixel at (2, 2) lies outside
  // the drawn number.
  EXPECT_EQ(picture.pixelAt(app::kDemoPhotoWidth / 2, app::kDemoPhotoHeight / 2), gdi::Pixel(0xFFFFFF));
  EXPECT_NE(picture.pixelAt(2, 2), gdi::Pixel(0xFFFFFF));
  // Drawing is repeatable for a seed and number, and a different number changes the picture.
  EXPECT_EQ(app::drawDemoPhoto("seed", 1), picture);
  EXPECT_FALSE(app::drawDemoPhoto("seed", 2) == picture);
}

}  // namespace

namespace {

// The same seed picks the same faults for every photo, whatever order the requests come in;
// the share of faults follows the rate, and every kind comes up.
TEST(DemoFaults, ASeedPicksTheSameFaultsInAnyOrderAtTheAskedRate) {
  // Makes 1200 picks: 400 paths asked in three rounds, in ascending or descending path order.
  const auto picks = [](std::uint64_t seed, bool backwards) {
    app::DemoFaultPicker picker({0.25, seed});
    std::map<std::string, std::vector<app::DemoFault>> faults;
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 400; ++i) {
        const std::string path = "/photos/1/A/" + std::to_string(backwards ? 399 - i : i) + ".jpg";
        faults[path].push_back(picker.pick(path));
      }
    }
    return faults;
  };
  const auto forwards = picks(5, false);
  // Reversing the order within each round leaves each path's sequence of picks unchanged, so
  // requests for other paths in between do not affect it; another seed must give different picks.
  EXPECT_EQ(forwards, picks(5, true));
  EXPECT_NE(forwards, picks(6, false));
  std::map<app::DemoFault, int> kinds;
  for (const auto& [path, faults] : forwards) {
    for (const app::DemoFault fault : faults) ++kinds[fault];
  }
  // At rate 0.25, about 900 of the 1200 picks must be None, within 60, and each fault kind must
  // appear more than 40 times.
  EXPECT_NEAR(kinds[app::DemoFault::None], 1200 * 0.75, 60);
  for (const auto kind : {app::DemoFault::Unavailable, app::DemoFault::TooManyRequests, app::DemoFault::Reset,
                          app::DemoFault::CutShort}) {
    EXPECT_GT(kinds[kind], 40) << int(kind);
  }
  // A zero rate picks no fault.
  app::DemoFaultPicker never({0.0, 5});
  EXPECT_EQ(never.pick("/photos/1/A/1.jpg"), app::DemoFault::None);
}

// A demo service that fails every photo request answers with each of its faults as a client
// sees them: 503 with Retry-After: 1, 429, a reset connection, a body cut short. The lists
// stay whole.
TEST(DemoFaults, EachFaultReachesTheClientAsItsKind) {
  // Rate 1.0 with seed 1 makes every photo request fail, while the list request still returns all
  // 12 photos.
  app::DemoService service(app::builtInDemoCatalog(), {1.0, 1});
  EXPECT_EQ(photoRows(service, "10002", "V10002F1").size(), 12u);
  std::set<std::string> seen;
  net::HttpClient client;
  // Rounds repeat until four different outcomes are seen or ten rounds pass.
  for (int round = 0; round < 10 && seen.size() < 4; ++round) {
    for (int i = 1; i <= 12; ++i) {
      try {
        // The body callback returns true to keep reading, and the body is kept as sent; only
        // reaching the next line counts as a whole response, which the expected set excludes.
        client.get(service.photoUrl("10002", "V10002F1", i), [](std::string_view) { return true; }, net::BodyEncoding::AsSent);
        seen.insert("whole");
      } catch (const net::HttpError& error) {
        if (error.kind() == net::HttpFailure::Status) {
          // Status failures are keyed by code and the other kinds by name, with any unexpected
          // kind recorded by its message so the set comparison shows it.
          seen.insert("status " + std::to_string(error.status()));
        } else {
          seen.insert(error.kind() == net::HttpFailure::Reset ? "reset" : error.kind() == net::HttpFailure::CutShort ? "cut short" : error.what());
        }
      }
    }
  }
#ifndef _WIN32
  EXPECT_EQ(seen, (std::set<std::string>{"status 503", "status 429", "reset", "cut short"}));
#else
  // The demo service cannot reset a connection on Windows: its reset faults end short there.
  EXPECT_EQ(seen, (std::set<std::string>{"status 503", "status 429", "cut short"}));
#endif
}

}  // namespace
