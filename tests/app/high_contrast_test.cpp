// High contrast: the desktop program on the headless display, with --high-contrast or with the
// system's setting (a stand-in for the system's query) turned on and off while it runs, as the
// Windows display passes the system's setting-change message on. Without a skin, the window's
// pixels are in the system's high-contrast colours; turned off, the skin comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/front_ends.h"
#include "app/main_form.h"
#include "platform/classlib/application.h"
#include "platform/gdi/png_codec.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/desktop.h"
#include "platform/user/system_values.h"
#include "tests/support/scoped_environment.h"

namespace app {
namespace {

// The desktop program on the headless display, ended after its first paint; inside runs with the
// main window shown and painted.
void RunOnHeadlessDisplay(int dpi, bool highContrast, std::function<bool()> query,
                          const std::function<void(user::Desktop&)>& inside) {
  test_support::ScopedEnvironment environment;
  environment.set("ALBUMORA_DISPLAY", "headless");
  environment.set("ALBUMORA_EXIT_AFTER_FIRST_PAINT", "1");
  const int code = RunDesktopProgram(
      [&] {
        user::Desktop& desktop = user::Desktop::current();
        Form1->Show();
        classlib::Application->ProcessMessages();
        inside(desktop);
      },
      std::nullopt, nullptr, {}, dpi, highContrast, std::move(query));
  EXPECT_EQ(code, 0);
}

// What a look at the main window finds.
struct Look {
  bool skinned = false;     // the frame and the controls wear the skin
  gdi::Color face = 0;      // the group box's background, inside its frame
  gdi::Color table = 0;     // the album table's empty area
  gdi::Color accountText = 0;  // the account box's field, where its text is not
  int textPixels = 0;       // pixels of the window-text colour in the account box
};

Look LookAtMainWindow(user::Desktop& desktop) {
  Look look;
  look.skinned = Form1->bsSkinFrame1->Skinned() && !Form1->bsSkinData1->SkinEmpty && Form1->bsSkinButton1->SkinIndex() >= 0;
  const gdi::Bitmap group = desktop.captureWindow(Form1->bsSkinGroupBox1->WindowHandle());
  // Left of the account's label, below the caption band: the box's own face (its middle is the
  // album table's, drawn in the window colour).
  const int scale100 = desktop.dpi() * 100 / 96;
  look.face = group.colorAt(4 * scale100 / 100, 35 * scale100 / 100);
  const gdi::Bitmap table = desktop.captureWindow(Form1->bsSkinListView1->WindowHandle());
  look.table = table.colorAt(table.width() / 2, table.height() - 6);
  // The account's text unselected, so that it is drawn in the text colour.
  Form1->bsSkinEdit1->SetSel(0, 0);
  classlib::Application->ProcessMessages();
  const gdi::Bitmap account = desktop.captureWindow(Form1->bsSkinEdit1->WindowHandle());
  look.accountText = account.colorAt(account.width() - 6, account.height() / 2);
  for (int y = 0; y < account.height(); ++y) {
    for (int x = 0; x < account.width(); ++x) {
      if (account.colorAt(x, y) == gdi::highContrastColor(gdi::COLOR_WINDOWTEXT)) ++look.textPixels;
    }
  }
  if (const char* path = std::getenv("ALBUMORA_SCREENSHOT")) {
    gdi::writePngFile(desktop.captureWindow(Form1->WindowHandle()),
                      std::string(path) + "-" + std::to_string(desktop.dpi()) + ".png");
  }
  return look;
}

void ExpectHighContrast(const Look& look) {
  EXPECT_FALSE(look.skinned);
  EXPECT_EQ(look.face, gdi::highContrastColor(gdi::COLOR_BTNFACE));
  EXPECT_EQ(look.table, gdi::highContrastColor(gdi::COLOR_WINDOW));
  EXPECT_EQ(look.accountText, gdi::highContrastColor(gdi::COLOR_WINDOW));
  // The account's digits are drawn in the window-text colour on it.
  EXPECT_GT(look.textPixels, 10);
}

TEST(HighContrast, TheFlagTakesTheSkinOffAndDrawsInSystemColoursAtEveryScale) {
  for (const int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    RunOnHeadlessDisplay(dpi, true, [] { return false; }, [](user::Desktop& desktop) {
      EXPECT_EQ(gdi::colorScheme(), gdi::ColorScheme::HighContrast);
      ExpectHighContrast(LookAtMainWindow(desktop));
    });
    // The scheme ends with the program.
    EXPECT_EQ(gdi::colorScheme(), gdi::ColorScheme::Classic);
  }
}

TEST(HighContrast, TheSystemsSettingIsFollowedWhileTheProgramRuns) {
  bool systemAsks = false;
  RunOnHeadlessDisplay(96, false, [&] { return systemAsks; }, [&](user::Desktop& desktop) {
    const Look skinnedAtStart = LookAtMainWindow(desktop);
    ASSERT_TRUE(skinnedAtStart.skinned);
    EXPECT_NE(skinnedAtStart.face, gdi::highContrastColor(gdi::COLOR_BTNFACE));
    const int clientWidth = Form1->ClientWidth(), clientHeight = Form1->ClientHeight();
    const auto settingChanged = [&](user::UINT setting) {
      desktop.postMessage(Form1->WindowHandle(), user::WM_SETTINGCHANGE, setting, 0);
      classlib::Application->ProcessMessages();
    };

    systemAsks = true;
    settingChanged(user::SPI_SETDRAGFULLWINDOWS);  // another setting: nothing to do with the look
    EXPECT_TRUE(LookAtMainWindow(desktop).skinned);
    settingChanged(user::SPI_SETHIGHCONTRAST);
    ExpectHighContrast(LookAtMainWindow(desktop));
    // The layout is kept: the controls sit in the same client area.
    EXPECT_EQ(Form1->ClientWidth(), clientWidth);
    EXPECT_EQ(Form1->ClientHeight(), clientHeight);

    systemAsks = false;
    settingChanged(user::SPI_SETHIGHCONTRAST);
    const Look skinnedAgain = LookAtMainWindow(desktop);
    EXPECT_TRUE(skinnedAgain.skinned);
    EXPECT_EQ(skinnedAgain.face, skinnedAtStart.face);
    EXPECT_EQ(skinnedAgain.table, skinnedAtStart.table);
    EXPECT_EQ(gdi::colorScheme(), gdi::ColorScheme::Classic);
  });
}

}  // namespace
}  // namespace app
