// The system menu: the standard items (minimize, maximize, restore, roll-up, minimize to tray,
// close) prepared for the frame's state and border icons, either added around the items of the
// form's own SystemMenu or, without one, as the frame's DefaultSystemMenu; and showing it.
#include <string>

#include "platform/classlib/menus.h"
#include "platform/user/api.h"
#include "platform/user/system_values.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_resource_strings.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/skin_frame.h"

namespace skin {

namespace {

enum class SystemItem { Minimize, Maximize, Restore, RollUp, MinimizeToTray, Close };

struct SystemItemText {
  SystemItem which;
  const char* name;
  const char* resourceKey;
  const char* builtIn;
};

constexpr SystemItemText kSystemItems[] = {
    {SystemItem::Minimize, "BSF_MINITEM", "MI_MINCAPTION", "最小化(&n)"},
    {SystemItem::Maximize, "BSF_MAXITEM", "MI_MAXCAPTION", "最大化(&x)"},
    {SystemItem::Restore, "BSF_RESTORE", "MI_RESTORECAPTION", "还原(&R)"},
    {SystemItem::RollUp, "BSF_ROLLUP", "MI_ROLLUPCAPTION", "向上卷拢(&l)"},
    {SystemItem::MinimizeToTray, "BSF_MINTOTRAY", "MI_MINTOTRAYCAPTION", "最小化到图标(&T)"},
    {SystemItem::Close, "BSF_CLOSE", "MI_CLOSECAPTION", "关闭(&C)"},
};

bool IsSystemItemName(const std::string& name) {
  for (const SystemItemText& item : kSystemItems) {
    if (name == item.name) return true;
  }
  return false;
}

const SystemItemText& TextOf(SystemItem which) {
  for (const SystemItemText& item : kSystemItems) {
    if (item.which == which) return item;
  }
  return kSystemItems[0];
}

// Frees the standard items among root's children, one at a time from the top.
void FreeSystemItems(classlib::TMenuItem& root) {
  for (bool found = true; found;) {
    found = false;
    for (int i = 0; i < root.Count(); ++i) {
      classlib::TMenuItem* item = root.Items(i);
      if (!IsSystemItemName(item->Name())) continue;
      classlib::TComponent::Free(item);
      found = true;
      break;
    }
  }
}

}  // namespace

classlib::TPopupMenu& TbsSkinFrame::DefaultSystemMenu() {
  if (defaultSystemMenu_ == nullptr) defaultSystemMenu_ = new classlib::TPopupMenu(this);
  return *defaultSystemMenu_;
}

classlib::TMenuItem* TbsSkinFrame::SystemMenuItems() {
  classlib::TMenuItem* own = systemMenu_ != nullptr ? systemMenu_->Items() : nullptr;
  if (own != nullptr && UseDefaultSysMenu) FreeSystemItems(*own);
  DefaultSystemMenu().Items()->Clear();
  // Standard items this frame made for another menu go too (their names are made again);
  // those a SystemMenu used unchanged keeps stay where they are.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    auto* item = dynamic_cast<classlib::TMenuItem*>(Components(i));
    if (item == nullptr || !IsSystemItemName(item->Name())) continue;
    if (own != nullptr && item->Parent() == own) continue;
    classlib::TComponent::Free(item);
  }

  const auto make = [this](SystemItem which) {
    const SystemItemText& text = TextOf(which);
    auto* item = new classlib::TMenuItem(this);
    item->SetName(text.name);
    std::string caption;
    const TbsResourceStrData* strings = skinData_ != nullptr ? skinData_->ResourceStrData() : nullptr;
    if (strings != nullptr) caption = strings->LookupString(text.resourceKey);
    // A resource list without the line would leave the item without a caption.
    item->SetCaption(caption.empty() ? text.builtIn : caption);
    if (which == SystemItem::Close) item->SetShortCut(classlib::ShortCut(user::VK_F4, classlib::scAlt));
    item->OnClick = [this, which](classlib::TObject*) {
      switch (which) {
        case SystemItem::Minimize:
          if (AlwaysMinimizeToTray) {
            HideInTray();
          } else {
            SetFrameState(TbsFrameState::Minimized);
          }
          break;
        case SystemItem::Maximize: SetFrameState(TbsFrameState::Maximized); break;
        case SystemItem::Restore:
          if (RolledUp() && (FrameState() == TbsFrameState::Normal || state_->RolledUpWhileMaximized)) {
            SetRollUpState(false);
          } else {
            SetFrameState(TbsFrameState::Normal);
          }
          break;
        case SystemItem::RollUp: SetRollUpState(true); break;
        case SystemItem::MinimizeToTray: HideInTray(); break;
        case SystemItem::Close: ownerForm_->Close(); break;
      }
    };
    return item;
  };

  const bool minimized = FrameState() == TbsFrameState::Minimized;
  const bool maximized = FrameState() == TbsFrameState::Maximized;
  const bool wantMinimize = borderIcons_.Contains(biMinimize) && !minimized;
  const bool wantMaximize = borderIcons_.Contains(biMaximize) && !maximized;
  const bool wantRestore = FrameState() != TbsFrameState::Normal || RolledUp();
  const bool wantRollUp = borderIcons_.Contains(biRollUp) && !RolledUp() && !minimized;
  const bool wantTray = borderIcons_.Contains(biMinimizeToTray);

  if (systemMenu_ != nullptr) {
    classlib::TMenuItem& root = *systemMenu_->Items();
    if (UseDefaultSysMenu) {
      // Each inserted on top of the ones before: minimize, restore, maximize, roll-up, tray.
      if (wantTray) root.Insert(0, make(SystemItem::MinimizeToTray));
      if (wantRollUp) root.Insert(0, make(SystemItem::RollUp));
      if (wantMaximize) root.Insert(0, make(SystemItem::Maximize));
      if (wantRestore) root.Insert(0, make(SystemItem::Restore));
      if (wantMinimize) root.Insert(0, make(SystemItem::Minimize));
      root.Add(make(SystemItem::Close));
    }
    return &root;
  }

  classlib::TMenuItem& root = *DefaultSystemMenu().Items();
  if (wantMinimize) root.Add(make(SystemItem::Minimize));
  if (wantMaximize) root.Add(make(SystemItem::Maximize));
  if (wantRestore) root.Add(make(SystemItem::Restore));
  if (wantRollUp) root.Add(make(SystemItem::RollUp));
  if (wantTray) root.Add(make(SystemItem::MinimizeToTray));
  if (root.Count() > 0) {
    auto* separator = new classlib::TMenuItem(this);
    separator->SetCaption("-");
    root.Add(separator);
  }
  root.Add(make(SystemItem::Close));
  return &root;
}

void TbsSkinFrame::ShowSystemMenu(int x, int y) {
  // The items are made anew: a menu still showing the old ones goes first.
  if (SkinMenu().Showing()) SkinMenu().CloseMenu();
  classlib::TMenuItem* items = SystemMenuItems();
  // Whichever way the system menu opens, the popup menu that holds its items hears of it first,
  // as when the system-menu button drops them down.
  if (systemMenu_ != nullptr && systemMenu_->OnPopup) systemMenu_->OnPopup(systemMenu_);
  MenuOpened();
  SkinMenu().ShowMenu(nullptr, HostMenusSkinData(), false, items, gdi::Rect{x, y, x, y}, 0);
}

}  // namespace skin
