// The main window from its stored layout, driven through its real handlers against an HTTP
// server on 127.0.0.1: the album query, the photo query with its folders, and the download
// worker with its label, selection and message boxes.
#include "app/main_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "app/album_record_file.h"
#include "app/app_classes.h"
#include "app/demo_service.h"
#include "app/endpoints.h"
#include "app/splash_form.h"
#include "platform/classlib/application.h"
#include "platform/controls/list_view.h"
#include "platform/display/headless_display.h"
#include "platform/gdi/png_codec.h"
#include "platform/user/desktop.h"
#include "skin/frame/frame_internals.h"
#include "tests/support/http_test_server.h"
#include "tests/support/not_the_owner.h"
#include "tests/support/path_text.h"
#include "tests/support/refusing_port.h"

// On Windows the test server's headers define the key names as macros; the tests press the
// platform's own keys.
#undef VK_APPS
#undef VK_DOWN
#undef VK_END
#undef VK_ESCAPE
#undef VK_F10
#undef VK_HOME
#undef VK_MENU
#undef VK_SHIFT
#undef VK_SPACE
#undef VK_TAB

#ifdef IDOK
// On Windows the HTTP library brings in windows.h, which names the box answer as a macro; the
// platform layer's own constant is the one meant here.
#undef IDOK
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

std::string albumXml(const std::string& albums) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<albumlist>\n" + albums + "</albumlist>\n";
}
std::string album(const std::string& id, const std::string& name) {
  return "<album><name>" + name + "</name><desc>d " + id + "</desc><total>1</total><id>" + id + "</id></album>\n";
}

