/*
 * Shows one text in a top-most popup window below the pointer. ActivateHint stores the text,
 * creates the window on first use, and either shows the hint at once or starts the show timer. The
 * window procedure routes messages to WindowMessage, which calls ShowNow or HideHint when a timer
 * fires and paints with Render. ShowNow and Render each rebuild the look through LookFor from the
 * current text and skin data, so the window's size and the painted image match while those stay
 * the same. hiddenAt_ carries the time of the last HideHint over to the next ActivateHint.
 */
#include "skin/frame/skin_hint.h"

#include <algorithm>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/canvas.h"
#include "platform/classlib/class_builder.h"
#include "platform/gdi/dc.h"
#include "platform/user/desktop.h"
#include "platform/user/window_dc.h"
#include "skin/data/mask_region.h"
#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_fonts.h"

namespace skin {

using namespace user;

namespace {

constexpr const char* kWindowClass = "TbsSkinHintWindow";
// Both timers are set on the hint's own window; WindowMessage tells them apart by the id in
// wParam.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kHideTimer = 2;
// Blank pixels between the text and the client rectangle's edges.
constexpr int kTextMargin = 2;
// A hint hidden this recently shows the next object's text at once.
constexpr Millis kReshowWithin = 100;
// How far below the pointer's hot spot the hint stands (the height of an arrow pointer).
constexpr int kBelowPointer = 20;

// The class is registered only once, so every hint shares it. Each window finds its own object
// through the pointer stored in GWLP_USERDATA.
void RegisterWindowClass(Desktop& d) {
  if (d.isClassRegistered(kWindowClass)) return;
  WindowClass windowClass;
  windowClass.name = kWindowClass;
  windowClass.proc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Until EnsureWindow stores the pointer, and after the destructor clears it, the user data is
    // 0, so messages go to the default procedure.
    auto* self = reinterpret_cast<TbsSkinHint*>(Desktop::current().windowLong(h, GWLP_USERDATA));
    return self != nullptr ? self->WindowMessage(h, m, w, l) : Desktop::current().defWindowProc(h, m, w, l);
  };
  d.registerClass(windowClass);
}

}  // namespace

// What a hint looks like for one text: its size, the skin's picture and record when it has
// them, the font and the text's place.
struct TbsSkinHint::Look {
  int width = 0;
  int height = 0;
  // Set only when the skin has a non-empty hint picture. LookFor fills record, picture, mask and
  // geometry together, and the other methods test record alone to choose the skinned path.
  const TbsDataSkinHintWindow* record = nullptr;
  const gdi::Bitmap* picture = nullptr;
  // May be null or empty; ShowNow then gives the window no region.
  const gdi::Bitmap* mask = nullptr;
  SkinGeometry geometry;
  gdi::FontSpec font;
  gdi::Color textColor = 0;
  // In the hint window's own coordinates.
  gdi::Rect textRect;
};

const classlib::ClassInfo& TbsSkinHint::ClassType() {
  using C = TbsSkinHint;
  // Set through the class info, HintPause is raised to at least 0 and HintHidePause to at least 1.
  // Assigning the public fields directly skips these limits.
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinHint", classlib::TComponent::ClassType())
          .Reference<TbsSkinData>("SkinData", &C::SkinData, &C::SetSkinData)
          .Object("DefaultFont", &C::DefaultFont)
          .Integer("HintPause", [](const C& c) { return c.HintPause; }, [](C& c, int v) { c.HintPause = std::max(0, v); })
          .Integer("HintHidePause", [](const C& c) { return c.HintHidePause; },
                   [](C& c, int v) { c.HintHidePause = std::max(1, v); })
          .Creatable()
          .Build();
  return info;
}

TbsSkinHint::TbsSkinHint(classlib::TComponent* owner) : classlib::TComponent(owner) {
  defaultFont_.SetName("Arial");
  defaultFont_.SetHeight(14);
  defaultFont_.SetColor(classlib::clInfoText);
}

TbsSkinHint::~TbsSkinHint() {
  Desktop* d = Desktop::currentOrNull();
  // The user data is cleared before the window is destroyed, so messages sent while it is torn
  // down reach the default procedure and not this object.
  if (d == nullptr || !handle_ || !d->isWindow(handle_)) return;
  d->setWindowLong(handle_, GWLP_USERDATA, 0);
  d->destroyWindow(handle_);
}

void TbsSkinHint::SetSkinData(TbsSkinData* data) {
  if (skinData_ == data) return;
  // With free notification, Notification clears skinData_ when the data is freed, so LookFor never
  // reads a freed object.
  if (skinData_ != nullptr) skinData_->RemoveFreeNotification(this);
  skinData_ = data;
  if (data != nullptr) data->FreeNotification(this);
}

