/*
 * Renders the program's main window in a chosen skin on a headless display whose time is a virtual
 * clock, then saves the window as a PNG. RenderMainWindow builds the desktop, application and main
 * form, and loads the skin through SkinFileOption. It fills the album table from demo account
 * 10001, sizes and shows the form, and lets Settle advance the clock so timed effects reach their
 * end before the shot. For an inactive render, OtherWindow takes the activation and the window
 * settles again. The window's region, or its whole bounds when it has none, marks which pixels
 * stay opaque in the file.
 */
#include "tools/skintool/skin_render.h"

#include <memory>
#include <ostream>

#include "app/app_classes.h"
#include "app/demo_catalog.h"
#include "app/main_form.h"
#include "app/skin_file_option.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/gdi/png_codec.h"
#include "platform/system/utf8_path.h"
#include "platform/user/desktop.h"
#include "platform/user/dpi.h"
#include "platform/user/styles.h"

namespace skintool {

namespace {

// Long enough for every morph, fade and blend the frame and controls start to end.
constexpr int kSettleMilliseconds = 2000;

// Pumps messages once, then advances the virtual clock in 50 ms steps and pumps after each one, 40
// steps in all (2000 / 50), so timers due within kSettleMilliseconds fire before the capture.
void Settle(user::VirtualClock& clock) {
  classlib::Application->ProcessMessages();
  for (int t = 0; t < kSettleMilliseconds; t += 50) {
    clock.advance(50);
    classlib::Application->ProcessMessages();
  }
}

// A plain window elsewhere on the screen that takes the activation from the main window.
user::HWND OtherWindow(user::Desktop& desktop) {
  constexpr const char* kClass = "SkinRenderOtherWindow";
  // The class is registered only the first time, so a later call reuses it.
  if (!desktop.isClassRegistered(kClass)) {
    user::WindowClass windowClass;
    windowClass.name = kClass;
    desktop.registerClass(windowClass);
  }
  // A visible 20x20 popup at the screen's corner; activating it is what leaves the main form
  // inactive.
  const user::HWND other =
      desktop.createWindow(0, kClass, "", user::WS_POPUP | user::WS_VISIBLE, 0, 0, 20, 20);
  desktop.setActiveWindow(other);
  return other;
}

}  // namespace

int RenderMainWindow(const RenderRequest& request, std::ostream& err) {
  auto clock = std::make_shared<user::VirtualClock>(0);
  const int dpi = request.dpi;
  // The screen is 1600 by 1200 at 1x, scaled to the requested dpi. The raw pointer is kept for the
  // capture because ownership moves into the desktop options below.
  auto headless = std::make_unique<display::HeadlessDisplay>(
      display::HeadlessOptions{{user::ScaleLength(1600, dpi), user::ScaleLength(1200, dpi)}, {}});
  display::HeadlessDisplay* screen = headless.get();
  user::DesktopOptions options;
  options.clock = clock;
  options.display = std::move(headless);
  user::Desktop desktop(std::move(options));
  desktop.setDpi(dpi);
  app::RegisterAppClasses();
  classlib::ComponentPtr<classlib::TApplication> application =
      classlib::MakeComponent<classlib::TApplication>(nullptr);
  classlib::Application->Initialize();
  classlib::Application->CreateForm(app::Form1);
  app::TForm1& form = *app::Form1;

  app::SkinFileOption skin(form, request.skin, nullptr);
  // A skin that fails to load ends the render with exit code 1 and the loader's error on err; no
  // PNG is written.
  if (!skin.Load()) {
    err << "skintool: " << skin.LastError() << "\n";
    return 1;
  }

  // What the window shows after the demo account's albums were listed.
  form.bsSkinEdit1->SetTextProperty("10001");
  // Only account 10001 is listed, the same account typed into the edit box; each album becomes a
  // row whose photo count is given as text.
  for (const app::DemoAccount& account : app::builtInDemoCatalog()) {
    if (account.account != "10001") continue;
    for (const app::DemoAlbum& album : account.albums) {
      form.AddAlbumRow({album.name, album.desc, std::to_string(album.photos.size()), album.id});
    }
  }
  form.bsSkinListView1->SetItemIndex(0);
  // Sizes asked for are at 1x, like the layout's.
  const std::optional<int> width = request.width ? std::optional(user::ScaleLength(*request.width, dpi)) : std::nullopt;
  const std::optional<int> height =
      request.height ? std::optional(user::ScaleLength(*request.height, dpi)) : std::nullopt;
  form.SetBounds(40, 40, width.value_or(form.Width()), height.value_or(form.Height()));
  form.Show();
  Settle(*clock);
  if (request.inactive) {
    OtherWindow(desktop);
    Settle(*clock);
  }

  const user::HWND hwnd = form.WindowHandle();
  const gdi::Bitmap picture = screen->windowShot(hwnd);
  const std::optional<gdi::Region> region = desktop.windowRgn(hwnd);
  // With no window region, every pixel of the shot counts as opaque.
  const gdi::Region opaque = region ? *region : gdi::Region(picture.bounds());
  // The frame enlarges a window smaller than its minimum: the picture is larger than asked.
  auto tellRaised = [&err, dpi](const char* option, std::optional<int> asked, int made) {
    // Reports only when a size was asked and the captured picture exceeds that size scaled; an
    // equal or smaller picture says nothing. Away from the default dpi, the raised size is in
    // device pixels while the asked size is at 1x, hence the added unit.
    if (!asked || made <= user::ScaleLength(*asked, dpi)) return;
    err << "skintool: " << option << " " << *asked << " is below the frame's minimum: raised to " << made;
    if (dpi != user::kDefaultDpi) err << " device pixels";
    err << "\n";
  };
  tellRaised("--width", request.width, picture.width());
  tellRaised("--height", request.height, picture.height());
  // A failed write is reported with the path as UTF-8 and gives exit code 1 instead of an uncaught
  // exception.
  try {
    gdi::writePngFile(picture, request.output, &opaque);
  } catch (const std::exception& e) {
    err << "skintool: cannot write " << sys::utf8FromPath(request.output) << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace skintool