class MainWindow : public ::testing::Test {
 protected:
  MainWindow() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1280, 1024}, {}});
    screen_ = headless.get();
    user::DesktopOptions options;
    options.display = std::move(headless);
    desktop_ = std::make_unique<user::Desktop>(std::move(options));
    desktop_->setMessageBoxAnswerer([this](const user::MessageBoxRequest& request) {
      boxes_.push_back(request.text);
      if (onBox_) onBox_();
      return user::IDOK;
    });
    folder_ = fs::temp_directory_path() / ("albumora_form_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "out");
    SetOutputFolder(folder_ / "out");
    setCurrentEndpoints(resolveEndpoints(server_.base(), {}, {}));
    RegisterAppClasses();
    application_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    classlib::Application->CreateForm(Form1);
    form_ = Form1;
    form_->OnProgressText = [this](const std::string& text, const PhotoOutcome&) { labels_.push_back(text); };
    form_->Show();
    pump();
  }
  ~MainWindow() override {
    releaseHeldPhoto();  // a test that failed early may not have
    application_.reset();
    desktop_.reset();
    SetOutputFolder(std::nullopt);
    setCurrentEndpoints({});
    fs::remove_all(folder_);
  }

  void pump() { classlib::Application->ProcessMessages(); }
  void pressOk(const std::string& account) {
    form_->bsSkinEdit1->SetTextProperty(account);
    screen_->click(form_->bsSkinButton1->ClientToScreen({20, 9}));
    pump();
  }
  void doubleClickAlbum(int row) {
    form_->bsSkinListView1->SetItemIndex(row);
    form_->bsSkinListView1DblClick(form_->bsSkinListView1);
  }
  // Handles messages until the server has seen a request for path (the worker's first step
  // runs on this thread).
  void waitForRequest(const std::string& path) {
    while (server_.hits(path) == 0) {
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void waitForWorkers() {
    while (form_->DownloadRunning()) classlib::Application->HandleMessage();
    pump();
  }
  std::vector<std::vector<std::string>> rows(classlib::TListView* table) {
    std::vector<std::vector<std::string>> result;
    for (int i = 0; i < table->Items().Count(); ++i) {
      classlib::TListItem* item = table->Items().Item(i);
      std::vector<std::string> row{item->Caption()};
      for (int s = 0; s < item->SubItems().Count(); ++s) row.push_back(item->SubItems().Strings(s));
      result.push_back(row);
    }
    return result;
  }
  // Every file under the test folder, relative to it, but for the albums' records.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (entry.is_regular_file() && entry.path().filename() != kAlbumRecordName) names.push_back(test_support::genericText(fs::relative(entry.path(), folder_)));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void servePhotos(const std::string& account, const std::string& albumId, const std::string& pics) {
    server_.route("/http_staload.cgi", [account, albumId, pics](const httplib::Request& request, httplib::Response& response) {
      // The query is the account and the album id; anything else gets an empty list.
      std::string query;
      for (const auto& [key, value] : request.params) query = key;
      const std::string body = query == account + "/" + albumId ? pics : "";
      response.set_content("<?xml version=\"1.0\"?><photolist>" + body + "</photolist>", "text/xml");
    });
  }
  std::string pic(const std::string& name, const std::string& path) {
    return "<pic><name>" + name + "</name><desc>about " + name + "</desc><url>" + server_.url(path) + "</url></pic>";
  }

  // An album of count photos captioned c<i>_ at /p<i>.jpg ("photo <i>"), listed for album V1 of
  // account 10001; photo held is answered only once releaseHeldPhoto is called, so that a test
  // can act while the walk stands before it.
  void serveAlbumWithAHeldPhoto(int count, int held) {
    std::string pics;
    for (int i = 1; i <= count; ++i) {
      const std::string path = "/p" + std::to_string(i) + ".jpg";
      if (i == held) {
        server_.route(path, [this, i](const httplib::Request&, httplib::Response& response) {
          std::unique_lock lock(heldMutex_);
          heldReleased_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
          response.set_content("photo " + std::to_string(i), "image/jpeg");
        });
      } else {
        server_.serveDelayed(path, "photo " + std::to_string(i), std::chrono::milliseconds(2));
      }
      pics += pic("c" + std::to_string(i) + "_", path);
    }
    server_.serve("/10001/16", albumXml(album("V1", "many")));
    servePhotos("10001", "V1", pics);
  }
  void releaseHeldPhoto() {
    {
      std::lock_guard lock(heldMutex_);
      released_ = true;
    }
    heldReleased_.notify_all();
  }
  // Handles messages until the progress label has counted k photos.
  void waitForLabel(std::size_t k) {
    while (labels_.size() < k) {
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Declared before the server, so that they outlive its threads.
  std::mutex heldMutex_;
  std::condition_variable heldReleased_;
  bool released_ = false;
  test_support::HttpTestServer server_;
  display::HeadlessDisplay* screen_ = nullptr;
  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> application_;
  TForm1* form_ = nullptr;
  std::vector<std::string> boxes_;
  std::function<void()> onBox_;
  std::vector<std::string> labels_;
  fs::path folder_;
};

TEST_F(MainWindow, LayoutHoldsEveryComponentWithItsPlaceTextsAndHandlers) {
  EXPECT_EQ(desktop_->windowText(form_->WindowHandle()), "Albumora   [Tessaly]");
  EXPECT_EQ(form_->ClientWidth(), 623);
  EXPECT_EQ(form_->ClientHeight(), 498);
  EXPECT_EQ(form_->BorderStyle(), classlib::bsSingle);
  EXPECT_FALSE(form_->Icon().Graphic() == nullptr);
  struct Place {
    classlib::TControl* control;
    gdi::Rect bounds;
  };
  // Stored places, as the skin adjusts them: the "label", "button", "statusbar",
  // "statuspanel" and "edit" records stretch horizontally only, so those controls take their
  // record's height (19, 25, 24, 20 and 21), and the status panels sit in the status bar's client
  // rectangle (5, 2, width - 7, 22).
  const Place places[] = {
      {form_->bsSkinGroupBox1, gdi::Rect::fromSize(0, 0, 625, 235)},
      {form_->bsSkinLabel1, gdi::Rect::fromSize(8, 26, 81, 19)},
      {form_->bsSkinEdit1, gdi::Rect::fromSize(92, 24, 105, 21)},  // the "edit" record's height
      {form_->bsSkinButton1, gdi::Rect::fromSize(199, 22, 73, 25)},
      {form_->bsSkinListView1, gdi::Rect::fromSize(1, 48, 622, 185)},
      {form_->bsSkinLabel2, gdi::Rect::fromSize(440, 22, 180, 19)},
      {form_->bsSkinListView2, gdi::Rect::fromSize(0, 238, 625, 235)},
      {form_->bsSkinStatusBar1, gdi::Rect::fromSize(0, 474, 623, 24)},
      {form_->bsSkinStatusPanel1, gdi::Rect::fromSize(5, 2, 137, 20)},
      {form_->bsSkinStatusPanel2, gdi::Rect::fromSize(142, 2, 241, 20)},
      {form_->bsSkinStatusPanel3, gdi::Rect::fromSize(383, 2, 245, 20)},
  };
  for (const Place& place : places) {
    ASSERT_NE(place.control, nullptr);
    EXPECT_EQ(place.control->BoundsRect(), place.bounds) << place.control->Name();
  }
  EXPECT_EQ(form_->bsSkinButton1->Caption(), "确    定");
  EXPECT_EQ(form_->bsSkinLabel1->Caption(), "输入QQ号码：");
  EXPECT_EQ(form_->bsSkinGroupBox1->Caption(), "获取QQ相册的信息");
  EXPECT_EQ(form_->bsSkinLabel2->Caption(), "");
  EXPECT_EQ(form_->bsSkinEdit1->Font().Name(), "Arial");
  EXPECT_EQ(form_->bsSkinEdit1->Font().Height(), 14);
  EXPECT_TRUE(form_->bsSkinStatusPanel3->Caption().starts_with("我的小窝："));
  EXPECT_EQ(form_->XMLD1->DOMVendor(), "MSXML");
  ASSERT_NE(form_->bsSkinData1, nullptr);
  EXPECT_EQ(form_->bsSkinData1->CompressedStoredSkin(), form_->bsCompressedStoredSkin1);
  ASSERT_NE(form_->N1, nullptr);
  EXPECT_EQ(form_->N1->Caption(), "下载相册");
  EXPECT_EQ(form_->bsSkinListView1->PopupMenu(), form_->bsSkinPopupMenu1);

  const auto captions = [](classlib::TListView* table) {
    std::vector<std::pair<std::string, int>> columns;
    for (int i = 0; i < table->Columns().Count(); ++i) {
      columns.emplace_back(table->Columns().Items(i)->Caption(), table->Columns().Items(i)->Width());
    }
    return columns;
  };
  EXPECT_EQ(captions(form_->bsSkinListView1),
            (std::vector<std::pair<std::string, int>>{
                {"相册名字", 102}, {"相册简介  [=双击相册  即可下载=]", 260}, {"相片数量", 60}, {"相册ID", 200}}));
  EXPECT_EQ(captions(form_->bsSkinListView2),
            (std::vector<std::pair<std::string, int>>{{"相片名字", 100}, {"相片简介", 360}, {"获取进度", 162}, {"相片地址", 50}}));
  EXPECT_FALSE(form_->bsSkinListView1->ReadOnly());
  EXPECT_TRUE(form_->bsSkinListView2->ReadOnly());

  // Tab order inside the group box: label, edit, button, album table, progress label.
  const std::vector<classlib::TWinControl*> tabs = form_->bsSkinGroupBox1->TabList();
  ASSERT_EQ(tabs.size(), 5u);
  EXPECT_EQ(tabs[1], form_->bsSkinEdit1);
  EXPECT_EQ(tabs[2], form_->bsSkinButton1);
  EXPECT_EQ(tabs[3], form_->bsSkinListView1);
}

TEST_F(MainWindow, GroupBoxButtonLabelsAndStatusBarDrawFromTheStoredSkin) {
  const skin::TbsSkinData& data = *form_->bsSkinData1;
  ASSERT_FALSE(data.SkinEmpty);
  const gdi::Bitmap& picture = data.ActivePictures.at(4);
  struct Skinned {
    skin::TbsSkinCustomControl* control;
    const char* record;
    gdi::Point topLeft;  // the record's skinrect corner in the controls picture
  };
  const Skinned skinned[] = {
      {form_->bsSkinGroupBox1, "groupbox", {352, 75}},  {form_->bsSkinLabel1, "label", {115, 5}},
      {form_->bsSkinButton1, "button", {1, 1}},         {form_->bsSkinLabel2, "label", {115, 5}},
      {form_->bsSkinStatusBar1, "statusbar", {318, 153}}, {form_->bsSkinStatusPanel1, "statuspanel", {366, 155}},
      {form_->bsSkinStatusPanel2, "statuspanel", {366, 155}}, {form_->bsSkinStatusPanel3, "statuspanel", {366, 155}},
  };
  for (const Skinned& s : skinned) {
    EXPECT_EQ(s.control->SkinData(), &data) << s.record;
    EXPECT_EQ(s.control->SkinIndex(), data.FindSkinControl(s.record)) << s.control->Name();
    const gdi::Bitmap shot = desktop_->captureWindow(s.control->WindowHandle());
    EXPECT_EQ(shot.colorAt(0, 0), picture.colorAt(s.topLeft.x, s.topLeft.y)) << s.control->Name();
  }
  // A look at the whole window on request (ALBUMORA_SCREENSHOT names the PNG file).
  if (const char* path = std::getenv("ALBUMORA_SCREENSHOT")) {
    gdi::writePngFile(desktop_->captureWindow(form_->WindowHandle()), path);
  }
}

TEST_F(MainWindow, BothTablesAreSkinnedListViewsShowingTheDemoAlbums) {
  DemoService demo;
  setCurrentEndpoints(resolveEndpoints(demo.baseUrl(), {}, {}));
  pressOk("10001");
  ASSERT_GT(form_->bsSkinListView1->Items().Count(), 1);
  const skin::TbsSkinData& data = *form_->bsSkinData1;
  const gdi::Bitmap& picture = data.ActivePictures.at(4);
  for (skin::TbsSkinListView* table : {form_->bsSkinListView1, form_->bsSkinListView2}) {
    EXPECT_EQ(table->SkinIndex(), data.FindSkinControl("listview")) << table->Name();
    EXPECT_EQ(table->Font().Name(), "Arial");
    EXPECT_EQ(table->Font().Height(), 14);
    // The header's first section begins with the "resizebutton" picture's top-left corner.
    ASSERT_TRUE(table->HeaderHandle()) << table->Name();
    const gdi::Bitmap header = desktop_->captureWindow(table->HeaderHandle());
    EXPECT_EQ(header.colorAt(1, 1), picture.colorAt(3 + 1, 240 + 1)) << table->Name();
    // No border: the white rows reach the window's edges.
    const gdi::Bitmap shot = desktop_->captureWindow(table->WindowHandle());
    EXPECT_EQ(shot.colorAt(0, shot.height() - 1), 0xFFFFFFu) << table->Name();
  }
  // A look at the whole window with the albums (ALBUMORA_SCREENSHOT_ALBUMS names the PNG file).
  if (const char* path = std::getenv("ALBUMORA_SCREENSHOT_ALBUMS")) {
    gdi::writePngFile(desktop_->captureWindow(form_->WindowHandle()), path);
  }
}

TEST_F(MainWindow, AccountBoxAndAlbumTableMenuAreSkinned) {
  const skin::TbsSkinData& data = *form_->bsSkinData1;
  const gdi::Bitmap& picture = data.ActivePictures.at(4);
  // The account box: framed by the "edit" record, its text area inside the frame.
  skin::TbsSkinEdit& edit = *form_->bsSkinEdit1;
  EXPECT_EQ(edit.SkinIndex(), data.FindSkinControl("edit"));
  EXPECT_EQ(desktop_->clientRectInWindow(edit.WindowHandle()), (gdi::Rect{3, 3, 102, 18}));
  EXPECT_EQ(desktop_->captureWindow(edit.WindowHandle()).colorAt(0, 0), picture.colorAt(225, 98));
  EXPECT_EQ(edit.Text(), "10001");
  // A right-click in the album table opens the skinned menu with its one item.
  screen_->click(form_->bsSkinListView1->ClientToScreen({40, 60}), user::MouseButton::Right);
  pump();
  skin::TbsSkinMenu& engine = form_->bsSkinFrame1->SkinMenu();
  ASSERT_TRUE(engine.Showing());
  ASSERT_EQ(engine.MenuWindows.size(), 1u);
  const skin::TbsSkinPopupWindow& level = *engine.MenuWindows[0];
  EXPECT_NE(level.WindowRecord, nullptr);  // drawn from the skin's popup window record
  ASSERT_EQ(level.ItemViews.size(), 1u);
  EXPECT_EQ(level.ItemViews[0]->MenuItem, form_->N1);
  if (const char* path = std::getenv("ALBUMORA_MENU_SCREENSHOT")) {
    gdi::writePngFile(desktop_->composeScreen(), path);
  }
  screen_->pressKey(user::VK_ESCAPE);
  pump();
  EXPECT_FALSE(engine.Showing());
  EXPECT_FALSE(skin::FrameInternals(*form_->bsSkinFrame1).State().MenuOpen);
}

// "下载相册" in the album table's popup menu and in the system menu downloads the selected album
// exactly as a double-click does; without a selected album it is disabled and does nothing.
TEST_F(MainWindow, TheDownloadAlbumItemDownloadsTheSelectedAlbumFromEitherMenu) {
  server_.serve("/10001/16", albumXml(album("V1", "one") + album("V2", "two")));
  server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string id = request.params.count("10001/V1") > 0 ? "1" : "2";
    response.set_content("<photolist>" + pic("A" + id, "/a.jpg") + pic("B" + id, "/a.jpg") + "</photolist>", "text/xml");
  });
  server_.serve("/a.jpg", "photo", "image/jpeg");
  pressOk("10001");
  classlib::TListView* albums = form_->bsSkinListView1;
  const controls::ListView table(albums->WindowHandle());
  skin::TbsSkinMenu& engine = form_->bsSkinFrame1->SkinMenu();
  const auto rowPoint = [&](int row) {
    const gdi::Rect rect = table.itemRect(row);
    return albums->ClientToScreen({rect.left + 150, (rect.top + rect.bottom) / 2});
  };
  const gdi::Rect window = desktop_->windowRect(form_->WindowHandle());
  const gdi::Point caption{window.left + 300, window.top + 10};
  // The menu's "下载相册" row on screen; a failure when the menu shows none.
  const auto downloadRow = [&]() -> std::optional<gdi::Point> {
    if (!engine.Showing() || engine.MenuWindows.empty()) return std::nullopt;
    const skin::TbsSkinPopupWindow& level = *engine.MenuWindows[0];
    for (std::size_t i = 0; i < level.ItemViews.size(); ++i) {
      if (level.ItemViews[i]->MenuItem != form_->N1) continue;
      const gdi::Rect r = level.ItemScreenRect(int(i));
      return gdi::Point{r.left + r.width() / 2, r.top + r.height() / 2};
    }
    return std::nullopt;
  };
  struct MenuCase {
    const char* name;
    int album;          // the row selected first, -1 for none
    gdi::Point opener;  // where a right-click opens the menu
    std::vector<std::string> files;  // the album's files afterwards
  };
  const MenuCase cases[] = {
      // A right-click below the rows selects nothing.
      {"album table, no album", -1, albums->ClientToScreen({150, 160}), {}},
      {"album table", 1, rowPoint(1), {"out/10001/V2/A21.jpg", "out/10001/V2/B22.jpg"}},
      {"system menu, no album", -1, caption, {}},
      {"system menu", 0, caption, {"out/10001/V1/A11.jpg", "out/10001/V1/B12.jpg"}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_ / "out/10001");
    const int started = form_->WorkersStarted();
    albums->SetItemIndex(c.album);
    screen_->click(c.opener, user::MouseButton::Right);
    pump();
    const std::optional<gdi::Point> item = downloadRow();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(form_->N1->Enabled(), c.album >= 0);
    screen_->click(*item);
    pump();
    if (engine.Showing()) screen_->pressKey(user::VK_ESCAPE);
    pump();
    EXPECT_FALSE(engine.Showing());
    EXPECT_EQ(form_->WorkersStarted() - started, c.album >= 0 ? 1 : 0);
    waitForWorkers();
    std::vector<std::string> albumFiles;
    if (fs::exists(folder_ / "out/10001")) albumFiles = files();
    EXPECT_EQ(albumFiles, c.files);
  }
  EXPECT_TRUE(boxes_.empty());
}

