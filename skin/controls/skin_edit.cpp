// TbsSkinCustomEdit and TbsSkinEdit: the edit box's frame, background and colours from the
// skin's edit record.
#include <algorithm>

#include "platform/classlib/canvas.h"
#include "platform/classlib/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/edit_control.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window_dc.h"
#include "skin/controls/skin_edit.h"
#include "skin/data/plain_look.h"
#include "skin/data/skin_fonts.h"

namespace skin {

using classlib::TMessage;
using namespace user;

namespace {
// Gives a font the edit box's starting look: Arial, 14 high, black, no style; the constructor
// applies it to both DefaultFont and the live Font.
void SetDefaultEditFont(classlib::TFont& font) {
  font.SetName("Arial");
  font.SetHeight(14);
  font.SetColor(classlib::clBlack);
  font.SetStyle({});
}

}  // namespace

// The properties a stored layout may set on the edit box, on top of TbsCustomEdit's; each goes
// through the same getter and setter the code itself uses.
const classlib::ClassInfo& TbsSkinCustomEdit::ClassType() {
  using C = TbsSkinCustomEdit;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinCustomEdit", TbsCustomEdit::ClassType())
          .Reference<TbsSkinData>("SkinData", &C::SkinData, &C::SetSkinData)
          .String("SkinDataName", &C::SkinDataName, &C::SetSkinDataName)
          .Object("DefaultFont", [](C& c) -> classlib::TFont& { return c.DefaultFont(); })
          .Length("DefaultWidth", &C::DefaultWidth, &C::SetDefaultWidth)
          .Length("DefaultHeight", &C::DefaultHeight, &C::SetDefaultHeight)
          .Boolean("UseSkinFont", &C::UseSkinFont, &C::SetUseSkinFont)
          .Boolean("ButtonMode", &C::ButtonMode, &C::SetButtonMode)
          .Event("OnButtonClick", &C::OnButtonClick)
          .Build();
  return info;
}

const classlib::ClassInfo& TbsSkinEdit::ClassType() {
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<TbsSkinEdit>("TbsSkinEdit", TbsSkinCustomEdit::ClassType()).Creatable().Build();
  return info;
}

TbsSkinCustomEdit::TbsSkinCustomEdit(classlib::TComponent* owner) : TbsCustomEdit(owner) {
  // With transparent text the box draws its own background under the native control's text (see
  // PaintClient).
  SetEditTransparent(true);
  SetDefaultEditFont(defaultFont_);
  SetDefaultEditFont(Font());
  // While unskinned (skinIndex_ -1), any change of DefaultFont is copied straight into the live
  // Font; a skinned box keeps the font ApplySkin gave it until the next ApplySkin.
  defaultFont_.OnChange = [this](classlib::TObject*) {
    if (skinIndex_ == -1) Font().Assign(defaultFont_);
  };
  // Starts 20 high; with no skin data SetBounds finds no record, and the unskinned path with
  // UseSkinFont keeps the requested height as it is.
  SetBounds(Left(), Top(), Width(), 20);
}

TbsSkinCustomEdit::~TbsSkinCustomEdit() { defaultFont_.OnChange = nullptr; }

void TbsSkinCustomEdit::SetSkinData(TbsSkinData* value) {
  // Moves the free notification from the old skin data to the new one; assigning the same value
  // again skips this but still applies the skin below.
  if (skinData_ != value) {
    if (skinData_ != nullptr) RemoveFreeNotification(skinData_);
    skinData_ = value;
    if (value != nullptr) FreeNotification(value);
  }
  // Applies at once only with a loaded skin and outside design; a null value leaves the current
  // look until the next ApplySkin.
  if (value != nullptr && !value->SkinEmpty && !IsDesigning()) ApplySkin();
}

void TbsSkinCustomEdit::SetDefaultWidth(int value) {
  defaultWidth_ = value;
  // Only an unskinned box takes a positive default width; 0 means no default, and a skinned box
  // keeps its size.
  if (skinIndex_ == -1 && value > 0) SetWidth(value);
}

void TbsSkinCustomEdit::SetDefaultHeight(int value) {
  defaultHeight_ = value;
  // Sets the height only when unskinned, positive and with UseSkinFont; in every other case, a
  // skinned box included, the height is fitted to the font instead.
  if (skinIndex_ == -1 && value > 0 && useSkinFont_) SetHeight(value);
  else FitHeightToFont();
}

void TbsSkinCustomEdit::SetButtonMode(bool value) {
  if (buttonMode_ == value) return;
  buttonMode_ = value;
  // At design time outside loading the record name follows the mode; the window is recreated in
  // either case so its frame is measured again.
  if (IsDesigning() && !IsLoading()) SetSkinDataName(value ? "buttonedit" : "edit");
  RecreateWnd();
}

const TbsDataSkinEditControl* TbsSkinCustomEdit::Record() const {
  // Null for -1, an index past SkinControls, no skin data, or a record that is not an edit record.
  if (skinIndex_ < 0 || skinData_ == nullptr || std::size_t(skinIndex_) >= skinData_->SkinControls.size()) return nullptr;
  return dynamic_cast<const TbsDataSkinEditControl*>(skinData_->SkinControls[std::size_t(skinIndex_)].get());
}

void TbsSkinCustomEdit::LookupSkinRecord() {
  // The lookup by the stored name runs only with loaded skin data.
  skinIndex_ = skinData_ != nullptr && !skinData_->SkinEmpty ? skinData_->FindSkinControl(skinDataName_) : -1;
  const TbsDataSkinEditControl* r = Record();
  if (r == nullptr) {
    skinIndex_ = -1;  // a foreign record gives the unskinned look
    skinPicture_ = nullptr;
    return;
  }
  // The skin data's active picture for the record's picture index; the box does not own it.
  skinPicture_ = skinData_->ActivePicture(r->pictureindex);
}

EditGeometryInput TbsSkinCustomEdit::GeometryInput(int width, int height) const {
  EditGeometryInput in;
  in.useSkinFont = useSkinFont_;
  in.buttonMode = buttonMode_;
  in.width = width;
  in.height = height;
  if (const TbsDataSkinEditControl* r = Record()) {
    in.skinned = true;
    in.skinRect = r->skinrect;
    in.skinClientRect = r->clientrect;
    in.buttonRect = r->buttonrect;
    // The width of the skin right of its right-top corner point: a skinrect 100 wide with
    // righttoppoint.x 90 gives 10.
    in.rightPartWidth = WidthOfRect(r->skinrect) - r->righttoppoint.x;
  }
  return in;
}

// SetBounds, ApplySkin, CreateWindowHandleDone and FrameImage call this before drawing, so rects_
// follows the current size and record.
void TbsSkinCustomEdit::CalcEditRects() { rects_ = skin::CalcEditRects(GeometryInput(Width(), Height())); }

// The colour is set first so the frame and client repaints use it.
void TbsSkinCustomEdit::ActiveChanged() {
  UpdateFontColour();
  RedrawFrame();
  Invalidate();
}

void TbsSkinCustomEdit::MouseEntered() { ActiveChanged(); }

// Leaving the window also clears the button's hot and pressed state before the look is redrawn.
void TbsSkinCustomEdit::MouseLeft() {
  SetButtonHot(false);
  ActiveChanged();
}

gdi::Color TbsSkinCustomEdit::TextColour() const { return TbsCustomEdit::TextColour(); }

// Skinned: the record's colour for the current state; unskinned: DefaultFont's colour when
// enabled, the platform's gray text colour when disabled.
void TbsSkinCustomEdit::UpdateFontColour() {
  const TbsDataSkinEditControl* r = Record();
  classlib::TColor colour;
  if (r != nullptr) {
    colour = classlib::TColor(EditTextColor(*r, State()));
  } else {
    colour = Enabled() ? defaultFont_.Color() : classlib::TColor(plain::GrayTextColor());
  }
  Font().SetColor(colour);
}

// Text height plus what the record's frame adds around its client rectangle, or plus 4 unskinned:
// text 16, skinrect 24 high, clientrect 14 high gives 26.
int TbsSkinCustomEdit::FontBasedHeight() const {
  const int text = gdi::Font(const_cast<TbsSkinCustomEdit*>(this)->Font().LogicalFont()).metrics().height;
  const TbsDataSkinEditControl* r = Record();
  return r == nullptr ? text + 4 : text + HeightOfRect(r->skinrect) - HeightOfRect(r->clientrect);
}

void TbsSkinCustomEdit::FitHeightToFont() { SetHeight(FontBasedHeight()); }

// Order matters: lookup, font, character set, frame recalculation, colour, height fit, rects, then
// the repaint of frame and client.
void TbsSkinCustomEdit::ApplySkin() {
  LookupSkinRecord();
  const TbsDataSkinEditControl* r = Record();
  if (r == nullptr) {
    // No usable edit record: the unskinned defaults, where a DefaultWidth or DefaultHeight of 0
    // keeps the current size.
    Font().Assign(defaultFont_);
    if (defaultWidth_ > 0) SetWidth(defaultWidth_);
    if (defaultHeight_ > 0) SetHeight(defaultHeight_);
  } else if (useSkinFont_) {
    Font().SetName(r->fontname);
    Font().SetStyle(ClassFontStyles(r->fontstyle));
    Font().SetHeight(r->fontheight);
    // With the skin's font the box takes the full height of the record's picture rectangle.
    SetHeight(HeightOfRect(r->skinrect));
  } else {
    Font().Assign(defaultFont_);
  }
  // SkinCharset chooses the character set, with DefaultFont's as its fallback.
  Font().SetCharset(SkinCharset(skinData_, defaultFont_.Charset()));
  // SWP_FRAMECHANGED makes the window recompute its non-client area through WM_NCCALCSIZE for the
  // new record.
  if (WindowHandle())
    Desktop::current().setWindowPos(WindowHandle(), HWND{}, 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  UpdateFontColour();
  // Without the skin's font the height follows the font, not the record.
  if (!useSkinFont_) FitHeightToFont();
  CalcEditRects();
  RedrawFrame();
  Invalidate();
}

void TbsSkinCustomEdit::SetBounds(int left, int top, int width, int height) {
  // The lookup runs first so the height rule below uses the current record.
  LookupSkinRecord();
  // Only a real size change is adjusted, and not for an unskinned box with UseSkinFont, which
  // keeps any requested height; EditBoundsHeight picks the height from the geometry and the font
  // height.
  if ((width != Width() || height != Height()) && !(skinIndex_ == -1 && useSkinFont_))
    height = EditBoundsHeight(GeometryInput(width, height), height, FontBasedHeight());
  TbsCustomEdit::SetBounds(left, top, width, height);
  CalcEditRects();
  // Before the window exists there is nothing to repaint.
  if (WindowHandle()) {
    Invalidate();
    RedrawFrame();
  }
}

void TbsSkinCustomEdit::FontChanged() {
  TbsCustomEdit::FontChanged();
  // Without the skin's font any font change refits the height, except while a layout is loading at
  // design time.
  if (!useSkinFont_ && !(IsDesigning() && IsLoading())) {
    FitHeightToFont();
  }
}

void TbsSkinCustomEdit::CreateParams(classlib::TCreateParams& params) {
  TbsCustomEdit::CreateParams(params);
  // The skinned frame takes the place of the native client edge and border: WM_NCCALCSIZE sizes
  // the non-client area and PaintFrame draws it.
  params.ExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT);
  params.Style &= ~WS_BORDER;
}

void TbsSkinCustomEdit::CreateWindowHandleDone() {
  TbsCustomEdit::CreateWindowHandleDone();
  // Left margin 2 and right margin 0 inside the edit area; WndProc sets them again after each
  // WM_SETFONT.
  controls::Edit(WindowHandle()).setMargins(2, 0);
  // The window was made before the box took its procedure over: size the frame again.
  Desktop::current().setWindowPos(WindowHandle(), HWND{}, 0, 0, 0, 0,
                                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  CalcEditRects();
}

// Invalidates the whole window with erasing, so PaintClient draws background and text again.
void TbsSkinCustomEdit::TextChangedLook() {
  if (!WindowHandle()) return;
  Desktop& d = Desktop::current();
  d.redrawWindow(WindowHandle(), nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// ---- painting ------------------------------------------------------------------------------

void TbsSkinCustomEdit::RedrawFrame() {
  // Without a window there is no frame to draw.
  if (WindowHandle()) PaintFrame();
}

LookState TbsSkinCustomEdit::State() const {
  // hasFocus_ is kept by WndProc from the focus messages, not asked of the platform.
  return {.hot = MouseInControl(), .focused = hasFocus_, .disabled = !Enabled()};
}

EditButtonLook TbsSkinCustomEdit::ButtonLook() const {
  if (!buttonMode_) return {};
  // Pressed only while also hot, so dragging off the button shows it released.
  return {rects_.buttonRect, {.hot = buttonHot_, .pressed = buttonHot_ && buttonDown_, .disabled = !Enabled()}};
}

// Looks the record up and recomputes the rects first so the image matches the current size; the
// skinned frame needs both an edit record and its picture.
gdi::Bitmap TbsSkinCustomEdit::FrameImage() {
  LookupSkinRecord();
  CalcEditRects();
  gdi::Bitmap image(Width(), Height());
  gdi::DeviceContext dc(image);
  const Rect rect{0, 0, Width(), Height()};
  if (Record() != nullptr && skinPicture_ != nullptr) {
    DrawEditFrameLook(dc, *Record(), *skinPicture_, rect, State(), ButtonLook(), useSkinFont_);
  } else {
    DrawEditFrameLook(dc, rect, State(), ButtonLook());
  }
  return image;
}

// Clipping out the edit area lets the full-window image reach only the frame and button, not the
// native control's text.
void TbsSkinCustomEdit::PaintFrame() {
  const gdi::Bitmap image = FrameImage();
  WindowDC dc = Desktop::current().getWindowDC(WindowHandle());
  if (!dc) return;
  dc->excludeClipRect(rects_.editArea);
  dc->bitBlt(0, 0, image.width(), image.height(), image, 0, 0);
}

void TbsSkinCustomEdit::DrawBackground(gdi::DeviceContext& dc) const {
  // The bitmap starts at the client origin, so the area is the edit area's size placed at 0,0.
  const Rect area{0, 0, rects_.editArea.width(), rects_.editArea.height()};
  const TbsDataSkinEditControl* r = Record();
  if (r == nullptr || skinPicture_ == nullptr) {
    DrawEditBackgroundLook(dc, area, State());
  } else {
    DrawEditBackgroundLook(dc, *r, *skinPicture_, area, State(), useSkinFont_);
  }
}

// Background and text go through one bitmap of at least 1 by 1: the native control paints its text
// into the bitmap's context, then the whole is copied to the window once.
void TbsSkinCustomEdit::PaintClient() {
  PaintDC paint(Desktop::current(), WindowHandle());
  if (!paint) return;
  const Rect client = Desktop::current().clientRect(WindowHandle());
  gdi::Bitmap bitmap(std::max(1, client.width()), std::max(1, client.height()));
  gdi::DeviceContext dc(bitmap);
  DrawBackground(dc);
  // The native control draws its text (and selection) over the background.
  TMessage text{WM_PAINT, toWParam(&dc), 0, 0};
  DefaultHandler(text);
  paint->bitBlt(0, 0, bitmap.width(), bitmap.height(), bitmap, 0, 0);
}

// ---- messages ------------------------------------------------------------------------------

void TbsSkinCustomEdit::SetButtonHot(bool hot) {
  // Going cold also clears the pressed state, so the button is drawn released.
  if (buttonHot_ == hot) return;
  buttonHot_ = hot;
  if (!hot) buttonDown_ = false;
  RedrawFrame();
  Invalidate();
}

void TbsSkinCustomEdit::WndProc(TMessage& message) {
  Desktop& d = Desktop::current();
  switch (message.Msg) {
    // The window rectangle (the first rectangle of NCCALCSIZE_PARAMS when WParam is set, else a
    // plain rectangle) becomes the client area the geometry gives for that size, offset to the
    // window's position.
    case WM_NCCALCSIZE: {
      LookupSkinRecord();
      Rect* r = message.WParam ? &fromLParam<NCCALCSIZE_PARAMS>(message.LParam)->rgrc[0] : fromLParam<Rect>(message.LParam);
      if (r != nullptr) {
        const Rect inside = EditClientArea(GeometryInput(r->width(), r->height()));
        *r = inside.offsetBy(r->left, r->top);
      }
      message.Result = 0;
      return;
    }
    // The frame is drawn by PaintFrame alone; the default non-client painting is skipped.
    case WM_NCPAINT:
      PaintFrame();
      message.Result = 0;
      return;
    case WM_ERASEBKGND: message.Result = 1; return;  // the background is painted with the text
    case WM_PAINT:
      // Only a WM_PAINT without a context in WParam is handled here; one carrying a context goes
      // on to the base.
      if (message.WParam == 0) {
        PaintClient();
        message.Result = 0;
        return;
      }
      break;
    case WM_NCHITTEST:
      // In button mode outside design the button answers kButtonHit and the rest of the frame
      // kFrameHit, so the mouse messages that follow come as non-client messages with those codes;
      // a point in the edit area falls through to the base's hit test.
      if (buttonMode_ && !IsDesigning()) {
        const POINT p = d.screenToWindow(WindowHandle(), pointFromLParam(message.LParam));
        if (rects_.buttonRect.contains(p)) message.Result = kButtonHit;
        else if (!rects_.editArea.contains(p)) message.Result = kFrameHit;
        else break;
        return;
      }
      break;
    case WM_NCMOUSEMOVE:
      // Hovering the button ends here; any other non-client move cools the button and goes on to
      // the base.
      if (buttonMode_ && message.WParam == WPARAM(kButtonHit)) {
        SetButtonHot(true);
        return;
      }
      SetButtonHot(false);
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // A press or double press on the button is kept from the base and only marks it down.
      if (buttonMode_ && message.WParam == WPARAM(kButtonHit)) {
        buttonDown_ = true;
        RedrawFrame();
        return;
      }
      break;
    case WM_NCLBUTTONUP:
      // Release on the button: draw it up, take the focus if needed, then run OnButtonClick.
      if (buttonMode_ && message.WParam == WPARAM(kButtonHit)) {
        buttonDown_ = false;
        RedrawFrame();
        if (!Focused()) SetFocus();
        if (OnButtonClick) OnButtonClick(this);
        return;
      }
      break;
    // A move over the edit area means the pointer is off the button.
    case WM_MOUSEMOVE: SetButtonHot(false); break;
    default: break;
  }
  // hasFocus_ changes before the base runs, so the ActiveChanged that follows draws the new state.
  if (message.Msg == WM_SETFOCUS) hasFocus_ = true;
  if (message.Msg == WM_KILLFOCUS) hasFocus_ = false;  // the platform still reports the focus here
  TbsCustomEdit::WndProc(message);
  // After the base: the frame is redrawn on size, margins restored after a font change, the look
  // renewed after focus changes, the colour after enabling or disabling.
  switch (message.Msg) {
    case WM_SIZE: RedrawFrame(); break;
    case WM_SETFONT: controls::Edit(WindowHandle()).setMargins(2, 0); break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ActiveChanged(); break;
    case classlib::CM_ENABLEDCHANGED: UpdateFontColour(); break;
    default: break;
  }
}

}  // namespace skin
