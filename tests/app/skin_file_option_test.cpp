// The main window wearing a skin file (--skin): the file replaces the stored skin through the
// skin data's loading path, a skin that does not load leaves the stored one and says why, and
// a watched file is loaded again, on the clock, whenever it or one of its pictures changes.
#include "app/skin_file_option.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/app_classes.h"
#include "app/main_form.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/gdi/bmp_codec.h"
#include "platform/user/desktop.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using gdi::Rect;

class SkinFileOptionTest : public ::testing::Test {
 protected:
  SkinFileOptionTest() {
    dir_ = fs::temp_directory_path() / ("skin_file_option_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1280, 1024}, {}});
    user::DesktopOptions options;
    options.clock = clock_;
    options.display = std::move(headless);
    desktop_ = std::make_unique<user::Desktop>(std::move(options));
    RegisterAppClasses();
    application_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    classlib::Application->CreateForm(Form1);
    form_ = Form1;
    form_->Show();
    Pump(200);
  }
  ~SkinFileOptionTest() override {
    application_.reset();
    desktop_.reset();
    fs::remove_all(dir_);
  }

  void Pump(int milliseconds) {
    classlib::Application->ProcessMessages();
    clock_->advance(milliseconds);
    classlib::Application->ProcessMessages();
  }
  user::HWND hwnd() const { return form_->WindowHandle(); }
  const skin::TbsSkinData& Skin() const { return *form_->bsSkinData1; }
  const skin::TbsActiveSkinObject& Object(const std::string& name) const {
    for (const auto& object : skin::FrameInternals(*form_->bsSkinFrame1).State().FrameObjects) {
      if (object->IDName == name) return *object;
    }
    throw std::runtime_error("no frame object " + name);
  }
  // A copy of the dark skin's description and pictures to edit.
  fs::path DarkSkinCopy() const {
    fs::copy(ALBUMORA_DARK_SKIN_DIR, dir_ / "dark", fs::copy_options::recursive);
    return dir_ / "dark" / "skin.ini";
  }
  // Rewrites a file in place, its modification time a little later as when a person saves it.
  static void Edit(const fs::path& path, const std::string& bytes) {
    const fs::file_time_type before = fs::last_write_time(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(path, before + std::chrono::seconds(2));
  }
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  std::shared_ptr<user::VirtualClock> clock_ = std::make_shared<user::VirtualClock>(0);
  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> application_;
  TForm1* form_ = nullptr;
  std::ostringstream err_;
};

TEST_F(SkinFileOptionTest, TheFileReplacesTheStoredSkinAndDressesFrameAndControls) {
  ASSERT_EQ(Skin().skinname, "Albumora Blue-Grey");
  const int clientWidth = form_->ClientWidth(), clientHeight = form_->ClientHeight();
  SkinFileOption option(*form_, ALBUMORA_DARK_SKIN_FILE, &err_);
  ASSERT_TRUE(option.Load()) << err_.str();
  EXPECT_EQ(err_.str(), "");
  EXPECT_TRUE(option.LastError().empty());
  EXPECT_EQ(Skin().skinname, "Albumora Dark");
  Pump(500);

  // The window keeps its client size inside the dark skin's wider frame.
  EXPECT_EQ(form_->ClientWidth(), clientWidth);
  EXPECT_EQ(form_->ClientHeight(), clientHeight);
  const Rect window = desktop_->windowRect(hwnd());
  EXPECT_EQ(window.width(), clientWidth + 7 + 7);
  EXPECT_EQ(window.height(), clientHeight + 32 + 7);
  // Caption buttons on the left, close first; the system menu button at the right edge.
  EXPECT_EQ(Object("closebutton").ObjectRect, (Rect{10, 8, 26, 24}));
  EXPECT_EQ(Object("minimizebutton").ObjectRect, (Rect{31, 8, 47, 24}));
  EXPECT_EQ(Object("rollupbutton").ObjectRect, (Rect{52, 8, 68, 24}));
  EXPECT_EQ(Object("sysmenubutton").ObjectRect, (Rect{window.width() - 26, 8, window.width() - 10, 24}));
  // The controls took their records from the new skin: the album table's dark background, and
  // the frame's top-left corner is the dark frame picture's.
  EXPECT_EQ(form_->bsSkinListView1->Color(), classlib::TColor(2498846));
  const gdi::Bitmap shot = desktop_->captureWindow(hwnd());
  EXPECT_EQ(shot.colorAt(6, 4), Skin().Picture.colorAt(6, 4));
  EXPECT_FALSE(desktop_->windowRgn(hwnd())->contains(0, 0));
}

TEST_F(SkinFileOptionTest, ASkinThatDoesNotLoadLeavesTheStoredOneAndSaysWhy) {
  std::ofstream(dir_ / "notes.ini") << "[VERSION]\r\nskinname=half a skin\r\n";
  const Rect window = desktop_->windowRect(hwnd());
  const std::vector<std::uint8_t> picture = gdi::writeBmp(Skin().Picture);
  struct Case {
    fs::path file;
    const char* reason;
  } cases[] = {{dir_ / "absent.skn", "is not a readable file"},
               {dir_ / "notes.ini", "lacks one of the sections"}};
  for (const Case& c : cases) {
    err_.str("");
    SkinFileOption option(*form_, c.file, &err_);
    EXPECT_FALSE(option.Load()) << c.file;
    EXPECT_NE(option.LastError().find(c.reason), std::string::npos) << option.LastError();
    EXPECT_EQ(err_.str(), "albumora: " + option.LastError() + "; the window keeps its skin\n");
    EXPECT_FALSE(Skin().SkinEmpty);
    EXPECT_EQ(Skin().skinname, "Albumora Blue-Grey");
    EXPECT_EQ(gdi::writeBmp(Skin().Picture), picture);
    EXPECT_EQ(desktop_->windowRect(hwnd()), window);
  }
}

TEST_F(SkinFileOptionTest, AWatchedDescriptionIsLoadedAgainWhenItOrAPictureChanges) {
  const fs::path description = DarkSkinCopy();
  SkinFileOption option(*form_, description, &err_);
  ASSERT_TRUE(option.Load());
  option.Watch(500);
  Pump(1000);
  ASSERT_EQ(Skin().skinname, "Albumora Dark");

  // The description: seen at the next look on the clock, not before.
  std::string text = Slurp(description);
  text.replace(text.find("skinname=Albumora Dark"), 22, "skinname=Albumora Night");
  Edit(description, text);
  Pump(499);
  EXPECT_EQ(Skin().skinname, "Albumora Dark");
  Pump(1);
  EXPECT_EQ(Skin().skinname, "Albumora Night");

  // A picture: the frame is drawn from the new one.
  gdi::Bitmap frame = gdi::readBmpFile(description.parent_path() / "frame.bmp");
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.setPixelAt(x, y, gdi::makePixel(200, 30, 40));
  const std::vector<std::uint8_t> red = gdi::writeBmp(frame);
  Edit(description.parent_path() / "frame.bmp", std::string(red.begin(), red.end()));
  Pump(500);
  EXPECT_EQ(Skin().Picture.colorAt(6, 4),
            gdi::readBmpFile(description.parent_path() / "frame.bmp").colorAt(6, 4));
  const gdi::Bitmap shot = desktop_->captureWindow(hwnd());
  EXPECT_EQ(gdi::pixelRed(shot.pixelAt(3, 200)), 200);
  EXPECT_EQ(gdi::pixelGreen(shot.pixelAt(3, 200)), 30);

  // A broken save keeps the skin and is told once; the next good save is loaded.
  std::string broken = text;
  broken.replace(broken.find("clientrect=7,32,155,133"), 23, "clientrect=7,,155,133");
  Edit(description, broken);
  Pump(500);
  EXPECT_EQ(Skin().skinname, "Albumora Night");
  EXPECT_FALSE(Skin().SkinEmpty);
  EXPECT_NE(err_.str().find("does not load"), std::string::npos) << err_.str();
  const std::string told = err_.str();
  Pump(2000);
  EXPECT_EQ(err_.str(), told);
  text.replace(text.find("skinname=Albumora Night"), 23, "skinname=Albumora Dusk");
  Edit(description, text);
  Pump(500);
  EXPECT_EQ(Skin().skinname, "Albumora Dusk");
}

TEST_F(SkinFileOptionTest, AWatchedCompressedFileIsLoadedAgainWhenReplaced) {
  const fs::path file = dir_ / "mine.skn";
  fs::copy_file(ALBUMORA_DARK_SKIN_FILE, file);
  SkinFileOption option(*form_, file, &err_);
  ASSERT_TRUE(option.Load());
  option.Watch(500);
  Pump(500);
  ASSERT_EQ(Skin().skinname, "Albumora Dark");
  // Saved by writing a new file and renaming it over the old one.
  fs::copy_file(ALBUMORA_DEFAULT_SKIN_FILE, dir_ / "mine.skn.new");
  fs::rename(dir_ / "mine.skn.new", file);
  Pump(500);
  EXPECT_EQ(Skin().skinname, "Albumora Blue-Grey");
  EXPECT_EQ(err_.str(), "");
  // A file that goes away leaves the skin as it is, and says so.
  const std::vector<std::uint8_t> before = gdi::writeBmp(Skin().Picture);
  fs::remove(file);
  Pump(500);
  EXPECT_NE(err_.str().find("is not a readable file"), std::string::npos) << err_.str();
  EXPECT_EQ(gdi::writeBmp(Skin().Picture), before);
}

}  // namespace
}  // namespace app