// From the keyboard: Shift+F10 and the context-menu key open the album menu below the selected
// row, Escape closes it, Alt+Space opens the system menu with the caption's commands.
TEST_F(MainWindow, MenusOpenFromTheKeyboard) {
  server_.serve("/10001/16", albumXml(album("V1", "one") + album("V2", "two")));
  pressOk("10001");
  classlib::TListView* albums = form_->bsSkinListView1;
  skin::TbsSkinMenu& engine = form_->bsSkinFrame1->SkinMenu();
  albums->SetFocus();
  albums->SetItemIndex(1);
  pump();
  const gdi::Rect row = controls::ListView(albums->WindowHandle()).itemRect(1);
  const gdi::Point below = albums->ClientToScreen({row.left, row.bottom});
  const auto openWith = [&](const std::vector<user::UINT>& keys) {
    for (const user::UINT key : keys) screen_->keyDown(key);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) screen_->keyUp(*key);
    pump();
  };
  for (const std::vector<user::UINT>& keys : {std::vector<user::UINT>{user::VK_SHIFT, user::VK_F10},
                                              std::vector<user::UINT>{user::VK_APPS}}) {
    SCOPED_TRACE(keys.back());
    openWith(keys);
    ASSERT_TRUE(engine.Showing());
    ASSERT_FALSE(engine.MenuWindows.empty());
    const gdi::Rect menu = desktop_->windowRect(engine.MenuWindows[0]->Handle());
    EXPECT_LE(std::abs(menu.left - below.x), 2);
    EXPECT_LE(std::abs(menu.top - below.y), 2);
    EXPECT_TRUE(form_->N1->Enabled());
    screen_->pressKey(user::VK_ESCAPE);
    pump();
    EXPECT_FALSE(engine.Showing());
  }
  openWith({user::VK_MENU, user::VK_SPACE});
  ASSERT_TRUE(engine.Showing());
  screen_->pressKey(user::VK_ESCAPE);
  pump();
  EXPECT_FALSE(engine.Showing());
}

