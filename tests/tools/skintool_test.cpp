// skintool as a skin author runs it: pack, inspect and lint, on small skins and the shipped one.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/gdi/bmp_codec.h"
#include "skin/data/skin_package.h"
#include "tests/support/hostile_skins.h"
#include "tests/support/small_skin_pictures.h"

namespace {

namespace fs = std::filesystem;

// What one tool run left behind; exitCode stays -1 when the shell reports that the command did not
// exit normally.
struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a command line through the system's shell; its exit code, or -1 when it did not exit.
int RunShell(const std::string& command) {
#ifdef _WIN32
  // cmd.exe keeps the quotes of a line that starts with a quoted program only inside one more
  // pair around the whole line.
  return std::system(("\"" + command + "\"").c_str());
#else
  // std::system returns a wait status here, not the exit code: a tool killed by a signal gives -1
  // rather than a value that could pass as an exit code.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// The tool's path as the shell takes it.
std::string SkinToolCommand() {
#ifdef _WIN32
  // Made absolute and quoted so that cmd.exe takes the whole path as one program, whatever folder
  // the test runs in; RunShell then adds the outer pair of quotes around the full line.
  return "\"" + fs::absolute(SKINTOOL_PATH).make_preferred().string() + "\"";
#else
  // Passed to the shell as it stands, without quotes.
  return SKINTOOL_PATH;
#endif
}

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string, so a run
// that wrote nothing compares equal to "".
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own scratch folder, where skins are written and where every Run leaves the
// tool's output.
class SkinTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep two test processes, or two tests, from sharing one
    // folder.
    dir_ = fs::temp_directory_path() / ("skintool_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // Removes everything the test and the tool wrote, including the captured output files.
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool with stdout and stderr redirected to files in the test's folder and reads them
  // back after it ends; each call overwrites the same two files, so a Result holds only its own
  // run's output.
  Result Run(const std::string& args) {
    const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    const std::string command = SkinToolCommand() + " " + args + " >" + out.string() + " 2>" + err.string();
    const int exitCode = RunShell(command);
    return {exitCode, Slurp(out), Slurp(err)};
  }
  // The absolute text of a file in the test's folder, as the tool's command line takes it.
  std::string P(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    // Binary mode, so the "\r\n" endings of the skin descriptions reach the file unchanged on
    // every system.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // A small skin: frame picture and mask, two further pictures, a few records.
  void WriteSmallSkin(const std::string& description) const {
    // The pictures are written again each time, so a test may call this repeatedly with changed
    // descriptions.
    test_support::WriteSmallSkinPictures(dir_);
    Write("skin.ini", description);
  }
  // Set in SetUp; every file a test writes or expects lies in this folder.
  fs::path dir_;
};

// The description that goes with WriteSmallSkinPictures: picture 0 is a.bmp (40 x 30), picture 1
// is b.bmp (10 x 10), and the frame is 20 x 16. Tests derive broken skins by replacing the first
// occurrence of a substring, so each string they search for has to stay unique in this text.
const std::string kSmallSkin =
    "[VERSION]\r\nskinname=Small\r\nskinauthor=Us\r\n"
    "[PICTURES]\r\npicture=frame.bmp\r\nmask=mask.bmp\r\nactivepicturescount=2\r\n0=a.bmp\r\n1=b.bmp\r\n"
    "[FORMINFO]\r\nclientrect=2,4,18,14\r\nlefttoppoint=5,5\r\nrightbottompoint=15,12\r\n"
    "[POPUPWINDOW]\r\nwindowpictureindex=1\r\n[HINTWINDOW]\r\n"
    "[SKINOBJECTS]\r\ncount=2\r\n0=caption:caption\r\n1=closebutton:stdbutton\r\n"
    "[caption]\r\nskinrect=2,0,12,4\r\nfontstyle=fsitalic fsbold\r\nalignment=taleftjustify\r\n"
    "[closebutton]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,10,10\r\n"
    "activeskinrect=10,0,20,10\r\ncommand=cmminimizetotray\r\nmorphkind=mkpush\r\n"
    "[SKINCONTROLS]\r\ncount=2\r\n0=button:button\r\n1=list:listview\r\n"
    "[button]\r\npictureindex=0\r\nskinrect=0,10,20,30\r\nactiveskinrect=20,10,40,30\r\n"
    "[list]\r\nbgcolor=16777215\r\n";

// One pack run writes both the package and the bare compressed stream; inspect of either must
// print the same JSON.
TEST_F(SkinTool, PackThenInspectPrintsTheLoadedSkin) {
  WriteSmallSkin(kSmallSkin);
  Result pack = Run("pack " + P("skin.ini") + " -o " + P("small.skn") + " --stream " + P("small.zlib"));
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  Result inspect = Run("inspect " + P("small.skn"));
  ASSERT_EQ(inspect.exitCode, 0) << inspect.err;
  auto j = nlohmann::json::parse(inspect.out);
  EXPECT_EQ(j["version"], 3);
  EXPECT_EQ(j["skinEmpty"], false);
  // The frame keeps the 8 bits per pixel it was written with, and the mask keeps its 1 bit.
  EXPECT_EQ(j["pictures"]["picture"], (nlohmann::json{{"width", 20}, {"height", 16}, {"bitsPerPixel", 8}}));
  EXPECT_TRUE(j["pictures"]["inactivePicture"].is_null());
  EXPECT_EQ(j["pictures"]["mask"]["bitsPerPixel"], 1);
  ASSERT_EQ(j["pictures"]["activePictures"].size(), 2u);
  EXPECT_EQ(j["pictures"]["activePictures"][0]["width"], 40);
  EXPECT_EQ(j["info"]["skinname"], "Small");
  // Keys the description leaves out still show up in the JSON with their loaded values, e.g. an
  // empty skincomments, iebrightness as inactive effect, and a hint font height of 14.
  EXPECT_EQ(j["info"]["skincomments"], "");
  EXPECT_EQ(j["formInfo"]["clientrect"], (nlohmann::json{2, 4, 18, 14}));
  EXPECT_EQ(j["formInfo"]["inactiveeffect"], "iebrightness");
  EXPECT_EQ(j["popupWindow"]["windowpictureindex"], 1);
  EXPECT_EQ(j["hintWindow"]["fontheight"], 14);
  ASSERT_EQ(j["skinObjects"].size(), 2u);
  const auto& caption = j["skinObjects"][0];
  EXPECT_EQ(caption["name"], "caption");
  EXPECT_EQ(caption["class"], "TbsDataSkinCaption");
  // The font style is written as "fsitalic fsbold" but is expected in the other order, so the
  // comparison does not depend on the order in the description.
  EXPECT_EQ(caption["fields"]["fontstyle"], (nlohmann::json{"fsbold", "fsitalic"}));
  EXPECT_EQ(caption["fields"]["alignment"], "taleftjustify");
  EXPECT_EQ(caption["fields"]["shadow"], false);
  EXPECT_EQ(caption["fields"]["hint"], "");
  const auto& close = j["skinObjects"][1]["fields"];
  EXPECT_EQ(close["command"], "cmminimizetotray");
  EXPECT_EQ(close["morphkind"], "mkpush");
  EXPECT_EQ(close["skinrectinapicture"], true);
  // The key name is checked exactly as the tool prints it.
  EXPECT_TRUE(close.contains("disableskinrsect"));
  EXPECT_EQ(j["skinControls"][0]["class"], "TbsDataSkinButtonControl");
  EXPECT_EQ(j["skinControls"][0]["fields"]["activeskinrect"], (nlohmann::json{20, 10, 40, 30}));
  EXPECT_EQ(j["skinControls"][0]["fields"]["lefttoppoint"], (nlohmann::json{0, 0}));
  EXPECT_EQ(j["skinControls"][1]["fields"]["bgcolor"], 16777215);
  // The list view's five optional colours, left out: the platform's own (kPlatformColor).
  EXPECT_EQ(j["skinControls"][1]["fields"].size(), 13u);
  EXPECT_EQ(j["skinControls"][1]["fields"]["gridcolor"], 0x1FFFFFFF);

  // Inspecting the stream written by --stream must give byte-for-byte the same output as
  // inspecting the package.
  Result stream = Run("inspect " + P("small.zlib") + " --stream");
  ASSERT_EQ(stream.exitCode, 0) << stream.err;
  EXPECT_EQ(stream.out, inspect.out);
}

TEST_F(SkinTool, InspectFailuresAndLaterVersions) {
  // Eight bytes that inspect --stream must refuse with a compression error, exit 1 and nothing on
  // stdout.
  Write("corrupt.zlib", std::string("\x78\x9c\xff\xff\xff\xff\x00\x01", 8));
  Result corrupt = Run("inspect " + P("corrupt.zlib") + " --stream");
  EXPECT_EQ(corrupt.exitCode, 1);
  EXPECT_NE(corrupt.err.find("compression error"), std::string::npos) << corrupt.err;
  EXPECT_TRUE(corrupt.out.empty());

  // For this ten-byte package inspect exits 0 and reports version 4 with an empty skin, rather
  // than failing.
  Write("v4.skn", std::string("\x04\0\0\0\x02\0\0\0\x78\x9c", 10));
  Result later = Run("inspect " + P("v4.skn"));
  EXPECT_EQ(later.exitCode, 0) << later.err;
  auto j = nlohmann::json::parse(later.out);
  EXPECT_EQ(j["skinEmpty"], true);
  EXPECT_EQ(j["version"], 4);

  // A path that does not exist fails with exit 1 and some message.
  Result missing = Run("inspect " + P("nothing.skn"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(missing.err.empty());

  // Files that are no skin at all fail and print nothing.
  Write("notes.txt", "Shopping list\r\n[x] milk\r\n");
  // Each of these files must fail with exit 1 and empty stdout, and its own name must appear in
  // stderr, so the user learns which file was refused.
  Write("tiny.skn", std::string("\x03\0\0\0", 4));
  Write("wrong_count.skn", std::string("\x03\0\0\0\x40\0\0\0\x78\x9c", 10));
  Write("not_zlib.skn", std::string("\x05\0\0\0\x02\0\0\0ab", 10));
  // The names match the files written just above; stdout is streamed into the failure message, so
  // anything printed by mistake is visible.
  for (const char* name : {"notes.txt", "tiny.skn", "wrong_count.skn", "not_zlib.skn"}) {
    Result wrong = Run("inspect " + P(name));
    EXPECT_EQ(wrong.exitCode, 1) << name << "\n" << wrong.out;
    EXPECT_EQ(wrong.out, "") << name;
    EXPECT_NE(wrong.err.find(name), std::string::npos) << name << ": " << wrong.err;
  }

  // Section headers alone, with none of their keys and without [SKINCONTROLS]: pack must refuse
  // it.
  Write("partial.ini", "[VERSION]\r\n[PICTURES]\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\n");
  EXPECT_EQ(Run("pack " + P("partial.ini") + " -o " + P("p.skn")).exitCode, 1);

  // Three further pictures named but only the first key given: the missing names are empty,
  // which is a missing file, and nothing is written.
  std::string short_list = kSmallSkin;
  // The count goes up to 3, only entry 0 stays, and entries 1 and 2 are missing; the rest of
  // kSmallSkin is unchanged.
  short_list.replace(short_list.find("activepicturescount=2\r\n0=a.bmp\r\n1=b.bmp"),
                     std::string("activepicturescount=2\r\n0=a.bmp\r\n1=b.bmp").size(),
                     "activepicturescount=3\r\n0=a.bmp");
  WriteSmallSkin(short_list);
  EXPECT_EQ(Run("pack " + P("skin.ini") + " -o " + P("short.skn")).exitCode, 1);
  // A refused pack must leave no package behind, not even a partial one.
  EXPECT_FALSE(fs::exists(dir_ / "short.skn"));
}

// Pins the shipped default skin's shape: the counts and the two indexed entries change only if the
// shipped skin itself changes.
TEST_F(SkinTool, ShippedSkinInspectsAndLintsClean) {
  Result inspect = Run(std::string("inspect ") + ALBUMORA_DEFAULT_SKIN_FILE);
  ASSERT_EQ(inspect.exitCode, 0) << inspect.err;
  auto j = nlohmann::json::parse(inspect.out);
  EXPECT_EQ(j["skinObjects"].size(), 12u);
  ASSERT_EQ(j["skinControls"].size(), 59u);
  EXPECT_EQ(j["skinControls"][21]["name"], "groupbox");
  EXPECT_EQ(j["skinControls"][44]["class"], "TbsDataSkinListView");
  EXPECT_EQ(j["pictures"]["activePictures"][4]["bitsPerPixel"], 24);

  // Both shipped skins, packed and as description with pictures, lint without an error or a
  // warning; lint tells which pictures have native art (all of them, at 2x).
  std::string notes;
  // The exact lint output expected for each shipped skin, one note per picture in this order:
  // frame, mask, then active pictures 0 to 4.
  for (const char* picture : {"picture", "mask", "0", "1", "2", "3", "4"}) {
    notes += std::string("note: [PICTURES] ") + picture + ": native art at 2x\n";
  }
  // Each shipped skin is linted twice, once as its packed file and once as its description in its
  // folder, so the packer and the description reader are held to the same clean result.
  for (const char* skin : {ALBUMORA_DEFAULT_SKIN_FILE, ALBUMORA_DARK_SKIN_FILE,
                           ALBUMORA_DEFAULT_SKIN_DIR "/skin.ini", ALBUMORA_DARK_SKIN_DIR "/skin.ini"}) {
    Result lint = Run(std::string("lint ") + skin);
    // stdout is compared whole, so any added warning, error or note fails the test.
    EXPECT_EQ(lint.exitCode, 0) << skin << "\n" << lint.out;
    EXPECT_EQ(lint.out, notes) << skin;
  }
}

// A PNG with its alpha channel.
struct RgbaPicture {
  // Zero width and height after a failed read; the size ASSERTs in the tests then stop the test
  // before any pixel is read.
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // R, G, B, A per pixel, rows top down
  // Four bytes per pixel, row after row: in a 633-wide picture, pixel (1, 2) starts at byte (2 *
  // 633 + 1) * 4 = 5068.
  const std::uint8_t* At(int x, int y) const {
    return &bytes[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  }
};

// Decodes a PNG with libpng's simplified API into 8-bit RGBA, whatever format the file is stored
// in.
RgbaPicture ReadRgba(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const std::string file = Slurp(path);
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  // The format is set before PNG_IMAGE_SIZE, because the buffer size follows from it: width *
  // height * 4 for RGBA.
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture{int(image.width), int(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  // A row stride of 0 asks for rows packed tightly one after another, which is the layout At
  // indexes.
  if (!png_image_finish_read(&image, nullptr, picture.bytes.data(), 0, nullptr)) return {};
  return picture;
}

// Renders the main window and checks its four corners pixel by pixel against the skin's own frame
// picture and mask at that factor.
TEST_F(SkinTool, RendersTheMainWindowInEachShippedSkinActiveAndInactiveAtEachScale) {
  // One render to check: the skin to give the tool, the folder its BMPs are read from, the mask's
  // inner rectangle and the window size at that factor, and whether to render inactive.
  struct Case {
    const char* skin;
    const char* pictures;  // the folder with the skin's frame picture and mask
    gdi::Rect maskRectArea;
    gdi::Size window;
    bool inactive;
    bool inactiveGrey;  // the skin greys its frame when inactive
    // Sizes grow with the factor exactly: the default skin's 633 x 527 window becomes 1266 x 1054
    // at 2x and 1899 x 1581 at 3x, and its mask rectangle 4,3,159,137 becomes 8,6,318,274 and
    // 12,9,477,411.
    int scale = 1;      // 2: drawn with --scale 2, from the skin's native 2x art
  } cases[] = {
      {ALBUMORA_DEFAULT_SKIN_FILE, ALBUMORA_DEFAULT_SKIN_DIR, {4, 3, 159, 137}, {633, 527}, false, false},
      {ALBUMORA_DEFAULT_SKIN_FILE, ALBUMORA_DEFAULT_SKIN_DIR, {4, 3, 159, 137}, {633, 527}, true, false},
      {ALBUMORA_DARK_SKIN_FILE, ALBUMORA_DARK_SKIN_DIR, {7, 12, 155, 133}, {637, 537}, false, false},
      {ALBUMORA_DARK_SKIN_DIR "/skin.ini", ALBUMORA_DARK_SKIN_DIR, {7, 12, 155, 133}, {637, 537}, true, true},
      // Twice the size exactly, and the corners are the 2x art's own pixels.
      {ALBUMORA_DEFAULT_SKIN_FILE, ALBUMORA_DEFAULT_SKIN_DIR, {8, 6, 318, 274}, {1266, 1054}, false, false, 2},
      {ALBUMORA_DARK_SKIN_FILE, ALBUMORA_DARK_SKIN_DIR, {14, 24, 310, 266}, {1274, 1074}, false, false, 2},
      // No 3x art: three times the size, the corners the 1x pictures' pixels tripled.
      {ALBUMORA_DEFAULT_SKIN_FILE, ALBUMORA_DEFAULT_SKIN_DIR, {12, 9, 477, 411}, {1899, 1581}, false, false, 3},
      {ALBUMORA_DARK_SKIN_FILE, ALBUMORA_DARK_SKIN_DIR, {21, 36, 465, 399}, {1911, 1611}, false, false, 3},
  };
  // Each case writes window.png again, so a case only ever reads its own render.
  for (const Case& c : cases) {
    const std::string label =
        std::string(c.skin) + (c.inactive ? " inactive" : " active") + " at " + std::to_string(c.scale) + "x";
    // --inactive and --scale are added only when the case needs them; at 1x no --scale is given at
    // all.
    Result render = Run(std::string("render ") + c.skin + " -o " + P("window.png") + (c.inactive ? " --inactive" : "") +
                        (c.scale != 1 ? " --scale " + std::to_string(c.scale) : ""));
    ASSERT_EQ(render.exitCode, 0) << label << ": " << render.err;
    // No notice on stderr either: these window sizes are the skin's own, so the tool must not
    // report raising them.
    EXPECT_EQ(render.err, "");
    const RgbaPicture shot = ReadRgba(dir_ / "window.png");
    ASSERT_EQ(shot.width, c.window.cx) << label;
    ASSERT_EQ(shot.height, c.window.cy) << label;

    // The four corners (5 x 5 at 1x) of the frame picture land unscaled in the window's corners:
    // where the mask (or the mask's inner rectangle) keeps them they show the picture's pixels,
    // elsewhere the window is fully transparent. At a factor without art of its own the 1x
    // pictures stand for it, each pixel repeated.
    const std::string art = c.scale == 1 ? "" : "@" + std::to_string(c.scale) + "x";
    const bool native = c.scale == 1 || fs::exists(fs::path(c.pictures) / ("frame" + art + ".bmp"));
    const int repeat = native ? 1 : c.scale;
    const gdi::Bitmap frame = gdi::readBmpFile(fs::path(c.pictures) / ("frame" + (native ? art : "") + ".bmp"));
    const gdi::Bitmap mask = gdi::readBmpFile(fs::path(c.pictures) / ("framemask" + (native ? art : "") + ".bmp"));
    // Every size is counted in the rendered window's pixels: a 5-pixel corner is 15 at 3x, and a
    // 1x frame shown tripled is three times its width.
    const int corner = 5 * c.scale, frameWidth = frame.width() * repeat, frameHeight = frame.height() * repeat;
    // The shift that moves the frame's right and bottom corners onto the window's right and bottom
    // edges: with a 1266-wide window and a frame W wide, dx = 1266 - W.
    const int dx = shot.width - frameWidth, dy = shot.height - frameHeight;
    int transparent = 0, opaque = 0;
    // The four corner squares in frame coordinates: left or right column crossed with top or
    // bottom row.
    for (const int px0 : {0, frameWidth - corner}) {
      for (const int py0 : {0, frameHeight - corner}) {
        for (int py = py0; py < py0 + corner; ++py) {
          for (int px = px0; px < px0 + corner; ++px) {
            // Left and top corners sit at the same place in the window; right and bottom ones are
            // moved by dx and dy.
            const int wx = px0 == 0 ? px : px + dx, wy = py0 == 0 ? py : py + dy;
            // A pixel is kept where its mask pixel is black (low 24 bits 0) or where it lies in
            // the mask's inner rectangle. Dividing by repeat maps a tripled pixel back to its 1x
            // source, e.g. px 7 at 3x reads mask column 2.
            const bool kept =
                (mask.colorAt(px / repeat, py / repeat) & 0xFFFFFF) == 0 || c.maskRectArea.contains(gdi::Point{px, py});
            const std::uint8_t* pixel = shot.At(wx, wy);
            const std::string where = label + " at " + std::to_string(px) + "," + std::to_string(py);
            if (!kept) {
              // Where the mask cuts the frame, the window must be fully transparent, not just
              // dark.
              EXPECT_EQ(pixel[3], 0) << where;
              ++transparent;
              continue;
            }
            ++opaque;
            EXPECT_EQ(pixel[3], 255) << where;
            const gdi::Pixel expected = frame.pixelAt(px / repeat, py / repeat);
            // A greyed frame is checked only for grey (channels within 1 of each other), not
            // against the frame's own colours.
            if (c.inactiveGrey) {
              EXPECT_NEAR(pixel[0], pixel[1], 1) << where;
              EXPECT_NEAR(pixel[1], pixel[2], 1) << where;
            } else {
              EXPECT_EQ(pixel[0], gdi::pixelRed(expected)) << where;
              EXPECT_EQ(pixel[1], gdi::pixelGreen(expected)) << where;
              EXPECT_EQ(pixel[2], gdi::pixelBlue(expected)) << where;
            }
          }
        }
      }
    }
    // Both counts must be above zero, so a corner that is all kept or all cut, or a loop that
    // checks nothing, still fails.
    EXPECT_GT(transparent, 0) << label << ": the mask cuts the corners";
    EXPECT_GT(opaque, 0) << label;
  }
}

// A requested window size is honoured exactly, and every refused argument names its reason on
// stderr without leaving an output file.
TEST_F(SkinTool, RenderTakesAWindowSizeAndRefusesWhatItCannotRender) {
  Result sized =
      Run(std::string("render ") + ALBUMORA_DARK_SKIN_FILE + " --width 700 --height 560 -o " + P("big.png"));
  ASSERT_EQ(sized.exitCode, 0) << sized.err;
  const RgbaPicture big = ReadRgba(dir_ / "big.png");
  EXPECT_EQ(big.width, 700);
  EXPECT_EQ(big.height, 560);
  // The two extreme corners fall outside the mask and the centre falls inside the frame, so both
  // the size and the shape were applied.
  EXPECT_EQ(big.At(0, 0)[3], 0);
  EXPECT_EQ(big.At(699, 559)[3], 0);
  EXPECT_EQ(big.At(350, 280)[3], 255);

  // A description with only [VERSION], for the case that names the missing sections.
  Write("notes.ini", "[VERSION]\r\nskinname=half\r\n");
  // Exit 1 means the input file could not be used, exit 2 means the command line was wrong;
  // message is searched for anywhere in stderr.
  struct Case {
    std::string arguments;
    int exitCode;
    std::string message;  // part of standard error
  } cases[] = {
      {"render " + P("absent.skn") + " -o " + P("out.png"), 1, "is not a readable file"},
      {"render " + P("notes.ini") + " -o " + P("out.png"), 1, "lacks one of the sections"},
      {std::string("render ") + ALBUMORA_DARK_SKIN_FILE + " --width 0 -o " + P("out.png"), 2, "whole number"},
      {std::string("render ") + ALBUMORA_DARK_SKIN_FILE, 2, "usage:"},
      {std::string("render ") + ALBUMORA_DARK_SKIN_FILE + " --scale 1.1 -o " + P("out.png"), 2, "steps of 0.25"},
      {std::string("render ") + ALBUMORA_DARK_SKIN_FILE + " --scale 5 -o " + P("out.png"), 2, "from 1 to 3"},
  };
  // No case may produce out.png, so the check also catches a file left behind by an earlier case.
  for (const Case& c : cases) {
    Result result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << "\n" << result.err;
    EXPECT_FALSE(fs::exists(dir_ / "out.png")) << c.arguments;
  }
}

// Each case changes one thing in kSmallSkin and expects lint to print a line of its own for it,
// even where the loader would accept the skin.
TEST_F(SkinTool, LintReportsWhatTheLoaderForgives) {
  // find is replaced once by replace; expected is the start of the report line without its prefix,
  // and error says whether that line is an error, which fails lint, or a warning, which does not.
  struct Case {
    const char* find;
    const char* replace;
    const char* expected;
    bool error;
  } cases[] = {
      {"activeskinrect=20,10,40,30", "activeskinrect=20,10,41,30",
       "[button] activeskinrect: rectangle 20,10,41,30 lies outside picture 0", true},
      {"[button]\r\npictureindex=0", "[button]\r\npictureindex=7", "[button] pictureindex: picture index 7",
       true},
      {"activeskinrect=20,10,40,30", "activeskinrect=20,10,30,30",
       "[button] activeskinrect: state image 20,10,30,30 is not the size", false},
      {"1=list:listview", "1=list listview", "[SKINCONTROLS] 1: entry \"list listview\" has no colon", true},
      {"1=list:listview", "1=list:ListView", "[SKINCONTROLS] 1: unknown type word \"ListView\"", true},
      {"1=list:listview", "1=button:panel", "[SKINCONTROLS] 1: duplicate name \"button\"", false},
      {"[HINTWINDOW]\r\n", "", "[HINTWINDOW]: section missing", false},
      {"[SKINCONTROLS]", "[SKINCONTROLZ]", "[SKINCONTROLS]: section missing", true},
      {"bgcolor=16777215", "bgcolour=16777215", "[list] bgcolour: no record reads this key", false},
      {"skinrect=2,0,12,4", "skinrect=2,0,12", "[caption] skinrect: malformed value", true},
      {"skinrect=2,0,12,4", "skinrect=2,0,22,4",
       "[caption] skinrect: rectangle 2,0,22,4 lies outside the frame picture", true},
      // Values the loader reads as something else than what they say.
      {"[button]\r\npictureindex=0", "[button]\r\npictureindex=first",
       "[button] pictureindex: \"first\" is not a whole number: the loader uses -1", true},
      {"[FORMINFO]\r\n", "[FORMINFO]\r\nborderwidth=4294967296\r\n",
       "[FORMINFO] borderwidth: \"4294967296\" is beyond the 32-bit range: the loader uses 0", true},
      {"bgcolor=16777215", "bgcolor=white",
       "[list] bgcolor: \"white\" is not a colour (a colour is a number from 0 to 16777215 meaning 0x00BBGGRR "
       "(decimal, or hexadecimal after $ or 0x)): the loader uses colour 0 (0x00000000)", true},
      {"bgcolor=16777215", "bgcolor=16777215\r\ngridcolor=grey",
       "[list] gridcolor: \"grey\" is not a colour (a colour is a number from 0 to 16777215 meaning 0x00BBGGRR "
       "(decimal, or hexadecimal after $ or 0x)): the loader uses the desktop's own colour", true},
      {"bgcolor=16777215", "bgcolor=16777215\r\ngridcolor=-5",
       "[list] gridcolor: \"-5\" is not a colour (a colour is a number from 0 to 16777215 meaning 0x00BBGGRR "
       "(decimal, or hexadecimal after $ or 0x)): it is drawn as colour 16777211 (0x00FFFFFB)", true},
      {"[FORMINFO]\r\n", "[FORMINFO]\r\ninactiveeffect=iegrey\r\n",
       "[FORMINFO] inactiveeffect: \"iegrey\" is not one of iebrightness, iedarkness, iegrayscale, ienoise, "
       "iesplitblur, ieinvert: the loader uses iegrayscale", true},
      {"morphkind=mkpush", "morphkind=mkPush", "[closebutton] morphkind: \"mkPush\" is not one of", true},
      {"alignment=taleftjustify", "alignment=left",
       "[caption] alignment: \"left\" is not one of tacenter, taleftjustify, tarightjustify: the loader uses "
       "tarightjustify", true},
      {"command=cmminimizetotray", "command=cmhide", "[closebutton] command: \"cmhide\" is not one of", true},
      {"alignment=taleftjustify", "alignment=taleftjustify\r\nshadow=2",
       "[caption] shadow: flag \"2\" is neither 0 nor 1: the loader reads it as 0", true},
      {"fontstyle=fsitalic fsbold", "fontstyle=fsitalic fsbald",
       "[caption] fontstyle: \"fsbald\" is not one of fsbold, fsitalic, fsunderline, fsstrikeout: the loader "
       "ignores it", true},
      // Counts that disagree with the numbered entries listed under them.
      {"[SKINCONTROLS]\r\ncount=2", "[SKINCONTROLS]\r\ncount=3",
       "[SKINCONTROLS] count: \"3\" disagrees with the entries listed (0 to 1): the loader reads 2", true},
      {"[SKINOBJECTS]\r\ncount=2", "[SKINOBJECTS]\r\ncount=1",
       "[SKINOBJECTS] count: \"1\" disagrees with the entries listed (0 to 1): the loader reads 1", true},
      {"[SKINOBJECTS]\r\ncount=2", "[SKINOBJECTS]\r\ncount=two",
       "[SKINOBJECTS] count: \"two\" is not a whole number: the loader uses 0", true},
      {"activepicturescount=2", "activepicturescount=3",
       "[PICTURES] activepicturescount: \"3\" disagrees with the entries listed (0 to 1)", true},
  };
  // Every case starts from the unchanged kSmallSkin, so exactly one change is in effect; e.g.
  // activeskinrect 20,10,41,30 reaches one column past picture 0's width of 40, and 20,10,30,30 is
  // 10 wide where the button's skinrect is 20.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string text = kSmallSkin;
    auto at = text.find(c.find);
    // A find string that no longer occurs in kSmallSkin stops the case here instead of linting an
    // unchanged skin.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.find).size(), c.replace);
    WriteSmallSkin(text);
    Result lint = Run("lint " + P("skin.ini"));
    // Only the prefix differs between the two kinds, and the exit code follows it: 1 when the
    // case's line is an error, 0 when it is only a warning.
    std::string line = std::string(c.error ? "error: " : "warning: ") + c.expected;
    EXPECT_NE(lint.out.find(line), std::string::npos) << lint.out;
    EXPECT_EQ(lint.exitCode, c.error ? 1 : 0) << lint.out;
  }
  // The unchanged skin is clean, as a description and as a package.
  WriteSmallSkin(kSmallSkin);
  // With nothing changed, lint must exit 0 and print nothing at all, so every case above reports
  // only what its own change caused.
  Result clean = Run("lint " + P("skin.ini"));
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "") << clean.out;
  // The packed form of the same skin must lint just as cleanly.
  ASSERT_EQ(Run("pack " + P("skin.ini") + " -o " + P("small.skn")).exitCode, 0);
  Result packed = Run("lint " + P("small.skn"));
  EXPECT_EQ(packed.exitCode, 0);
  EXPECT_EQ(packed.out, "") << packed.out;
}

// Native art: lint tells per picture which factors have it (and which pictures have none once
// any has), warns of art that is not exactly its factor times its picture, and of art for a
// picture the skin does not have; the package keeps the art, and lint reads it there too.
TEST_F(SkinTool, LintTellsWhichPicturesHaveNativeArt) {
  // Native art is added for the frame at 2x and 3x and for picture 0 at 2x, and at 2x for an
  // inactive picture the description does not name.
  std::string text = kSmallSkin;
  text.replace(text.find("mask=mask.bmp"), std::string("mask=mask.bmp").size(),
               "picture@2x=frame2.bmp\r\npicture@3x=frame3.bmp\r\nmask=mask.bmp\r\n0@2x=a2.bmp\r\n"
               "inactivepicture@2x=frame2.bmp");
  WriteSmallSkin(text);
  // 40 x 32 and 60 x 48 are exactly 2 and 3 times the 20 x 16 frame; 80 x 61 is one row more than
  // 2 times picture 0's 40 x 30, so that art is set aside.
  gdi::writeBmpFile(gdi::Bitmap(40, 32), dir_ / "frame2.bmp");
  gdi::writeBmpFile(gdi::Bitmap(60, 48), dir_ / "frame3.bmp");
  gdi::writeBmpFile(gdi::Bitmap(80, 61), dir_ / "a2.bmp");
  // Each line is searched for on its own, so the order of lint's output does not matter here.
  const std::vector<std::string> expected = {
      "note: [PICTURES] picture: native art at 2x, 3x\n",
      "warning: [PICTURES] inactivepicture@2x: native art for a picture the skin does not have\n",
      "note: [PICTURES] mask: no native art: scaled from the 1x picture at every factor\n",
      "warning: [PICTURES] 0@2x: the 2x picture is 80 x 61, not 2 times the picture's 40 x 30: it is left aside "
      "and the 1x picture scaled\n",
      "note: [PICTURES] 0: native art at 2x\n",
      "note: [PICTURES] 1: no native art: scaled from the 1x picture at every factor\n",
  };
  Result lint = Run("lint " + P("skin.ini"));
  // Notes and warnings alone do not make lint fail.
  EXPECT_EQ(lint.exitCode, 0) << lint.out;
  for (const std::string& line : expected) EXPECT_NE(lint.out.find(line), std::string::npos) << line << lint.out;
  // The @ keys must count as read, not be reported as keys no record reads.
  EXPECT_EQ(lint.out.find("no record reads"), std::string::npos) << lint.out;

  // The package must keep the art: linting it gives the same lines as linting the description.
  ASSERT_EQ(Run("pack " + P("skin.ini") + " -o " + P("art.skn")).exitCode, 0);
  Result packed = Run("lint " + P("art.skn"));
  for (const std::string& line : expected) EXPECT_NE(packed.out.find(line), std::string::npos) << line << packed.out;
}

TEST_F(SkinTool, PackRefusesASkinThatCannotLoadNamingKeyAndValue) {
  std::string text = kSmallSkin;
  // An empty third field makes the caption's skinrect unreadable.
  text.replace(text.find("skinrect=2,0,12,4"), std::string("skinrect=2,0,12,4").size(), "skinrect=2,0,,4");
  WriteSmallSkin(text);
  Result pack = Run("pack " + P("skin.ini") + " -o " + P("bad.skn") + " --stream " + P("bad.zlib"));
  EXPECT_EQ(pack.exitCode, 1);
  EXPECT_NE(pack.err.find("error: [caption] skinrect: malformed value \"2,0,,4\""), std::string::npos) << pack.err;
  // The report names the key and its value instead of handing on a lower-level conversion message.
  EXPECT_EQ(pack.err.find("is not a valid integer value"), std::string::npos) << pack.err;
  EXPECT_FALSE(fs::exists(dir_ / "bad.skn"));
  // Neither the package nor the stream may be written when the skin fails to load.
  EXPECT_FALSE(fs::exists(dir_ / "bad.zlib"));

  // What the program's --skin says about the same skin names them too.
  Result render = Run("render " + P("skin.ini") + " -o " + P("bad.png"));
  // render loads the description through the same path and must name the same key and value.
  EXPECT_EQ(render.exitCode, 1);
  EXPECT_NE(render.err.find("[caption] skinrect"), std::string::npos) << render.err;
  EXPECT_NE(render.err.find("\"2,0,,4\""), std::string::npos) << render.err;
  EXPECT_FALSE(fs::exists(dir_ / "bad.png"));
}

// A write that fails part way (the file size limit stands for a full disk) leaves no output
// file behind, and a failed pack writes neither of its two files.
TEST_F(SkinTool, AFailedPackOrRenderLeavesNoPartialFile) {
  // The shell ignores SIGXFSZ so that a write past the small size limit fails with an error the
  // tool sees, instead of killing the process; exec leaves the tool's exit status as the shell's.
  const std::string limited = "trap '' XFSZ; ulimit -f 4; exec " + std::string(SKINTOOL_PATH) + " ";
  auto runLimited = [&](const std::string& args) {
    // The raw status from std::system is only compared with 0, so it is not unpacked.
    return std::system(("sh -c \"" + limited + args + "\" >/dev/null 2>&1").c_str());
  };
  EXPECT_NE(runLimited("pack " + std::string(ALBUMORA_DEFAULT_SKIN_DIR) + "/skin.ini -o " + P("big.skn")), 0);
  EXPECT_FALSE(fs::exists(dir_ / "big.skn"));
  EXPECT_NE(runLimited(std::string("render ") + ALBUMORA_DEFAULT_SKIN_FILE + " -o " + P("big.png")), 0);
  EXPECT_FALSE(fs::exists(dir_ / "big.png"));
  // No file whose name holds "big" may remain, so a temporary file under another name is caught
  // too.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find("big"), std::string::npos) << entry.path();
  }

  // The stream cannot be written: the skin file is not written either.
  WriteSmallSkin(kSmallSkin);
  // The stream's folder does not exist, so the stream cannot be written and pack must fail, naming
  // it.
  Result pack = Run("pack " + P("skin.ini") + " -o " + P("small.skn") + " --stream " + P("no/such/folder/s.zlib"));
  EXPECT_EQ(pack.exitCode, 1);
  EXPECT_NE(pack.err.find("s.zlib"), std::string::npos) << pack.err;
  // The package file must not be there either, although its own path was writable.
  EXPECT_FALSE(fs::exists(dir_ / "small.skn"));
}

TEST_F(SkinTool, HelpAndARaisedWindowSize) {
  // Both spellings of help print the usage on stdout and exit 0 with empty stderr.
  for (const char* help : {"--help", "-h"}) {
    Result result = Run(help);
    EXPECT_EQ(result.exitCode, 0) << help;
    EXPECT_NE(result.out.find("usage: skintool pack"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
  }
  Result version = Run("--version");
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 checks that stdout starts with "skintool ".
  EXPECT_EQ(version.out.rfind("skintool ", 0), 0u) << version.out;
  // A usage error says what was wrong before the usage.
  Result none = Run("");
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.err.rfind("skintool: no command given\nusage:", 0), 0u) << none.err;
  Result unknown = Run("unpack " + P("skin.ini"));
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err.rfind("skintool: unknown command \"unpack\" (pack, inspect, lint or render)\nusage:", 0), 0u)
      << unknown.err;

  // Below the frame's minimum the window is made as large as the frame needs, and it is said.
  Result small = Run(std::string("render ") + ALBUMORA_DARK_SKIN_FILE + " --width 40 --height 1 -o " + P("s.png"));
  ASSERT_EQ(small.exitCode, 0) << small.err;
  const RgbaPicture shot = ReadRgba(dir_ / "s.png");
  // The requested 40 x 1 is below what the dark skin's frame needs, so the window must come out
  // larger.
  ASSERT_GT(shot.width, 40);
  ASSERT_GT(shot.height, 1);
  // The reported raised sizes must be the sizes actually written to the PNG.
  EXPECT_NE(small.err.find("--width 40 is below the frame's minimum: raised to " + std::to_string(shot.width)),
            std::string::npos)
      << small.err;
  EXPECT_NE(small.err.find("--height 1 is below the frame's minimum: raised to " + std::to_string(shot.height)),
            std::string::npos)
      << small.err;
}

// Every hostile skin fails in every command with its reason, lint with exit 1 and its error
// line, pack before writing anything.
TEST_F(SkinTool, HostileSkinsFailInEveryCommandWithTheirReason) {
  // Each hostile skin lies in a subfolder under its own name, and every command must report its
  // reason.
  for (const test_support::HostileSkin& hostile : test_support::WriteHostileSkins(dir_)) {
    SCOPED_TRACE(hostile.name);
    const std::string ini = P(hostile.name + "/skin.ini");
    Result lint = Run("lint " + ini);
    EXPECT_EQ(lint.exitCode, 1);
    // lint reports on stdout while pack reports on stderr, which is why the two are searched in
    // different streams.
    EXPECT_NE(lint.out.find("error: [PICTURES]"), std::string::npos) << lint.out;
    EXPECT_NE(lint.out.find(hostile.reason), std::string::npos) << lint.out;
    Result pack = Run("pack " + ini + " -o " + P("out.skn"));
    EXPECT_EQ(pack.exitCode, 1);
    EXPECT_NE(pack.err.find("error: [PICTURES]"), std::string::npos) << pack.err;
    EXPECT_FALSE(fs::exists(dir_ / "out.skn"));
    // inspect and render at 1x and 2x must all refuse, each naming the same reason.
    for (const std::string& command : {"inspect " + ini, "render " + ini + " -o " + P("out.png"),
                                       "render " + ini + " --scale 2 -o " + P("out.png")}) {
      Result result = Run(command);
      EXPECT_EQ(result.exitCode, 1) << command;
      EXPECT_NE(result.err.find(hostile.reason), std::string::npos) << command << "\n" << result.err;
    }
    // Checked once after all the commands, so neither render left a PNG.
    EXPECT_FALSE(fs::exists(dir_ / "out.png"));
  }
}

// A compressed skin file whose pictures claim more pixels than a skin may take: refused by
// every command from the headers, lint saying so as an error.
TEST_F(SkinTool, APackageOverThePixelBudgetIsRefusedByEveryCommand) {
  // The package is built and saved in the test itself, not with pack, so its headers can claim
  // more pixels than pack would accept.
  skin::TbsCompressedStoredSkin store;
  store.StorePackage(test_support::RunLengthClaimPackage(40, 4096));
  store.SaveToCompressedFile(dir_ / "many.skn");
  Result lint = Run("lint " + P("many.skn"));
  EXPECT_EQ(lint.exitCode, 1);
  // lint refuses the package as an error from its headers, stating the limit in its message.
  EXPECT_NE(lint.out.find("error: [PICTURES]: the skin's pictures need more than the 33554432 pixels"),
            std::string::npos)
      << lint.out;
  for (const std::string& command : {"inspect " + P("many.skn"), "render " + P("many.skn") + " -o " + P("out.png"),
                                     "render " + P("many.skn") + " --scale 2 -o " + P("out.png")}) {
    Result result = Run(command);
    EXPECT_EQ(result.exitCode, 1) << command;
    // The other commands fail with exit 1 and say why on stderr.
    EXPECT_NE(result.err.find("pixels a skin may take"), std::string::npos) << command << "\n" << result.err;
  }
}

}  // namespace