void TbsSkinHint::Notification(classlib::TComponent* component, classlib::TOperation operation) {
  classlib::TComponent::Notification(component, operation);
  if (operation == classlib::opRemove && component == skinData_) skinData_ = nullptr;
}

bool TbsSkinHint::Showing() const {
  Desktop* d = Desktop::currentOrNull();
  return d != nullptr && handle_ && d->isWindow(handle_) && d->isWindowVisible(handle_);
}

void TbsSkinHint::EnsureWindow() {
  Desktop& d = Desktop::current();
  // A handle whose window has gone is replaced by a new window.
  if (handle_ && d.isWindow(handle_)) return;
  RegisterWindowClass(d);
  // A top-most popup that never takes activation and lets the mouse through to what is under it.
  handle_ = d.createWindow(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT, kWindowClass, "",
                           WS_POPUP, 0, 0, 1, 1);
  d.setWindowLong(handle_, GWLP_USERDATA, reinterpret_cast<std::intptr_t>(this));
}

void TbsSkinHint::ActivateHint(const std::string& text) {
  // The text is stored first, so a show or paint from a timer always draws the latest text.
  text_ = text;
  EnsureWindow();
  Desktop& d = Desktop::current();
  // The pointer went straight on from an object whose hint was showing: no new pause.
  if (Showing() || (hiddenAt_ && d.clock().now() - *hiddenAt_ <= kReshowWithin)) {
    ShowNow();
    return;
  }
  d.setTimer(handle_, kShowTimer, UINT(HintPause));
}

void TbsSkinHint::HideHint() {
  Desktop* d = Desktop::currentOrNull();
  // Cleared first, so a call that hides nothing leaves no reshow window open.
  hiddenAt_.reset();
  if (d == nullptr || !handle_ || !d->isWindow(handle_)) return;
  d->killTimer(handle_, kShowTimer);
  d->killTimer(handle_, kHideTimer);
  if (!d->isWindowVisible(handle_)) return;
  d->showWindow(handle_, SW_HIDE);
  hiddenAt_ = d->clock().now();
  classlib::RaiseAccessibleEvent(classlib::AccEvent::Hidden, *this);
}