TEST_F(MainWindow, TheStatusGaugeTakesTheLinkPanelsPlaceAndFollowsTheLabel) {
  server_.serve("/10001/16", albumXml(album("V1", "one")));
  server_.serve("/http_staload.cgi", "<photolist>" + pic("A", "/a.jpg") + pic("B", "/a.jpg") + pic("C", "/a.jpg") +
                                         "</photolist>",
                "text/xml");
  server_.serve("/a.jpg", "photo", "image/jpeg");
  pressOk("10001");
  skin::TbsSkinGauge& gauge = *form_->bsSkinGauge1;
  EXPECT_FALSE(gauge.Visible());
  EXPECT_TRUE(form_->bsSkinStatusPanel3->Visible());
  form_->bsSkinListView1->SetItemIndex(0);
  form_->downs();
  waitForWorkers();
  pump();
  EXPECT_TRUE(gauge.Visible());
  EXPECT_FALSE(form_->bsSkinStatusPanel3->Visible());
  EXPECT_EQ(gauge.MaxValue(), 3);
  EXPECT_EQ(gauge.Value(), 3);
  EXPECT_EQ(gauge.SkinDataName(), "statusgauge");
  EXPECT_EQ(gauge.Parent(), form_->bsSkinStatusBar1);
  EXPECT_EQ(gauge.BoundsRect(), (gdi::Rect{382, 2, 619, 18}));
}

TEST_F(MainWindow, SplashLayoutShowsItsPictureAtNaturalSize) {
  TFrm_LOGO* splash = new TFrm_LOGO(classlib::Application);
  splash->InitInheritedComponent();
  EXPECT_EQ(splash->BorderStyle(), classlib::bsNone);
  ASSERT_NE(splash->Image1, nullptr);
  EXPECT_EQ(splash->Image1->BoundsRect(), gdi::Rect::fromSize(0, 0, 641, 369));
  EXPECT_EQ(splash->Image1->Picture().Width(), 640);
  EXPECT_EQ(splash->Image1->Picture().Height(), 368);
  const std::vector<std::uint8_t> jpeg = splash->Image1->Picture().Data();
  ASSERT_GT(jpeg.size(), 40u);
  EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 10), "JFIF");
  EXPECT_NE(std::search(jpeg.begin(), jpeg.end(), std::begin("Exif"), std::end("Exif") - 1), jpeg.end());
  splash->Show();
  splash->Update();
  EXPECT_EQ(splash->ClientWidth(), 640);
  EXPECT_EQ(splash->ClientHeight(), 368);
  EXPECT_EQ(desktop_->windowRect(splash->WindowHandle()), gdi::Rect::fromSize(385, 196, 640, 368));
  // The picture reaches the window: its middle is neither the form colour nor black.
  const gdi::Bitmap shot = screen_->windowShot(splash->WindowHandle());
  EXPECT_EQ(shot.colorAt(320, 184), splash->Image1->Picture().Graphic()->Picture().colorAt(320, 184));
}

struct AlbumListCase {
  const char* name;
  std::string body;
  std::vector<std::vector<std::string>> rows;
  std::string message;  // the message box text, "" for none
};

