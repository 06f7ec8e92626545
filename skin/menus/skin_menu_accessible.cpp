// The open skinned menu as assistive technology sees it: one popup menu per open level, its
// items in the order they are shown.
#include <string>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/menus.h"
#include "platform/user/desktop.h"
#include "skin/menus/skin_menu.h"

namespace skin {

namespace {

// A caption without its accelerator marks ("下载相册(&D)" reads "下载相册(D)").
std::string SpokenCaption(const std::string& caption) {
  // Each '&' is dropped and the character after it is kept, so "&&" reads as one '&' ("a&&b" gives
  // "a&b"); a '&' in last place has no character after it and stays.
  std::string spoken;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    spoken += caption[i];
  }
  return spoken;
}

}  // namespace

// Items are added in ItemViews order, so their element order matches the part numbers that
// DoAccessibleAction decodes.
void TbsSkinMenu::FillAccessible(classlib::AccessibleBuilder& builder, int /*parent*/) {
  namespace AccPart = classlib::AccPart;
  user::Desktop& desktop = user::Desktop::current();
  for (std::size_t level = 0; level < MenuWindows.size(); ++level) {
    const TbsSkinPopupWindow& window = *MenuWindows[level];
    const gdi::Rect windowRect = desktop.windowRect(window.Handle());
    classlib::AccessibleElement menu;
    menu.id = AccessibleIdOf(AccPart::MenuLevel(int(level)));
    menu.role = classlib::AccRole::PopupMenu;
    // A level opened without a parent item gets an empty name.
    menu.name = window.ParentItem != nullptr ? SpokenCaption(window.ParentItem->Caption()) : std::string();
    menu.bounds = windowRect;
    const int self = builder.Add(classlib::AccessibleBuilder::kRoot, std::move(menu));
    for (std::size_t i = 0; i < window.ItemViews.size(); ++i) {
      const TbsSkinMenuItem& view = *window.ItemViews[i];
      classlib::AccessibleElement item;
      item.id = AccessibleIdOf(AccPart::MenuItem(int(level), int(i)));
      item.role = view.IsSeparator() ? classlib::AccRole::Separator : classlib::AccRole::MenuItem;
      if (!view.IsSeparator()) {
        item.name = SpokenCaption(view.MenuItem->Caption());
        item.action = "click";
      }
      item.states = classlib::asSelectable;
      if (!view.MenuItem->Enabled()) item.states |= classlib::asDisabled;
      if (view.MenuItem->Checked()) item.states |= classlib::asChecked;
      // Highlighted covers both the row under the pointer or keyboard and the row whose submenu is
      // open.
      if (view.Highlighted()) item.states |= classlib::asSelected | classlib::asFocused;
      // Rows scrolled out of a scrolling level are still listed, marked offscreen.
      if (!view.InWindow) item.states |= classlib::asOffscreen;
      // ItemRect is in window coordinates; adding the window's screen corner gives screen bounds.
      item.bounds = view.ItemRect.offsetBy(windowRect.left, windowRect.top);
      builder.Add(self, std::move(item));
    }
  }
}

bool TbsSkinMenu::DoAccessibleAction(std::uint32_t part) {
  // The part carries level + 1 in its high 16 bits and index + 1 in its low 16 bits: 0x00020003
  // names row 2 of level 1, and a zero half gives -1 and is refused.
  const int level = int(part >> 16) - 1;
  const int index = int(part & 0xFFFF) - 1;
  if (level < 0 || index < 0 || level >= int(MenuWindows.size())) return false;
  TbsSkinPopupWindow& window = *MenuWindows[std::size_t(level)];
  // Separators and disabled rows are refused here, so only a row a click could choose takes the
  // action.
  if (index >= int(window.ItemViews.size()) || !window.ItemViews[std::size_t(index)]->Usable()) return false;
  // Click ignores a row whose submenu is already open, yet the action still reports success.
  window.Click(index);
  return true;
}

}  // namespace skin
