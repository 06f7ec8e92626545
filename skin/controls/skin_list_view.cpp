/*
 * Implements a list view that takes its colours and font from a list view skin record. It
 * suppresses the native frame and scroll bars and hands scrolling to optional external skin scroll
 * bars. ApplySkin resolves the record by name, sets colour, font and row colours, and sends the
 * row colours to the window whenever it has a handle. CheckScrollBars reads the native scroll info
 * after paints, size changes, keys, clicks, the wheel and the end of a scroll, then shows, hides
 * and ranges the bars per view style. Moving a bar scrolls the list back through VScrollBarChange
 * or HScrollBarChange. updatingScrollBars_ and scrollingFromBar_ stop these two paths from
 * re-entering each other.
 */
#include "skin/controls/skin_list_view.h"

#include <cstdlib>

#include "platform/classlib/class_builder.h"
#include "platform/controls/list_view.h"
#include "platform/user/api.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "skin/controls/skin_scroll_bar.h"
#include "skin/data/skin_control_records.h"
#include "skin/data/skin_fonts.h"

namespace skin {

namespace cc = controls;
using classlib::TMessage;

namespace {
// A record's font styles as the class library's font takes them.
classlib::TFontStyles FontStylesOf(TFontStyles styles) {
  classlib::TFontStyles out;
  if (styles.Contains(fsBold)) out.Include(classlib::fsBold);
  if (styles.Contains(fsItalic)) out.Include(classlib::fsItalic);
  if (styles.Contains(fsUnderline)) out.Include(classlib::fsUnderline);
  if (styles.Contains(fsStrikeOut)) out.Include(classlib::fsStrikeOut);
  return out;
}
}  // namespace

const classlib::ClassInfo& TbsSkinListView::ClassType() {
  using C = TbsSkinListView;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinListView", classlib::TListView::ClassType())
          .Reference<TbsSkinData>("SkinData", &C::SkinData, &C::SetSkinData)
          .String("SkinDataName", &C::SkinDataName, &C::SetSkinDataName)
          .String("HeaderSkinDataName", &C::HeaderSkinDataName, &C::SetHeaderSkinDataName)
          .Object("DefaultFont", [](C& c) -> classlib::TFont& { return c.DefaultFont(); })
          .Boolean("UseSkinFont", &C::UseSkinFont, &C::SetUseSkinFont)
          .Integer("DefaultColor", &C::DefaultColor, &C::SetDefaultColor, &classlib::ColorConstants())
          .Reference<TbsSkinScrollBar>("VScrollBar", &C::VScrollBar, &C::SetVScrollBar)
          .Reference<TbsSkinScrollBar>("HScrollBar", &C::HScrollBar, &C::SetHScrollBar)
          .Creatable()
          .Build();
  return info;
}

TbsSkinCustomListView::TbsSkinCustomListView(classlib::TComponent* owner) : classlib::TListView(owner) {
  defaultFont_.SetName("Arial");
  defaultFont_.SetHeight(14);
  defaultFont_.SetColor(classlib::clWindowText);
  // Font starts as the default font. Later default-font edits reach Font only while unskinned, so
  // a skin's font is not overwritten.
  Font().Assign(defaultFont_);
  defaultFont_.OnChange = [this](classlib::TObject*) {
    if (skinIndex_ == -1) Font().Assign(defaultFont_);
  };
}

TbsSkinCustomListView::~TbsSkinCustomListView() {
  // Both the font callback and the bars' callbacks are detached before the list goes away.
  defaultFont_.OnChange = nullptr;
  // Bars that outlive the list view must not call back into it.
  for (TbsSkinScrollBar* bar : {vScrollBar_, hScrollBar_}) {
    if (bar != nullptr) bar->OnChange = nullptr;
  }
  ReleaseHeader();
}

// ---- properties ----

void TbsSkinCustomListView::SetSkinData(TbsSkinData* value) {
  if (value != skinData_) {
    if (skinData_ != nullptr) RemoveFreeNotification(skinData_);
    skinData_ = value;
    if (skinData_ != nullptr) FreeNotification(skinData_);
  }
  // The skin is applied even when the same data is set again, but not at design time.
  if (skinData_ != nullptr && !skinData_->SkinEmpty && !IsDesigning()) ApplySkin();
}

void TbsSkinCustomListView::SetHeaderSkinDataName(const std::string& value) {
  headerSkinDataName_ = value;
  // The header is repainted so it draws with the new record name.
  if (headerHandle_) user::Desktop::current().invalidateRect(headerHandle_, nullptr, true);
}

void TbsSkinCustomListView::SetDefaultColor(classlib::TColor value) {
  defaultColor_ = value;
  // The default colour shows only while unskinned; ApplySkin uses it again whenever the index
  // falls to -1.
  if (skinIndex_ == -1) SetColor(value);
}

void TbsSkinCustomListView::AttachBar(TbsSkinScrollBar*& slot, TbsSkinScrollBar* value,
                                      void (TbsSkinCustomListView::*change)(classlib::TObject*)) {
  // The new bar starts enabled and hidden; CheckScrollBars decides when it shows, and its OnChange
  // forwards to the given member handler.
  if (slot != nullptr) RemoveFreeNotification(slot);
  slot = value;
  if (value != nullptr) {
    FreeNotification(value);
    value->SetEnabled(true);
    value->SetVisible(false);
    value->OnChange = [this, change](classlib::TObject* sender) { (this->*change)(sender); };
  }
  CheckScrollBars();
}

void TbsSkinCustomListView::SetVScrollBar(TbsSkinScrollBar* value) {
  AttachBar(vScrollBar_, value, &TbsSkinCustomListView::VScrollBarChange);
}

void TbsSkinCustomListView::SetHScrollBar(TbsSkinScrollBar* value) {
  AttachBar(hScrollBar_, value, &TbsSkinCustomListView::HScrollBarChange);
}

void TbsSkinCustomListView::Notification(classlib::TComponent* component, classlib::TOperation operation) {
  classlib::TListView::Notification(component, operation);
  // Only removals matter here: each pointer to a freed component is dropped.
  if (operation != classlib::opRemove) return;
  // Losing the skin data also resets the list and header skin indexes and the header's look.
  if (component == skinData_) {
    skinData_ = nullptr;
    skinIndex_ = -1;
    headerSkinIndex_ = -1;
    headerRecord_ = nullptr;
    headerPicture_ = nullptr;
  }
  if (component == vScrollBar_) vScrollBar_ = nullptr;
  if (component == hScrollBar_) hScrollBar_ = nullptr;
}

// ---- skin ----

void TbsSkinCustomListView::Loaded() {
  classlib::TListView::Loaded();
  ApplySkin();
}

namespace {

// The record's grid and selection colours; the keys it leaves out keep the platform's.
cc::ListViewRowColors RowColorsOf(const TbsDataSkinListView& record) {
  // kPlatformColor marks a key the record leaves out; it becomes an empty optional, so the
  // platform's colour stays.
  const auto given = [](gdi::Color c) { return c == kPlatformColor ? std::nullopt : std::optional<gdi::Color>(c); };
  cc::ListViewRowColors colors;
  colors.grid = given(record.gridcolor);
  colors.selection = given(record.selectioncolor);
  colors.selectionText = given(record.selectionfontcolor);
  colors.inactiveSelection = given(record.inactiveselectioncolor);
  colors.inactiveSelectionText = given(record.inactiveselectionfontcolor);
  return colors;
}

}  // namespace

void TbsSkinCustomListView::ApplySkin() {
  // The index is -1 when there is no data, the skin is empty, or the name is not found.
  skinIndex_ = skinData_ != nullptr && !skinData_->SkinEmpty ? skinData_->FindSkinControl(skinDataName_) : -1;
  classlib::TFont font;
  // Starting from the current font keeps every attribute that no branch below sets.
  font.Assign(Font());
  cc::ListViewRowColors rowColors;
  if (skinIndex_ == -1) {
    SetColor(defaultColor_);
    font.Assign(defaultFont_);
  } else if (const auto* record = dynamic_cast<const TbsDataSkinListView*>(
                 skinData_->SkinControls[std::size_t(skinIndex_)].get())) {
    if (useSkinFont_) {
      font.SetName(record->fontname);
      font.SetStyle(FontStylesOf(record->fontstyle));
      font.SetHeight(record->fontheight);
    } else {
      font.Assign(defaultFont_);
    }
    // The record's font colour applies even when UseSkinFont is off and the default font supplies
    // the rest.
    font.SetColor(classlib::TColor(record->fontcolor));
    SetColor(classlib::TColor(record->bgcolor));
    rowColors = RowColorsOf(*record);
  }
  // Row colours are replaced on every apply, so a return to the plain look clears the skin's row
  // colours.
  rowColors_ = rowColors;
  SendRowColors();
  font.SetCharset(SkinCharset(skinData_, defaultFont_.Charset()));
  // The font is reassigned only when it differs, so an unchanged skin does not reset it.
  if (!font.SameAs(Font())) Font().Assign(font);
  if (headerHandle_) user::Desktop::current().invalidateRect(headerHandle_, nullptr, true);
  CheckScrollBars();
  for (TbsSkinScrollBar* bar : {vScrollBar_, hScrollBar_}) {
    // Re-applies each bar's own alignment after the skin change.
    if (bar != nullptr) bar->SetAlign(bar->Align());
  }
}

void TbsSkinCustomListView::SendRowColors() {
  // Without a handle nothing is sent; WM_CREATE sends the stored colours once the window exists.
  if (HandleAllocated()) user::SendMessage(WindowHandle(), cc::LVM_SETROWCOLORS, 0, user::toLParam(&rowColors_));
}

// ---- window ----

void TbsSkinCustomListView::CreateParams(classlib::TCreateParams& params) {
  classlib::TListView::CreateParams(params);
  // Native scroll bars are dropped from the style; the attached skin bars replace them.
  params.Style &= ~(user::WS_HSCROLL | user::WS_VSCROLL);
}

void TbsSkinCustomListView::WndProc(TMessage& message) {
  switch (message.Msg) {
    case user::WM_NCCALCSIZE:
      // No border and no native scroll bars: the client area is the whole window.
      message.Result = 0;
      return;
    case user::WM_NCPAINT: message.Result = 0; return;
    case user::WM_PARENTNOTIFY:
      // A header window created while column headers are shown is captured so the control can
      // handle it.
      if (user::LOWORD(std::uintmax_t(message.WParam)) == user::WM_CREATE && ShowColumnHeaders()) {
        const user::HWND child = user::hwndFromLParam(message.LParam);
        if (user::Desktop::current().className(child) == cc::kHeaderClass) CaptureHeader(child);
      }
      break;
    case classlib::CN_NOTIFY: {
      const auto* header = user::fromLParam<const cc::NMHDR>(message.LParam);
      // The end of a native scroll refreshes the bars and is not passed on.
      if (header != nullptr && header->code == cc::LVN_ENDSCROLL) {
        CheckScrollBars();
        return;
      }
      break;
    }
    case user::WM_PAINT:
      PaintWithFocusCue(message);
      // A paint triggered while a bar's visibility is being set does not start another check.
      if (!updatingScrollBars_) CheckScrollBars();
      return;
    case classlib::CM_VISIBLECHANGED:
      classlib::TListView::WndProc(message);
      for (TbsSkinScrollBar* bar : {vScrollBar_, hScrollBar_}) {
        // The attached bars follow the list's visibility.
        if (bar != nullptr) bar->SetVisible(Visible());
      }
      CheckScrollBars();
      return;
    default: break;
  }
  // The flag is read before the base handler runs, so a size change caused while the bars were
  // being updated is not answered with another check.
  const bool updating = updatingScrollBars_;
  classlib::TListView::WndProc(message);
  switch (message.Msg) {
    // This sends any row colours set before the window existed.
    case user::WM_CREATE: SendRowColors(); break;
    case user::WM_SIZE:
      if (!updating) CheckScrollBars();
      break;
    case user::WM_KEYDOWN:
    case user::WM_LBUTTONUP:
    case user::WM_MOUSEWHEEL: CheckScrollBars(); break;
    default: break;
  }
}

// ---- attached scroll bars ----

int TbsSkinCustomListView::FirstRowHeight() {
  // Returns 0 with no items or no window; callers use it as pixels per row.
  if (Items().Count() == 0 || !WindowHandle()) return 0;
  return cc::ListView(WindowHandle()).itemRect(0).height();
}

void TbsSkinCustomListView::ShowBar(TbsSkinScrollBar* bar, bool visible, bool& changed) {
  // The flag stays set while the bar's visibility changes, so any resize or paint this causes does
  // not re-enter CheckScrollBars.
  if (bar->Visible() == visible) return;
  updatingScrollBars_ = true;
  bar->SetVisible(visible);
  updatingScrollBars_ = false;
  changed = true;
}

void TbsSkinCustomListView::CheckScrollBars() {
  // Nothing happens while a bar drives the scroll, during a bar update, or while the list is 5
  // pixels or less in either direction.
  if (!WindowHandle() || scrollingFromBar_ || Width() <= 5 || Height() <= 5 || updatingScrollBars_) return;
  if (vScrollBar_ == nullptr && hScrollBar_ == nullptr) return;
  const cc::ListView view(WindowHandle());
  const cc::SCROLLINFO vs = view.scrollInfo(cc::SB_VERT);
  const cc::SCROLLINFO hs = view.scrollInfo(cc::SB_HORZ);
  bool changed = false;
  switch (ViewStyle()) {
    case classlib::vsReport: {
      const int page = view.countPerPage();
      if (vScrollBar_ != nullptr) {
        // In report view the vertical bar counts rows; e.g. 10 rows per page and 25 rows (nMax 24)
        // shows it, with range 0..24 and page 10.
        const bool show = page < vs.nMax + 1 && Visible();
        ShowBar(vScrollBar_, show, changed);
        if (show) {
          vScrollBar_->SetRange(vs.nMin, vs.nMax, page, vs.nPos);
          oldVScrollBarPos_ = vs.nPos;
          vScrollBar_->SetSmallChange(1);
          vScrollBar_->SetLargeChange(std::max(1, page));
        }
      }
      if (hScrollBar_ != nullptr) {
        // The horizontal bar counts pixels here, with the width as its page.
        const bool show = Width() < hs.nMax && Visible();
        ShowBar(hScrollBar_, show, changed);
        if (show) {
          hScrollBar_->SetRange(hs.nMin, hs.nMax, Width(), hs.nPos);
          oldHScrollBarPos_ = hs.nPos;
        }
      }
      break;
    }
    case classlib::vsList: {
      // List view scrolls only sideways, by columns, so the vertical bar is always hidden.
      if (vScrollBar_ != nullptr) ShowBar(vScrollBar_, false, changed);
      if (hScrollBar_ != nullptr) {
        // The column width comes from the first item; e.g. width 300 and columns 100 wide give a
        // page of 3.
        const int columnWidth = Items().Count() == 0 ? 1 : std::max(1, view.itemRect(0).width());
        const int page = Width() / columnWidth;
        const bool show = view.countPerPage() < Items().Count() && Visible();
        ShowBar(hScrollBar_, show, changed);
        if (show) {
          hScrollBar_->SetRange(hs.nMin, hs.nMax, page, hs.nPos);
          hScrollBar_->SetSmallChange(1);
          // Each step moves one column; HScrollBarChange turns every unit into one line scroll.
          hScrollBar_->SetLargeChange(1);
          oldHScrollBarPos_ = hs.nPos;
        }
      }
      break;
    }
    default: {
      // The other views scroll in pixels, by half a row height with a minimum of 1; e.g. a
      // 32-pixel row gives a step of 16.
      const int step = std::max(1, FirstRowHeight() / 2);
      if (vScrollBar_ != nullptr) {
        const bool show = Height() < vs.nMax && Visible();
        ShowBar(vScrollBar_, show, changed);
        if (show) {
          vScrollBar_->SetSmallChange(step);
          vScrollBar_->SetLargeChange(step);
          vScrollBar_->SetRange(vs.nMin, vs.nMax, Height(), vs.nPos);
          oldVScrollBarPos_ = vs.nPos;
        }
      }
      if (hScrollBar_ != nullptr) {
        const bool show = Width() < hs.nMax && Visible();
        ShowBar(hScrollBar_, show, changed);
        if (show) {
          hScrollBar_->SetSmallChange(step);
          hScrollBar_->SetLargeChange(step);
          hScrollBar_->SetRange(hs.nMin, hs.nMax, Width(), hs.nPos);
          oldHScrollBarPos_ = hs.nPos;
        }
      }
      break;
    }
  }
  // The horizontal bar is told whether the vertical one is visible.
  if (vScrollBar_ != nullptr && hScrollBar_ != nullptr) hScrollBar_->SetBoth(vScrollBar_->Visible());
  // When a bar's visibility changed and the list is aligned, the parent realigns. The flag keeps
  // the resulting resize from starting another check.
  if (changed && Align() != classlib::alNone && Parent() != nullptr) {
    updatingScrollBars_ = true;
    Parent()->Realign();
    updatingScrollBars_ = false;
  }
}

void TbsSkinCustomListView::VScrollBarChange(classlib::TObject*) {
  if (vScrollBar_ == nullptr || !WindowHandle()) return;
  // While the list scrolls from a bar, CheckScrollBars is skipped so it does not reset the bar
  // being moved.
  scrollingFromBar_ = true;
  // The bar delta is pixels in the icon views and rows elsewhere; e.g. 3 rows of 17 pixels scroll
  // 51 pixels.
  const int d = vScrollBar_->Position() - oldVScrollBarPos_;
  const bool pixels = ViewStyle() == classlib::vsIcon || ViewStyle() == classlib::vsSmallIcon;
  cc::ListView(WindowHandle()).scroll(0, pixels ? d : d * FirstRowHeight());
  oldVScrollBarPos_ = vScrollBar_->Position();
  scrollingFromBar_ = false;
}

void TbsSkinCustomListView::HScrollBarChange(classlib::TObject*) {
  if (hScrollBar_ == nullptr || !WindowHandle()) return;
  scrollingFromBar_ = true;
  const int d = hScrollBar_->Position() - oldHScrollBarPos_;
  if (ViewStyle() == classlib::vsList) {
    const user::WPARAM code = d < 0 ? cc::SB_LINELEFT : cc::SB_LINERIGHT;
    // List view scrolls by columns, so one line scroll is sent per unit of the delta in its
    // direction.
    for (int i = 0; i < std::abs(d); ++i) Perform(user::WM_HSCROLL, code, 0);
  } else {
    cc::ListView(WindowHandle()).scroll(d, 0);
  }
  // The new position becomes the base for the next delta.
  oldHScrollBarPos_ = hScrollBar_->Position();
  scrollingFromBar_ = false;
}

}  // namespace skin