TEST_F(MainWindow, AlbumListCases) {
  const std::string gb2312Name = "\xB4\xBA\xCC\xEC";  // 春天 in GB2312
  const AlbumListCase cases[] = {
      {"no albums", albumXml("<other/>"), {}, ""},
      {"one album", albumXml(album("V1", "春天")), {{"春天", "d V1", "1", "V1"}}, ""},
      {"empty album element", albumXml("<album/>"), {{"", "", "", ""}}, ""},
      {"empty name element", albumXml("<album><name></name><id>X</id></album>"), {{"", "", "", "X"}}, ""},
      {"case differs", albumXml("<Album><name>n</name></Album>"), {}, ""},
      {"second name wins", albumXml("<album><name>a</name><name>b</name><unknown>u</unknown></album>"), {{"b", "", "", ""}}, ""},
      {"comment and instruction named album", albumXml("<!--album--><?album x?>" + album("V2", "x")), {{"x", "d V2", "1", "V2"}}, ""},
      {"cdata and entities", albumXml("<album><name><![CDATA[<a&b>]]></name><desc>x &amp; y</desc></album>"), {{"<a&b>", "x & y", "", ""}}, ""},
      {"gb2312", "<?xml version=\"1.0\" encoding=\"GB2312\"?><l><album><name>" + gb2312Name + "</name></album></l>", {{"春天", "", "", ""}}, ""},
      {"not a single text node", albumXml(album("V1", "a") + "<album><name>x<b/>y</name></album>" + album("V3", "c")), {{"a", "d V1", "1", "V1"}},
       "Element does not contain a single text node"},
  };
  for (const AlbumListCase& c : cases) {
    SCOPED_TRACE(c.name);
    server_.serve("/10001/16", c.body);
    boxes_.clear();
    pressOk("10001");
    EXPECT_EQ(rows(form_->bsSkinListView1), c.rows);
    EXPECT_EQ(boxes_, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(form_->bsSkinListView1->ItemIndex(), -1);
  }
}

// A list of 100,000 albums is read as it streams by and every album reaches the table, in
// order and with its own texts, in the component and in the window alike.
TEST_F(MainWindow, AHundredThousandAlbumsAreListedInOrder) {
  constexpr int kAlbums = 100000;
  std::string albums;
  for (int i = 0; i < kAlbums; ++i) albums += album(std::to_string(1000000 + i), "相册 " + std::to_string(i));
  server_.serve("/10001/16", albumXml(albums));
  pressOk("10001");
  ASSERT_TRUE(boxes_.empty()) << boxes_[0];
  classlib::TListItems& items = form_->bsSkinListView1->Items();
  ASSERT_EQ(items.Count(), kAlbums);
  const controls::ListView window(form_->bsSkinListView1->WindowHandle());
  ASSERT_EQ(window.count(), kAlbums);
  for (int i = 0; i < kAlbums; ++i) {
    const std::string id = std::to_string(1000000 + i);
    const std::vector<std::string> want{"相册 " + std::to_string(i), "d " + id, "1", id};
    const classlib::TListItem* item = items[i];
    ASSERT_EQ(item->Caption(), want[0]) << i;
    ASSERT_EQ(item->SubItems().Lines(), std::vector<std::string>(want.begin() + 1, want.end())) << i;
    if (i % 997 == 0 || i == kAlbums - 1) {
      for (int column = 0; column < 4; ++column) ASSERT_EQ(window.itemText(i, column), want[std::size_t(column)]) << i;
    }
  }
}

struct PhotoListCase {
  const char* name;
  std::string pics;
  std::vector<std::string> captions;  // the photo table afterwards
  int photoCount;
  bool workerStarted;
  std::string error;  // PhotoListError()
};

// A photo list is taken whole or not at all when it is not well-formed; a photo whose field
// cannot be read ends the list there, after the table was replaced, and no worker starts.
TEST_F(MainWindow, PhotoListCases) {
  server_.serve("/10001/16", albumXml(album("V1", "spring")));
  server_.serve("/a.jpg", "a", "image/jpeg");
  const std::string kNotSingle = "Element does not contain a single text node";
  const PhotoListCase cases[] = {
      {"two photos", pic("A", "/a.jpg") + pic("B", "/a.jpg"), {"A", "B"}, 2, true, ""},
      {"bad field in the second photo", pic("A", "/a.jpg") + "<pic><url>u<!--c-->v</url></pic>" + pic("C", "/a.jpg"),
       {"A"}, 1, false, kNotSingle},
      {"bad field in the first photo", "<pic><name><b/></name></pic>" + pic("B", "/a.jpg"), {}, 0, false, kNotSingle},
      {"not well-formed after good photos", pic("A", "/a.jpg") + "<pic><name>x</nam></pic>", {"previous"}, 0, false,
       "Opening and ending tag mismatch"},
  };
  pressOk("10001");
  for (const PhotoListCase& c : cases) {
    SCOPED_TRACE(c.name);
    waitForWorkers();
    // What a failed list must leave alone.
    form_->bsSkinListView2->Items().Clear();
    form_->bsSkinListView2->Items().Add()->SetCaption("previous");
    PhotoCount = 7;
    const int started = form_->WorkersStarted();
    servePhotos("10001", "V1", c.pics);
    doubleClickAlbum(0);
    std::vector<std::string> captions;
    for (const auto& row : rows(form_->bsSkinListView2)) captions.push_back(row[0]);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(PhotoCount, c.photoCount);
    EXPECT_EQ(form_->WorkersStarted() - started, c.workerStarted ? 1 : 0);
    EXPECT_EQ(form_->PhotoListError().substr(0, c.error.size()), c.error);
  }
  waitForWorkers();
}

TEST_F(MainWindow, AlbumQueryFailuresShowTheReasonAndEmptyTheTables) {
  server_.serve("/10001/16", albumXml(album("V1", "a")));
  pressOk("10001");
  ASSERT_EQ(form_->bsSkinListView1->Items().Count(), 1);

  server_.serve("/10001/16", "<?xml version=\"1.0\"?>\n<albumlist>\n  <album><name>a</nme></album>\n</albumlist>\n");
  pressOk("10001");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("\nLine: 3\n"), std::string::npos) << boxes_[0];
  EXPECT_NE(boxes_[0].find("<album><name>a</nme></album>"), std::string::npos) << boxes_[0];
  EXPECT_EQ(form_->bsSkinListView1->Items().Count(), 0);

  server_.serveStatus("/10001/16", 404);
  pressOk("10001");
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(form_->bsSkinListView1->Items().Count(), 0);
}

TEST_F(MainWindow, AccountTextGoesIntoThePathPercentEncoded) {
  server_.serve("//16", albumXml(album("E", "empty account")));
  // The server hands routes the decoded path; the request target shows what was sent.
  std::string target;
  server_.route("/a/b?/16", [&target](const httplib::Request& request, httplib::Response& response) {
    target = request.target;
    response.set_content(albumXml(album("S", "slash")), "text/xml");
  });
  pressOk("");
  EXPECT_EQ(rows(form_->bsSkinListView1).size(), 1u) << (boxes_.empty() ? "" : boxes_[0]);
  EXPECT_EQ(server_.hits("//16"), 1) << server_.hits("/16");
  pressOk("a/b?");
  ASSERT_EQ(form_->bsSkinListView1->Items().Count(), 1);
  EXPECT_EQ(form_->bsSkinListView1->Items().Item(0)->Caption(), "slash");
  EXPECT_EQ(target, "/a%2Fb%3F/16");
}

