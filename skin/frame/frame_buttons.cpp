// Button objects: pressed and disabled images, pressing and releasing, and the standard caption
// buttons with their commands, restore images and the default look of the unskinned frame.
#include "skin/data/glyphs.h"
#include "skin/data/plain_look.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"

namespace skin {

using classlib::mbLeft;

// ---- plain buttons ---------------------------------------------------------------------------

TbsSkinButtonObject::TbsSkinButtonObject(TbsSkinFrame& frame, const TbsDataSkinButton* record)
    : TbsActiveSkinObject(frame, record) {
  // A null record leaves the pressed and disabled rectangles at their defaults; the record-less
  // standard buttons pass null here.
  if (record == nullptr) return;
  DownRect = record->downrect;
  DisableSkinRect = record->disableskinrsect;
}

bool TbsSkinButtonObject::CanMorph() const {
  // A popup button that is held down does not blend.
  return TbsActiveSkinObject::CanMorph() && !(PopupItems != nullptr && IsDown);
}

// Order of choice: the disabled image if the skin has one, then the pressed image only while down
// and hovered, else the active object's own drawing.
void TbsSkinButtonObject::DrawButton(gdi::DeviceContext& dc, bool update) {
  if (!IsEnabled && !IsEmptyRect(DisableSkinRect)) {
    DrawImage(dc, StatePicture(), DisableSkinRect);
  } else if (IsDown && !IsEmptyRect(DownRect) && IsHovered) {
    DrawImage(dc, StatePicture(), DownRect);
  } else {
    TbsActiveSkinObject::Draw(dc, update);
  }
}

void TbsSkinButtonObject::Draw(gdi::DeviceContext& dc, bool update) { DrawButton(dc, update); }

void TbsSkinButtonObject::MouseEnter() {
  IsHovered = true;
  IsActive = true;
  if (!IsEmptyRect(DownRect) && IsDown) {
    // Back onto a button still held down: the pressed image at once.
    if (Morphing) MorphFactor = 1;
    Internals().DrawObjectOf(*this);
  } else if (!IsEmptyRect(ActiveSkinRect)) {
    StartMorph();
  }
  FireEnter();
}

void TbsSkinButtonObject::MouseLeave() {
  IsHovered = false;
  IsActive = false;
  // A popup button that is down is not redrawn or blended back when the pointer leaves.
  if (!(PopupItems != nullptr && IsDown)) {
    Internals().DrawObjectOf(*this);
    StartMorph();
  }
  FireLeave();
}

void TbsSkinButtonObject::MouseDown(int x, int y, classlib::TMouseButton button) {
  if (!IsEnabled) return;
  // Pressing sets the button down and calls TrackMenu even when PopupItems is null, leaving that
  // case to TrackObjectMenu.
  if (button == mbLeft && !IsDown) {
    SetDown(true);
    TrackMenu();
  }
  TbsActiveSkinObject::MouseDown(x, y, button);
}

void TbsSkinButtonObject::MouseUp(int x, int y, classlib::TMouseButton button) {
  if (!IsEnabled) return;
  // A popup button is not released here, so it stays down after the mouse button goes up; only
  // buttons without a popup come back up.
  if (button == mbLeft && PopupItems == nullptr && IsDown) SetDown(false);
  TbsActiveSkinObject::MouseUp(x, y, button);
}

void TbsSkinButtonObject::SetDown(bool value) {
  IsDown = value;
  // For an active button that morphs, MorphFactor 1 makes the redraw show the new state fully. A
  // release then starts a new blend.
  if (Morphing && IsActive) MorphFactor = 1;
  Internals().DrawObjectOf(*this);
  if (Morphing && !IsDown) StartMorph();
}

void TbsSkinButtonObject::TrackMenu() { Internals().TrackObjectMenu(*this, PopupItems, PopupUpward); }

// ---- standard caption buttons ----------------------------------------------------------------

TbsSkinStdButtonObject::TbsSkinStdButtonObject(TbsSkinFrame& frame, const TbsDataSkinStdButton* record)
    : TbsSkinButtonObject(frame, record) {
  // A null record keeps the command and the restore rectangles at their defaults.
  if (record == nullptr) return;
  ButtonCommand = record->command;
  RestoreRect = record->restorerect;
  RestoreActiveRect = record->restoreactiverect;
  RestoreDownRect = record->restoredownrect;
  RestoreInActiveRect = record->restoreinactiverect;
}

// Builds a button with no skin record. SkinDrawn false makes Draw use the default look, and every
// rectangle starts as the 1x1 rectangle at the origin.
TbsSkinStdButtonObject::TbsSkinStdButtonObject(TbsSkinFrame& frame, std::string name, TbsSkinCommand command)
    : TbsSkinButtonObject(frame, nullptr) {
  IDName = std::move(name);
  ButtonCommand = command;
  SkinRectInAPicture = true;
  SkinDrawn = false;
  SkinRect = ActiveSkinRect = InActiveSkinRect = DownRect = DisableSkinRect = ObjectRect = gdi::Rect{0, 0, 1, 1};
  RestoreRect = RestoreActiveRect = RestoreDownRect = RestoreInActiveRect = gdi::Rect{0, 0, 1, 1};
}

// The restore images apply when the window is already in the state the button sets: maximized for
// maximize, minimized for minimize, rolled up for roll-up.
bool TbsSkinStdButtonObject::RestoreState() const {
  switch (ButtonCommand) {
    case cmMaximize: return OwnerFrame.FrameState() == TbsFrameState::Maximized;
    case cmMinimize: return OwnerFrame.FrameState() == TbsFrameState::Minimized;
    case cmRollUp: return OwnerFrame.RolledUp();
    default: return false;
  }
}

bool TbsSkinStdButtonObject::ShowsIcon() const {
  return ButtonCommand == cmSysMenu && IsEnabled && OwnerFrame.ShowIcon() && Internals().HasSmallIcon();
}

bool TbsSkinStdButtonObject::CanMorph() const {
  // The system menu button never blends while the frame shows its icon, whether or not the button
  // is enabled or an icon exists.
  if (ButtonCommand == cmSysMenu && OwnerFrame.ShowIcon()) return false;
  return TbsSkinButtonObject::CanMorph();
}

void TbsSkinStdButtonObject::Draw(gdi::DeviceContext& dc, bool update) {
  if (!SkinDrawn) {
    DrawDefaultLook(dc);
    return;
  }
  if (ShowsIcon()) {
    // The button's own look (pressed while down), the form's icon over it; no blending.
    MorphFactor = 0;
    DrawButton(dc, update);
    Internals().DrawSmallIcon(dc, ObjectRect);
    return;
  }
  const bool active = OwnerFrame.IsFormActive();
  // Uses the plain button images when the button is disabled, when the form is inactive and the
  // skin has an inactive image, when the window is not in the restore state, or when the skin has
  // no restore image.
  if (!IsEnabled || (!active && !IsEmptyRect(InActiveSkinRect)) || !RestoreState() || IsEmptyRect(RestoreRect)) {
    DrawButton(dc, update);
    return;
  }
  const gdi::Bitmap* state = StatePicture();
  // Restore images in order: the inactive one, the pressed one while down and hovered, a blend of
  // restore and restore-active while morphing, the active one, then the plain restore image.
  if (!active && !IsEmptyRect(RestoreInActiveRect)) {
    DrawImage(dc, state, RestoreInActiveRect);
  } else if (IsDown && IsHovered && !IsEmptyRect(RestoreDownRect)) {
    DrawImage(dc, state, RestoreDownRect);
  } else if (Morphing && Blending()) {
    DrawBlend(dc, state, RestoreRect, RestoreActiveRect);
  } else if (IsActive && !IsEmptyRect(RestoreActiveRect)) {
    DrawImage(dc, state, RestoreActiveRect);
  } else {
    DrawImage(dc, state, RestoreRect);
  }
}

void TbsSkinStdButtonObject::DrawDefaultLook(gdi::DeviceContext& dc) {
  const int w = ObjectRect.width(), h = ObjectRect.height();
  // An empty object draws nothing. The look is drawn into a bitmap the size of the object and
  // copied onto dc in one step.
  if (w < 1 || h < 1) return;
  gdi::Bitmap look(w, h, 0);
  gdi::DeviceContext ldc(look);
  const gdi::Rect whole{0, 0, w, h};
  const bool pressed = IsDown && IsHovered;
  if (pressed) {
    plain::DrawPressed(ldc, whole, plain::kPressedCaptionFill);
  } else if (IsHovered) {
    plain::DrawHot(ldc, whole);
  } else {
    plain::FillFace(ldc, whole);  // no frame around a caption button at rest
  }
  // Pressed glyphs sit one pixel right and down. For a 20x18 button, x and y are both 5 at rest
  // and both 6 when pressed.
  const int x = pressed ? w / 2 - 4 : w / 2 - 5;
  const int y = pressed ? h / 2 - 3 : h / 2 - 4;
  const gdi::Color colour = IsEnabled ? plain::TextColor() : plain::DisabledTextColor();
  const TbsFrameState state = OwnerFrame.FrameState();
  switch (ButtonCommand) {
    case cmClose: DrawCloseGlyph(ldc, x, y, colour); break;
    case cmMaximize:
      (state == TbsFrameState::Maximized ? DrawRestoreGlyph : DrawMaximizeGlyph)(ldc, x, y, colour);
      break;
    case cmMinimize:
      (state == TbsFrameState::Minimized ? DrawRestoreGlyph : DrawMinimizeGlyph)(ldc, x, y, colour);
      break;
    case cmSysMenu:
      if (ShowsIcon()) {
        Internals().DrawSmallIcon(ldc, whole);
      } else {
        DrawSysMenuGlyph(ldc, x, y, colour);
      }
      break;
    case cmRollUp: (OwnerFrame.RolledUp() ? DrawRollDownGlyph : DrawRollUpGlyph)(ldc, x, y, colour); break;
    case cmMinimizeToTray: DrawTrayGlyph(ldc, x, y, colour); break;
    default: break;
  }
  dc.bitBlt(ObjectRect.left, ObjectRect.top, w, h, look, 0, 0);
}

// Unlike the plain button, this does not call the base MouseDown. Only the system menu button
// opens a menu, filling it with the system menu items on each press.
void TbsSkinStdButtonObject::MouseDown(int, int, classlib::TMouseButton button) {
  if (!IsEnabled || button != mbLeft || IsDown) return;
  SetDown(true);
  if (ButtonCommand == cmSysMenu) {
    PopupItems = Internals().Commands().SystemMenuItems();
    TrackMenu();
  }
}

void TbsSkinStdButtonObject::MouseUp(int x, int y, classlib::TMouseButton button) {
  // The command runs only if the pointer is still over the button when the left button is
  // released, because MouseLeave clears IsActive.
  const bool carryOut = IsActive && button == mbLeft;
  if (ButtonCommand == cmClose) {
    TbsSkinButtonObject::MouseUp(x, y, button);
    // Closing may free the frame and this object: nothing may follow it.
    if (carryOut) Internals().Commands().Close();
    return;
  }
  // Other commands run before the release, so the button is still down while the command executes.
  if (carryOut) DoCommand();
  TbsSkinButtonObject::MouseUp(x, y, button);
}

void TbsSkinStdButtonObject::DblClick() {
  // Double-clicking the system menu button closes the window.
  if (ButtonCommand == cmSysMenu) Internals().Commands().Close();
}

// Both a click's release and the accessible press action come through here.
void TbsSkinStdButtonObject::DoCommand() { Internals().RunCommand(ButtonCommand); }

}  // namespace skin
