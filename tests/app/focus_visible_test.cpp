// The keyboard focus is always visible: tabbing through the main window (account box, OK, the
// album table, the photo table), the control that has the focus looks different from how it
// looks without it, and in a table the focused row is marked, in the stored skin, in the dark
// skin and in the plain look (no skin, classic and high-contrast colours).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_classes.h"
#include "app/main_form.h"
#include "app/skin_file_option.h"
#include "platform/classlib/application.h"
#include "platform/controls/list_view.h"
#include "platform/display/headless_display.h"
#include "platform/gdi/png_codec.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/desktop.h"
#include "platform/user/system_values.h"

namespace app {
namespace {

enum class Look { StoredSkin, DarkSkin, Plain, PlainHighContrast };

const char* NameOf(Look look) {
  switch (look) {
    case Look::StoredSkin: return "stored skin";
    case Look::DarkSkin: return "dark skin";
    case Look::Plain: return "plain";
    case Look::PlainHighContrast: return "plain, high contrast";
  }
  return "";
}

class FocusVisible : public ::testing::TestWithParam<Look> {
 protected:
  FocusVisible() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1280, 1024}, {}});
    screen_ = headless.get();
    user::DesktopOptions options;
    options.display = std::move(headless);
    options.clock = clock_;
    desktop_ = std::make_unique<user::Desktop>(std::move(options));
    RegisterAppClasses();
    application_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    classlib::Application->CreateForm(Form1);
    form_ = Form1;
    switch (GetParam()) {
      case Look::StoredSkin: break;
      case Look::DarkSkin:
        skin_ = std::make_unique<SkinFileOption>(*form_, ALBUMORA_DARK_SKIN_FILE, nullptr);
        EXPECT_TRUE(skin_->Load()) << skin_->LastError();
        break;
      case Look::PlainHighContrast: gdi::setColorScheme(gdi::ColorScheme::HighContrast); [[fallthrough]];
      case Look::Plain: form_->bsSkinData1->SetSkinWorn(false); break;
    }
    for (const char* name : {"一", "二", "三"}) form_->AddAlbumRow(geturl{name, "d", "1", name});
    for (const char* name : {"甲", "乙"}) {
      classlib::TListItem* row = form_->bsSkinListView2->Items().Add();
      row->SetCaption(name);
      row->SubItems().SetLines({"d", "以获取相片,请等待下载", "http://x/"});
    }
    form_->Show();
    pump();
  }
  ~FocusVisible() override {
    skin_.reset();
    application_.reset();
    desktop_.reset();
    gdi::setColorScheme(gdi::ColorScheme::Classic);
  }

  // Messages handled; the clock stands still: the focus shows at once, not after a step of an
  // animation (a skinned button's blend into its hot look).
  void pump() { classlib::Application->ProcessMessages(); }
  gdi::Bitmap shot(classlib::TWinControl* control) { return desktop_->captureWindow(control->WindowHandle()); }
  // Pixels that differ between two shots of one control, inside area (all of it when empty).
  static int Differences(const gdi::Bitmap& a, const gdi::Bitmap& b, gdi::Rect area = {}) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    if (area.isEmpty()) area = a.bounds();
    area = area.intersection(a.bounds());
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) count += a.colorAt(x, y) != b.colorAt(x, y);
    return count;
  }
  void writeShot(const std::string& what) {
    if (const char* folder = std::getenv("ALBUMORA_SCREENSHOT_DIR")) {
      std::string name = std::string(NameOf(GetParam())) + "-" + what + ".png";
      for (char& c : name) if (c == ' ' || c == ',') c = '_';
      gdi::writePngFile(desktop_->captureWindow(form_->WindowHandle()), std::string(folder) + "/" + name);
    }
  }

  std::shared_ptr<user::VirtualClock> clock_ = std::make_shared<user::VirtualClock>();
  display::HeadlessDisplay* screen_ = nullptr;
  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> application_;
  std::unique_ptr<SkinFileOption> skin_;
  TForm1* form_ = nullptr;
};

// Tab goes round the four stops and back to the account box. Each control looks different
// with the focus than without it; in a table, the row the arrow keys moved to (focused and
// selected) looks different while the table has the focus than once the focus has gone on,
// when the row is still selected.
TEST_P(FocusVisible, TabShowsWhereTheFocusIs) {
  classlib::TWinControl* const stops[] = {form_->bsSkinEdit1, form_->bsSkinButton1, form_->bsSkinListView1,
                                          form_->bsSkinListView2};
  const char* names[] = {"account box", "OK", "album table", "photo table"};
  constexpr int kStops = 4;
  form_->bsSkinEdit1->SetFocus();
  pump();
  // shots[k][c]: control c while stop k % 4 has the focus (k = 4: back at the account box).
  std::vector<std::vector<gdi::Bitmap>> shots;
  for (int k = 0; k <= kStops; ++k) {
    if (k > 0) {
      screen_->pressKey(user::VK_TAB);
      pump();
    }
    classlib::TWinControl* focused = stops[k % kStops];
    ASSERT_TRUE(focused->Focused()) << names[k % kStops];
    if (k == 2 || k == 3) {
      // Into the table's rows: the first row takes the focus and the selection.
      screen_->pressKey(user::VK_DOWN);
      pump();
      ASSERT_EQ(controls::ListView(focused->WindowHandle()).focusedIndex(), 0) << names[k];
    }
    writeShot(std::to_string(k) + "-" + names[k % kStops]);
    std::vector<gdi::Bitmap> row;
    for (classlib::TWinControl* control : stops) row.push_back(shot(control));
    shots.push_back(std::move(row));
  }
  for (int c = 0; c < kStops; ++c) {
    SCOPED_TRACE(names[c]);
    const int other = c == 0 ? 1 : 0;
    EXPECT_GT(Differences(shots[c][c], shots[other][c]), 8) << "looks the same with and without the focus";
    if (c >= 2) {
      const gdi::Rect row = controls::ListView(stops[c]->WindowHandle()).itemRect(0);
      ASSERT_TRUE(stops[c]->Focused() == false && !row.isEmpty());
      EXPECT_GT(Differences(shots[c][c], shots[c + 1][c], row), 8) << "the focused row is not marked";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, FocusVisible,
                         ::testing::Values(Look::StoredSkin, Look::DarkSkin, Look::Plain, Look::PlainHighContrast),
                         [](const auto& param) {
                           std::string name = NameOf(param.param);
                           std::erase_if(name, [](char c) { return c == ' ' || c == ','; });
                           return name;
                         });

}  // namespace
}  // namespace app