TEST_F(MainWindow, DoubleClickDownloadsTheAlbumIntoItsFolder) {
  server_.serve("/10001/16", albumXml(album("V1", "spring")));
  servePhotos("10001", "V1", pic("A", "/a.jpg") + pic("B", "/b.jpg") + pic("C", "/c.jpg") + pic("", "/d.jpg"));
  for (const char* path : {"/a.jpg", "/b.jpg", "/c.jpg", "/d.jpg"}) server_.serve(path, std::string("photo ") + path, "image/jpeg");
  pressOk("10001");
  // A person's double-click on the row.
  classlib::TListView* albums = form_->bsSkinListView1;
  const gdi::Point row = albums->ClientToScreen({150, 30});
  screen_->click(row);
  screen_->click(row);
  pump();
  ASSERT_EQ(form_->WorkersStarted(), 1);
  EXPECT_EQ(rows(form_->bsSkinListView2)[1],
            (std::vector<std::string>{"B", "about B", "以获取相片,请等待下载", server_.url("/b.jpg")}));
  EXPECT_EQ(PhotoCount, 4);
  waitForWorkers();
  EXPECT_EQ(files(), (std::vector<std::string>{"out/10001/V1/4.jpg", "out/10001/V1/A1.jpg", "out/10001/V1/B2.jpg",
                                               "out/10001/V1/C3.jpg"}));
  // The album's record names the album and lists its photos as the service sent them.
  const RecordReading record = ReadAlbumRecord((folder_ / "out/10001/V1").string());
  ASSERT_EQ(record.state, RecordReading::State::Readable) << record.problem;
  EXPECT_EQ(record.record.albumId, "V1");
  EXPECT_EQ(record.record.albumName, "spring");
  ASSERT_EQ(record.record.listed.size(), 4u);
  EXPECT_EQ(record.record.listed[1], (ListedPhoto{2, "B", "about B", server_.url("/b.jpg")}));
  EXPECT_EQ(record.record.stored.size(), 4u);
  EXPECT_EQ(labels_, (std::vector<std::string>{"一共4张照片 以下载1张照片", "一共4张照片 以下载2张照片",
                                               "一共4张照片 以下载3张照片", "一共4张照片 以下载4张照片"}));
  EXPECT_EQ(form_->bsSkinLabel2->Caption(), "一共4张照片 以下载4张照片");
  EXPECT_EQ(form_->bsSkinGauge1->Caption(), "");
  EXPECT_EQ(form_->bsSkinListView2->ItemIndex(), 3);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(AlbumDir, test_support::nativeText(folder_ / "out/10001/V1"));
  EXPECT_EQ(rows(form_->bsSkinListView2)[1][2], "下载完成");

  // Double-clicked again after the service gained a photo: the album is brought up to date,
  // the photos there already shown as done and unchanged. The label keeps its own text (it is
  // too narrow for more); the gauge beside the status bar counts new and unchanged photos.
  server_.serve("/e.jpg", "photo /e.jpg", "image/jpeg");
  servePhotos("10001", "V1", pic("A", "/a.jpg") + pic("B", "/b.jpg") + pic("C", "/c.jpg") + pic("", "/d.jpg") + pic("E", "/e.jpg"));
  labels_.clear();
  screen_->click(row);
  screen_->click(row);
  pump();
  waitForWorkers();
  EXPECT_EQ(form_->bsSkinLabel2->Caption(), "一共5张照片 以下载5张照片");
  EXPECT_EQ(form_->bsSkinGauge1->Caption(), "新1张，未变4张");
  EXPECT_EQ(rows(form_->bsSkinListView2)[1][2], "下载完成(未变)");
  EXPECT_EQ(rows(form_->bsSkinListView2)[4][2], "下载完成");
  EXPECT_EQ(server_.hits("/e.jpg"), 1);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "out/10001/V1/E5.jpg"));
}

TEST_F(MainWindow, FailingRowsShowOneMessageEachAndTheWalkGoesOn) {
  server_.serve("/10001/16", albumXml(album("V1", "spring")));
  server_.serve("/ok.jpg", "fine", "image/jpeg");
  server_.serveStatus("/gone.jpg", 404);
  server_.serveTruncated("/cut.jpg", "part", 1000);
  servePhotos("10001", "V1", pic("a", "/gone.jpg") + pic("b", "/ok.jpg") + pic("c", "/cut.jpg"));
  pressOk("10001");
  doubleClickAlbum(0);
  waitForWorkers();
  EXPECT_EQ(boxes_, (std::vector<std::string>{"下载出错拉", "下载出错拉"}));
  EXPECT_EQ(labels_.size(), 3u);
  EXPECT_EQ(files(), (std::vector<std::string>{"out/10001/V1/b2.jpg"}));
}

TEST_F(MainWindow, HostileAccountAlbumIdAndPhotoNamesStayInsideTheOutputFolder) {
  const std::string account = "../..";
  const std::string albumId = "../../up";
  server_.serve("/../../16", albumXml(album(albumId, "climb")));
  server_.serve("/p.jpg", "x", "image/jpeg");
  servePhotos(account, albumId, pic("../../../evil", "/p.jpg") + pic("a/b", "/p.jpg") + pic("..", "/p.jpg"));
  pressOk(account);
  ASSERT_EQ(form_->bsSkinListView1->Items().Count(), 1);
  doubleClickAlbum(0);
  waitForWorkers();
  // The dots that begin or end a name become '_' too: none is hidden, and Windows would drop
  // ending dots from a folder's name.
  EXPECT_EQ(files(), (std::vector<std::string>{"out/_____/___.._up/__3.jpg", "out/_____/___.._up/___.._.._evil1.jpg",
                                               "out/_____/___.._up/a_b2.jpg"}));
}