TbsSkinHint::Look TbsSkinHint::LookFor(const std::string& text) const {
  Look look;
  look.font = defaultFont_.LogicalFont();
  look.textColor = classlib::ColorToRGB(defaultFont_.Color());
  // The plain look, with the default font and colour, is used when there is no skin data, the skin
  // is empty, or the hint picture is missing or empty.
  if (skinData_ != nullptr && !skinData_->SkinEmpty) {
    const TbsDataSkinHintWindow& r = skinData_->HintWindowData;
    const gdi::Bitmap* picture = skinData_->ActivePicture(r.windowpictureindex);
    if (picture != nullptr && !picture->empty()) {
      look.record = &r;
      look.picture = picture;
      look.mask = skinData_->ActivePicture(r.maskpictureindex);
      look.geometry = SkinGeometry{gdi::Rect{0, 0, picture->width(), picture->height()},
                                   r.lefttoppoint,
                                   r.righttoppoint,
                                   r.leftbottompoint,
                                   r.rightbottompoint,
                                   r.clientrect};
      look.font = WithSkinFont(look.font, r.fontname, r.fontheight, r.fontstyle);
      look.textColor = r.fontcolor;
    }
  }
  // The skin's charset applies to both looks.
  look.font.charset = SkinCharset(skinData_, look.font.charset);

  // A 1×1 bitmap only gives a context to measure the text in.
  gdi::Bitmap scratch(1, 1);
  gdi::DeviceContext dc(scratch);
  dc.setFont(gdi::Font(look.font));
  gdi::Rect measured{0, 0, 0, 0};
  dc.drawText(text, measured, gdi::DT_CALCRECT | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  // For example, text measured at 60×14 gives 64×18 with the margins.
  const int textWidth = measured.width() + 2 * kTextMargin;
  const int textHeight = measured.height() + 2 * kTextMargin;
  if (look.record != nullptr) {
    // The picture's frame around a client rectangle that holds the text; never smaller than
    // the picture's corners and edge ends.
    const SkinGeometry& g = look.geometry;
    const int frameWidth = g.sr.width() - g.cl.width();
    const int frameHeight = g.sr.height() - g.cl.height();
    // For example, a 40×30 picture with client rect {5,5,35,25} has a 10-pixel frame each way, so
    // a 64×18 text gives 74×28. With lt.x = 8 and rt.x = 32 the floor is 8 + 8 + 1 = 17.
    look.width = std::max(textWidth + frameWidth, g.lt.x + (g.sr.width() - g.rt.x) + 1);
    look.height = std::max(textHeight + frameHeight, g.lt.y + (g.sr.height() - g.lb.y) + 1);
    look.textRect = TargetGeometryFor(g, look.width, look.height).cl;
  } else {
    // The plain look adds one pixel of frame on each side, and the text sits inside it.
    look.width = textWidth + 2;
    look.height = textHeight + 2;
    look.textRect = {1, 1, look.width - 1, look.height - 1};
  }
  return look;
}

gdi::Bitmap TbsSkinHint::Render(const std::string& text) const {
  // Computed again here rather than stored, so it matches ShowNow only while text and skin data
  // are the same.
  const Look look = LookFor(text);
  gdi::Bitmap image;
  if (look.record != nullptr) {
    const TbsDataSkinHintWindow& r = *look.record;
    BuildSkinImage(look.geometry, *look.picture, TargetGeometryFor(look.geometry, look.width, look.height), image,
                   StretchFlags{r.leftstretch, r.rightstretch, r.topstretch, r.bottomstretch}, true);
  } else {
    image.reset(look.width, look.height);
    gdi::DeviceContext unskinned(image);
    unskinned.fillRect({0, 0, look.width, look.height}, plain::InfoColor());
    unskinned.frameRect({0, 0, look.width, look.height}, plain::InfoTextColor());
  }
  gdi::DeviceContext dc(image);
  dc.setFont(gdi::Font(look.font));
  dc.setTextColor(look.textColor);
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  // A copy, because drawText takes the rectangle by reference.
  gdi::Rect textRect = look.textRect;
  dc.drawText(text, textRect, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  return image;
}

void TbsSkinHint::ShowNow() {
  Desktop& d = Desktop::current();
  const Look look = LookFor(text_);
  // Below the pointer, or above it when the work area ends; never across the work area's sides.
  const RECT area = d.workArea();
  const POINT pointer = d.cursorPos();
  // The max keeps the clamp range valid when the hint is wider than the work area. For example,
  // with an area of 0..1920, a width of 200 and the pointer at 1850, x is 1720.
  int x = std::clamp(pointer.x, area.left, std::max(area.left, area.right - look.width));
  int y = pointer.y + kBelowPointer;
  // For example, with the pointer at 1070, a work-area bottom of 1080 and a height of 28, 1090 +
  // 28 overflows, so y is 1070 − 28 − 2 = 1040.
  if (y + look.height > area.bottom) y = std::max(area.top, pointer.y - look.height - 2);
  // The window is sized first, so the region below is built for the same size and set before the
  // window shows.
  d.setWindowPos(handle_, HWND_TOPMOST, x, y, look.width, look.height, SWP_NOACTIVATE);
  std::optional<gdi::Region> region;
  if (look.mask != nullptr && !look.mask->empty()) {
    region = BuildSkinRegion(look.geometry, TargetGeometryFor(look.geometry, look.width, look.height), *look.mask);
  }
  // An empty optional leaves the window rectangular.
  d.setWindowRgn(handle_, region, false);
  d.setWindowPos(handle_, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  // Repaints at once, so an already visible hint shows its new text.
  d.invalidateRect(handle_, nullptr, false);
  d.updateWindow(handle_);
  // Restarted on every show, so the hide pause counts from the latest text.
  d.setTimer(handle_, kHideTimer, UINT(HintHidePause));
  classlib::RaiseAccessibleEvent(classlib::AccEvent::Shown, *this);
}

LRESULT TbsSkinHint::WindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Desktop& d = Desktop::current();
  switch (msg) {
    case WM_TIMER:
      // Killing the timer on its first tick makes both timers one-shot.
      d.killTimer(hwnd, wParam);
      if (wParam == kShowTimer) ShowNow();
      if (wParam == kHideTimer) {
        HideHint();
        // HideHint has just set hiddenAt_; clearing it keeps a timed-out hide from counting as a
        // recent one.
        hiddenAt_.reset();  // gone by its time: the next object waits for the pause again
      }
      return 0;
    // Mouse input passes through the hint to the window under it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    // Nothing is erased, because the paint covers the client area with the rendered image.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PaintDC paint(d, hwnd);
      if (!paint) return 0;
      const gdi::Bitmap image = Render(text_);
      paint->bitBlt(0, 0, image.width(), image.height(), image, 0, 0);
      return 0;
    }
    default: return d.defWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace skin