// A photo list that fails (a status, a service that is gone) is told as a failed album list
// is: the same message box for the same cause. The photo table keeps its rows, the folders are
// there, and no worker starts.
TEST_F(MainWindow, AFailedPhotoListIsToldAsAFailedAlbumListIs) {
  server_.serve("/10001/16", albumXml(album("V1", "spring") + album("V2", "broken")));
  server_.serve("/a.jpg", "a", "image/jpeg");
  test_support::RefusingPort gone;
  const struct {
    const char* name;
    std::function<void()> fail;  // makes both lists fail the same way
  } cases[] = {
      {"HTTP status 500", [&] {
         server_.serveStatus("/http_staload.cgi", 500);
         server_.serveStatus("/10001/16", 500);
       }},
      {"the service is gone", [&] { setCurrentEndpoints(resolveEndpoints(gone.url(""), {}, {})); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    setCurrentEndpoints(resolveEndpoints(server_.base(), {}, {}));
    server_.serve("/10001/16", albumXml(album("V1", "spring") + album("V2", "broken")));
    servePhotos("10001", "V1", pic("A", "/a.jpg"));
    pressOk("10001");
    doubleClickAlbum(0);
    waitForWorkers();
    ASSERT_TRUE(boxes_.empty());
    const int started = form_->WorkersStarted();
    c.fail();
    boxes_.clear();
    doubleClickAlbum(1);
    EXPECT_EQ(form_->WorkersStarted(), started);
    EXPECT_EQ(form_->bsSkinListView2->Items().Count(), 1);
    EXPECT_TRUE(fs::is_directory(folder_ / "out/10001/V2"));
    EXPECT_FALSE(form_->PhotoListError().empty());
    ASSERT_EQ(boxes_.size(), 1u);
    const std::string photoListBox = boxes_[0];
    // The album list failing the same way: the same text.
    boxes_.clear();
    pressOk("10001");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(photoListBox, boxes_[0]);
  }
  setCurrentEndpoints(resolveEndpoints(server_.base(), {}, {}));

  // Without a selected album only the account folder is made, and nothing is told.
  boxes_.clear();
  form_->bsSkinEdit1->SetTextProperty("20002");
  form_->bsSkinListView1->SetItemIndex(-1);
  form_->downs();
  EXPECT_TRUE(fs::is_directory(folder_ / "out/20002"));
  EXPECT_TRUE(fs::is_empty(folder_ / "out/20002"));
  EXPECT_EQ(PhotoCount, 0);
  EXPECT_TRUE(boxes_.empty());
}

// The output folder is made when missing, with the folders above it; an account folder that
// takes no file is told with the system's reason before anything is fetched, and no worker
// starts.
TEST_F(MainWindow, TheOutputFolderIsMadeAndProvedBeforeTheFirstPhoto) {
  server_.serve("/10001/16", albumXml(album("V1", "spring")));
  server_.serve("/a.jpg", "a", "image/jpeg");
  servePhotos("10001", "V1", pic("A", "/a.jpg"));
  pressOk("10001");
  const fs::path out = folder_ / "made" / "on" / "demand";
  const fs::path account = out / "10001";
  SetOutputFolder(out);
  // Made, then nobody may write into it.
  [[maybe_unused]] const auto readOnly = [](const fs::path& folder) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  };
  [[maybe_unused]] const std::string denied = "下载出错拉\n" + test_support::nativeText(account) + ": Permission denied";
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::string box;  // "" when the album downloads
    bool stranger;    // the double-click comes from a user who owns none of the folders
  } cases[] = {
      {"missing: made with its parents", [] {}, "", false},
#ifndef _WIN32
      {"an output folder without write permission", [&] { readOnly(out); }, denied, true},
      {"an account folder without write permission", [&] { readOnly(account); }, denied, true},
#endif
      {"a file where the account folder goes",
       [&] {
         fs::create_directories(out);
         std::ofstream(account) << "in the way";
       },
       "下载出错拉\n" + test_support::nativeText(account) + ": Not a directory", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_ / "made");
    c.prepare();
    boxes_.clear();
    const int started = form_->WorkersStarted();
    const int listed = server_.hits("/http_staload.cgi");
    if (c.stranger) {
      [[maybe_unused]] const test_support::NotTheOwner stranger;
      doubleClickAlbum(0);
    } else {
      doubleClickAlbum(0);
    }
    waitForWorkers();
    if (c.box.empty()) {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(form_->WorkersStarted(), started + 1);
      EXPECT_TRUE(fs::is_regular_file(account / "V1/A1.jpg"));
    } else {
      EXPECT_EQ(boxes_, std::vector<std::string>{c.box});
      EXPECT_EQ(form_->WorkersStarted(), started);
      EXPECT_EQ(server_.hits("/http_staload.cgi"), listed);
      EXPECT_EQ(form_->PhotoListError(), c.box.substr(c.box.find('\n') + 1));
    }
    if (fs::is_directory(out)) fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);
    if (fs::is_directory(account)) fs::permissions(account, fs::perms::owner_all, fs::perm_options::add);
  }
}

TEST_F(MainWindow, EmptyPhotoListStartsAWorkerThatEndsAtOnce) {
  server_.serve("/10001/16", albumXml(album("V1", "empty")));
  servePhotos("10001", "V1", "");
  pressOk("10001");
  doubleClickAlbum(0);
  waitForWorkers();
  EXPECT_EQ(form_->WorkersStarted(), 1);
  EXPECT_TRUE(labels_.empty());
  EXPECT_TRUE(files().empty());
}

TEST_F(MainWindow, ASecondDoubleClickSupersedesTheRunningWorker) {
  server_.serve("/10001/16", albumXml(album("V1", "slow") + album("V2", "fast")));
  server_.serveDelayed("/slow.jpg", "slow", std::chrono::milliseconds(300));
  server_.serve("/fast.jpg", "fast", "image/jpeg");
  server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
    const bool slow = request.params.count("10001/V1") > 0;
    std::string pics;
    for (int i = 0; i < 3; ++i) pics += pic(slow ? "s" : "f", slow ? "/slow.jpg" : "/fast.jpg");
    response.set_content("<photolist>" + pics + "</photolist>", "text/xml");
  });
  pressOk("10001");
  doubleClickAlbum(0);
  waitForRequest("/slow.jpg");
  doubleClickAlbum(1);
  waitForWorkers();
  EXPECT_EQ(form_->WorkersStarted(), 2);
  // The first worker's download under way finishes into its own album folder; it does nothing
  // after that. The second album is downloaded whole and owns the label.
  EXPECT_EQ(files(), (std::vector<std::string>{"out/10001/V1/s1.jpg", "out/10001/V2/f1.jpg", "out/10001/V2/f2.jpg",
                                               "out/10001/V2/f3.jpg"}));
  EXPECT_EQ(labels_, (std::vector<std::string>{"一共3张照片 以下载1张照片", "一共3张照片 以下载2张照片",
                                               "一共3张照片 以下载3张照片"}));
  EXPECT_EQ(form_->bsSkinListView2->ItemIndex(), 2);
}

// A person clicks a photo row, tabs into the photo table and presses End, Home and the arrow
// keys while an album of many photos downloads: the walk keeps its own place. Every photo is
// stored once under its own row's name, and the label counts every row once.
TEST_F(MainWindow, TouchingThePhotoTableDuringADownloadChangesNothingInTheWalk) {
  constexpr int kPhotos = 150;
  serveAlbumWithAHeldPhoto(kPhotos, 40);
  pressOk("10001");
  doubleClickAlbum(0);
  // The walk stands at the held row, 39 photos done and 111 to come: what the person does
  // happens in the middle of it.
  waitForLabel(39);
  skin::TbsSkinListView* photos = form_->bsSkinListView2;
  const controls::ListView table(photos->WindowHandle());
  // A click on the row shown at that place of the table.
  const auto clickShownRow = [&](int place) {
    const int row = table.topIndex() + place;
    const gdi::Rect rect = table.itemRect(row);
    screen_->click(photos->ClientToScreen({rect.left + 30, (rect.top + rect.bottom) / 2}));
    pump();
    return row;
  };
  const int clicked = clickShownRow(3);
  EXPECT_EQ(photos->ItemIndex(), clicked);
  screen_->click(form_->bsSkinEdit1->ClientToScreen({5, 5}));
  for (int i = 0; i < 3; ++i) screen_->pressKey(user::VK_TAB);
  pump();
  EXPECT_EQ(desktop_->focus(), photos->WindowHandle());
  for (const user::UINT key : {user::VK_END, user::VK_HOME, user::VK_DOWN, user::VK_DOWN}) {
    screen_->pressKey(key);
    pump();
  }
  clickShownRow(0);
  releaseHeldPhoto();
  waitForWorkers();

  std::vector<std::string> want;
  for (int i = 1; i <= kPhotos; ++i) want.push_back("out/10001/V1/c" + std::to_string(i) + "_" + std::to_string(i) + ".jpg");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(files(), want);
  for (int i = 1; i <= kPhotos; i += 37) {
    std::ifstream in(folder_ / "out/10001/V1" / ("c" + std::to_string(i) + "_" + std::to_string(i) + ".jpg"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "photo " + std::to_string(i));
    EXPECT_EQ(server_.hits("/p" + std::to_string(i) + ".jpg"), 1) << i;
  }
  ASSERT_EQ(labels_.size(), std::size_t(kPhotos));
  for (int k = 1; k <= kPhotos; ++k) EXPECT_EQ(labels_[std::size_t(k - 1)], ProgressText(kPhotos, k));
  EXPECT_EQ(form_->bsSkinLabel2->Caption(), ProgressText(kPhotos, kPhotos));
  EXPECT_EQ(photos->ItemIndex(), kPhotos - 1);
  EXPECT_TRUE(boxes_.empty());
}

// The photo table has no scroll bar: the wheel over it scrolls it, wherever the focus is.
TEST_F(MainWindow, ThePhotoTableScrollsWithTheWheel) {
  skin::TbsSkinListView* photos = form_->bsSkinListView2;
  for (int i = 0; i < 100; ++i) photos->Items().Add()->SetCaption("p" + std::to_string(i));
  pump();
  const controls::ListView table(photos->WindowHandle());
  const gdi::Point over = photos->ClientToScreen({200, 100});
  for (classlib::TWinControl* focus : {static_cast<classlib::TWinControl*>(form_->bsSkinEdit1),
                                       static_cast<classlib::TWinControl*>(photos)}) {
    SCOPED_TRACE(focus->Name());
    table.ensureVisible(0);
    focus->SetFocus();
    pump();
    screen_->wheel(over, -120);
    pump();
    EXPECT_EQ(table.topIndex(), 3);
    screen_->wheel(over, -240);
    pump();
    EXPECT_EQ(table.topIndex(), 9);
    screen_->wheel(over, 120);
    pump();
    EXPECT_EQ(table.topIndex(), 6);
  }
}

// While a download runs the photo table keeps the row being downloaded in view, until the
// person scrolls elsewhere; setting ItemIndex alone still does not scroll.
TEST_F(MainWindow, ThePhotoTableFollowsTheDownloadUntilThePersonScrollsAway) {
  constexpr int kPhotos = 150;
  serveAlbumWithAHeldPhoto(kPhotos, 60);
  pressOk("10001");
  doubleClickAlbum(0);
  skin::TbsSkinListView* photos = form_->bsSkinListView2;
  const controls::ListView table(photos->WindowHandle());
  // The walk stands at row 59 (the held photo's), the rows before it done.
  waitForLabel(59);
  pump();
  EXPECT_EQ(photos->ItemIndex(), 59);
  EXPECT_LE(table.topIndex(), 59);
  EXPECT_GT(table.topIndex() + table.countPerPage(), 59);
  // A look at the window in the middle of the download (ALBUMORA_SCREENSHOT_DOWNLOAD names the
  // PNG file).
  if (const char* path = std::getenv("ALBUMORA_SCREENSHOT_DOWNLOAD")) {
    gdi::writePngFile(desktop_->captureWindow(form_->WindowHandle()), path);
  }
  const gdi::Point over = photos->ClientToScreen({200, 100});
  screen_->wheel(over, 120 * 30);
  pump();
  EXPECT_EQ(table.topIndex(), 0);
  releaseHeldPhoto();
  waitForWorkers();
  EXPECT_EQ(labels_.size(), std::size_t(kPhotos));
  EXPECT_EQ(photos->ItemIndex(), kPhotos - 1);
  EXPECT_EQ(table.topIndex(), 0);
  photos->SetItemIndex(100);
  pump();
  EXPECT_EQ(table.topIndex(), 0);
}

// A double-click that brings no new photo list (on no album, or on an album whose list fails)
// leaves the running download alone: its folder, its count and its label stay its own.
TEST_F(MainWindow, ADoubleClickWithoutANewPhotoListLeavesTheRunningWorkerAlone) {
  server_.serve("/10001/16", albumXml(album("V1", "slow") + album("V2", "broken")));
  server_.serveDelayed("/slow.jpg", "slow", std::chrono::milliseconds(200));
  server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
    if (request.params.count("10001/V2") > 0) {
      response.status = 500;
      return;
    }
    response.set_content("<photolist>" + pic("s", "/slow.jpg") + pic("s", "/slow.jpg") + pic("s", "/slow.jpg") +
                             "</photolist>",
                         "text/xml");
  });
  pressOk("10001");
  doubleClickAlbum(0);
  waitForRequest("/slow.jpg");
  doubleClickAlbum(1);
  form_->bsSkinListView1->SetItemIndex(-1);
  form_->bsSkinListView1DblClick(form_->bsSkinListView1);
  waitForWorkers();
  EXPECT_EQ(form_->WorkersStarted(), 1);
  EXPECT_EQ(files(), (std::vector<std::string>{"out/10001/V1/s1.jpg", "out/10001/V1/s2.jpg", "out/10001/V1/s3.jpg"}));
  EXPECT_EQ(labels_, (std::vector<std::string>{"一共3张照片 以下载1张照片", "一共3张照片 以下载2张照片",
                                               "一共3张照片 以下载3张照片"}));
  EXPECT_EQ(AlbumDir, test_support::nativeText(folder_ / "out/10001/V1"));
  EXPECT_EQ(PhotoCount, 3);
  EXPECT_TRUE(fs::is_directory(folder_ / "out/10001/V2"));
}

TEST_F(MainWindow, OkDuringADownloadStopsTheWorker) {
  server_.serve("/10001/16", albumXml(album("V1", "slow")));
  server_.serveDelayed("/slow.jpg", "slow", std::chrono::milliseconds(200));
  servePhotos("10001", "V1", pic("s", "/slow.jpg") + pic("s", "/slow.jpg"));
  pressOk("10001");
  doubleClickAlbum(0);
  waitForRequest("/slow.jpg");
  pressOk("10001");
  waitForWorkers();
  EXPECT_EQ(form_->bsSkinListView2->Items().Count(), 0);
  EXPECT_TRUE(labels_.empty());
  EXPECT_EQ(files(), (std::vector<std::string>{"out/10001/V1/s1.jpg"}));
}

// Closing the program while a photo stalls does not wait for the transfer's time-out.
TEST_F(MainWindow, ClosingDuringAStalledDownloadEndsTheWorkerAtOnce) {
  server_.serve("/10001/16", albumXml(album("V1", "stalled")));
  server_.serveStalled("/stall.jpg", "partial", std::chrono::seconds(25));
  servePhotos("10001", "V1", pic("s", "/stall.jpg"));
  pressOk("10001");
  doubleClickAlbum(0);
  waitForRequest("/stall.jpg");
  const auto closing = std::chrono::steady_clock::now();
  application_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(10));
  EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace app
