/*
 * Implements short-cut text conversion, & hotkey parsing, the menu item tree, menus and popup
 * menus. Items form a tree through parent_ and items_. Only the hidden root item created by TMenu
 * has menu_ set, so every change walks up to that root and reports through the menu's OnChange,
 * with rebuild true for changes to structure or visibility. Each item gets a unique command number
 * at construction, which FindItem and DispatchCommand search for. Items linked to an action copy
 * its values and are told when it changes. Popup forwards to a single presenter set process-wide
 * with SetPopupMenuPresenter.
 */
#include "platform/classlib/menus.h"

#include <algorithm>
#include <atomic>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/text_utils.h"

namespace classlib {

// --- short-cuts and accelerators ---

namespace {

struct KeyName {
  std::uint16_t key;
  const char* name;
};

constexpr KeyName kKeyNames[] = {
    {8, "BkSp"},   {9, "Tab"},   {13, "Enter"}, {27, "Esc"},  {32, "Space"}, {33, "PgUp"},
    {34, "PgDn"},  {35, "End"},  {36, "Home"},  {37, "Left"}, {38, "Up"},    {39, "Right"},
    {40, "Down"},  {45, "Ins"},  {46, "Del"},
};

// Digits and capital letters name themselves, 0x70–0x7B give "F1" to "F12" (0x74 gives F5), then
// the table is searched; any other key has no name (empty).
std::string KeyToText(std::uint16_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  if (key >= 0x70 && key <= 0x7B) return "F" + std::to_string(key - 0x70 + 1);
  for (const KeyName& k : kKeyNames) {
    if (k.key == key) return k.name;
  }
  return {};
}

// Command numbers start at 1 and are never reused; the atomic counter keeps them unique when items
// are built on several threads.
std::atomic<int> nextCommand{1};
TPopupMenuPresenter* thePresenter = nullptr;

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  // The low byte is the key. A key with no name gives empty text even with modifiers.
  std::string key = KeyToText(std::uint16_t(shortCut & 0xFF));
  if (key.empty()) return {};
  std::string text;
  // Modifiers are always written in the order Shift, Ctrl, Alt, whatever order they were set in,
  // e.g. "Shift+Ctrl+S".
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + key;
}

TShortCut TextToShortCut(std::string_view text) {
  TShortCut modifiers = 0;
  for (;;) {
    std::size_t plus = text.find('+');
    // A '+' that ends the text is left as the key part, so "Ctrl+" looks for a key named "Ctrl+",
    // finds none and gives 0.
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    std::string_view word = text.substr(0, plus);
    if (SameText(word, "Shift")) {
      modifiers |= scShift;
    } else if (SameText(word, "Ctrl")) {
      modifiers |= scCtrl;
    } else if (SameText(word, "Alt")) {
      modifiers |= scAlt;
    } else {
      // An unknown word before a '+' makes the whole text invalid (0).
      return 0;
    }
    text.remove_prefix(plus + 1);
  }
  // The key is found by naming every key code 1–255 and comparing without case, so "ctrl+f5" gives
  // 0x74 with the Ctrl bit.
  for (std::uint16_t key = 1; key < 0x100; ++key) {
    std::string name = KeyToText(key);
    if (!name.empty() && SameText(name, text)) return TShortCut(key | modifiers);
  }
  return 0;
}

// "&&" becomes one "&" and any other & is dropped, including a lone trailing one. For example,
// "Save && &Exit" becomes "Save & Exit".
std::string StripHotkey(std::string_view caption) {
  std::string result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        result += '&';
        ++i;
      }
      continue;
    }
    result += caption[i];
  }
  return result;
}

std::string GetHotkey(std::string_view caption) {
  // The loop stops before the last character, so a trailing & names no hotkey, and "&&" pairs are
  // skipped. "Save && &Exit" gives "e".
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    auto lead = static_cast<unsigned char>(caption[i + 1]);
    // The hotkey is the whole UTF-8 sequence after the &, sized from its lead byte. A byte that is
    // not a valid lead counts as one, and a sequence cut off by the end of the caption is
    // shortened.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    std::string key(caption.substr(i + 1, length));
    // Only single-byte hotkeys are lowercased, so matching ignores case for ASCII only.
    if (key.size() == 1) key[0] = AsciiLower(key[0]);
    return key;
  }
  return {};
}

// --- TMenuItem ---

const ClassInfo& TMenuItem::ClassType() {
  // Registers the item's properties by name with their getters and setters, and the OnClick event.
  static const ClassInfo info = ClassBuilder<TMenuItem>("TMenuItem", TComponent::ClassType())
                                    .Reference<TAction>("Action", &TMenuItem::Action, &TMenuItem::SetAction)
                                    .Boolean("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
                                    .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
                                    .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
                                    .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
                                    .Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
                                    .String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
                                    .Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
                                    .Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
                                    .Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
                                    .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
                                    .Event("OnClick", &TMenuItem::OnClick)
                                    .Creatable()
                                    .Build();
  return info;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(nextCommand++) {}

TMenuItem::~TMenuItem() {
  // Children are detached (parent_ cleared) before being freed, so their destructors do not erase
  // from this list while it is being emptied.
  if (action_ != nullptr) action_->RemoveClient(this);
  while (!items_.empty()) {
    TMenuItem* child = items_.back();
    items_.pop_back();
    child->parent_ = nullptr;
    TComponent::Free(child);
  }
  if (parent_ != nullptr) {
    auto& siblings = parent_->items_;
    // An item freed while in a menu removes itself from its parent and reports a rebuild.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->MenuChanged(true);
  }
}

void TMenuItem::MenuChanged(bool rebuild) {
  TMenuItem* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  // Only the root item has menu_; a change to an item outside any menu, or while its menu is being
  // destroyed, is reported to no one.
  TMenu* menu = root->menu_;
  if (menu != nullptr && !menu->IsDestroying() && menu->OnChange) menu->OnChange(menu, this, rebuild);
}

void TMenuItem::SetCaption(const std::string& caption) {
  // Every setter returns early on an unchanged value, so setting the same value reports nothing.
  if (caption == caption_) return;
  caption_ = caption;
  MenuChanged(false);
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  MenuChanged(false);
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  MenuChanged(false);
}

void TMenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Visibility changes the set of rows shown, hence a rebuild rather than a repaint.
  MenuChanged(true);
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Checking a radio item unchecks the others of its group among its siblings, as does turning a
  // checked item into a radio item or moving it to another group.
  if (checked && radioItem_) UncheckRadioSiblings();
  MenuChanged(false);
}

void TMenuItem::SetRadioItem(bool radio) {
  if (radio == radioItem_) return;
  radioItem_ = radio;
  if (radio && checked_) UncheckRadioSiblings();
  MenuChanged(false);
}

void TMenuItem::SetGroupIndex(int index) {
  if (index == groupIndex_) return;
  groupIndex_ = index;
  if (radioItem_ && checked_) UncheckRadioSiblings();
  MenuChanged(false);
}

void TMenuItem::UncheckRadioSiblings() {
  // Groups are per parent: a root item has no siblings, and items under other parents are never
  // touched.
  if (parent_ == nullptr) return;
  for (TMenuItem* sibling : parent_->items_) {
    if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
      // The sibling's field is set directly, so this never recurses through SetChecked, and each
      // unchecked sibling reports its own change.
      sibling->checked_ = false;
      sibling->MenuChanged(false);
    }
  }
}

void TMenuItem::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  MenuChanged(false);
}

void TMenuItem::SetAction(TAction* action) {
  if (action == action_) return;
  // The old action stops calling back and stops notifying this item when freed.
  if (action_ != nullptr) {
    action_->RemoveClient(this);
    RemoveFreeNotification(action_);
  }
  action_ = action;
  if (action_ != nullptr) {
    FreeNotification(action_);
    action_->AddClient(this, [this] { ActionChanged(); });
    // The action's values are copied at once, not only on its next change.
    ActionChanged();
  }
}

void TMenuItem::ActionChanged() {
  if (action_ == nullptr) return;
  // Fields are overwritten directly, without the setters' per-field reports, followed by one
  // rebuild report. Radio siblings are unchecked only when the check state actually changed.
  caption_ = action_->Caption();
  enabled_ = action_->Enabled();
  visible_ = action_->Visible();
  hint_ = action_->Hint();
  imageIndex_ = action_->ImageIndex();
  shortCut_ = action_->ShortCut();
  bool checked = action_->Checked();
  if (checked != checked_) {
    checked_ = checked;
    if (checked && radioItem_) UncheckRadioSiblings();
  }
  MenuChanged(true);
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component == action_ && action_ != nullptr) {
    action_->RemoveClient(this);
    action_ = nullptr;  // the item keeps the values it took from the action
  }
  TComponent::Notification(component, operation);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError("Menu index out of range (" + std::to_string(index) + ")");
  return items_[std::size_t(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

int TMenuItem::MenuIndex() const { return parent_ == nullptr ? -1 : parent_->IndexOf(this); }

void TMenuItem::SetMenuIndex(int index) {
  if (parent_ == nullptr) return;
  TMenuItem* parent = parent_;
  int count = parent->Count();
  // Out-of-range positions are clamped: with 3 siblings, 7 becomes 2 and -1 becomes 0. The move is
  // a Remove followed by an Insert, each reporting a rebuild.
  index = std::clamp(index, 0, count - 1);
  if (index == MenuIndex()) return;
  parent->Remove(this);
  parent->Insert(index, this);
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
  for (TMenuItem* item : items_) {
    // Only direct children are searched, comparing captions without & marks and without case, so
    // "&Open" matches "open".
    if (SameText(StripHotkey(item->caption_), StripHotkey(caption))) return item;
  }
  return nullptr;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  // A null item is ignored.
  if (item == nullptr) return;
  if (item->parent_ != nullptr) throw EComponentError("Menu item " + item->Name() + " is already in a menu");
  // Walks from this item up to the root; finding item there means inserting it would create a
  // cycle.
  for (const TMenuItem* p = this; p != nullptr; p = p->parent_) {
    if (p == item) throw EComponentError("A menu item cannot be placed inside itself");
  }
  // index may equal Count, which appends.
  if (index < 0 || index > Count()) throw EListError("Menu index out of range (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  MenuChanged(true);
}

void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  items_.erase(items_.begin() + index);
  // The item is detached but not freed; the caller keeps it.
  item->parent_ = nullptr;
  MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  int index = IndexOf(item);
  if (index < 0) throw EComponentError("Menu item is not in this menu");
  Delete(index);
}

void TMenuItem::Clear() {
  // Children are freed one at a time from the end, with a single rebuild report at the finish.
  while (!items_.empty()) {
    TMenuItem* child = items_.back();
    items_.pop_back();
    child->parent_ = nullptr;
    TComponent::Free(child);
  }
  MenuChanged(true);
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->menu_;
}

void TMenuItem::Click() {
  if (!enabled_) return;
  // AutoCheck toggles the item before its handler runs, so the handler sees the new state.
  if (autoCheck_) SetChecked(!checked_);
  // OnClick takes precedence: a linked action runs only when the item has no OnClick.
  if (OnClick) {
    OnClick(this);
  } else if (action_ != nullptr) {
    action_->Execute();
  }
}

void TMenuItem::InitiateAction() {
  if (action_ != nullptr) action_->Update();
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (parent == nullptr) return;
  // Another item as parent makes this a child of it; a menu as parent puts it under the menu's
  // root item.
  if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(this);
  } else if (auto* menu = dynamic_cast<TMenu*>(parent)) {
    menu->Items()->Add(this);
  } else {
    TComponent::SetParentComponent(parent);
  }
}

TComponent* TMenuItem::GetParentComponent() const {
  // Items directly under a menu's hidden root report the menu as their parent, so the root never
  // appears as a parent component.
  if (parent_ != nullptr && parent_->menu_ != nullptr) return parent_->menu_;
  return parent_;
}

// --- TMenu ---

const ClassInfo& TMenu::ClassType() {
  static const ClassInfo info = ClassBuilder<TMenu>("TMenu", TComponent::ClassType())
                                    .Reference<TCustomImageList>("Images", &TMenu::Images, &TMenu::SetImages)
                                    .Build();
  return info;
}

// The root item has no owner and is kept by the menu; setting menu_ is what lets changes anywhere
// below reach OnChange.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) { items_->menu_ = this; }

TMenu::~TMenu() = default;

void TMenu::SetImages(TCustomImageList* images) {
  if (images == images_) return;
  if (images_ != nullptr) RemoveFreeNotification(images_);
  images_ = images;
  if (images_ != nullptr) FreeNotification(images_);
  // A null item with rebuild false: every item may look different, but the rows stay the same.
  if (OnChange) OnChange(this, nullptr, false);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component == images_) images_ = nullptr;
  TComponent::Notification(component, operation);
}

namespace {
// Depth-first search that includes the item itself, so the root's own command is found too.
TMenuItem* FindByCommand(TMenuItem* item, int command) {
  if (item->Command() == command) return item;
  for (int i = 0; i < item->Count(); ++i) {
    if (TMenuItem* found = FindByCommand(item->Items(i), command)) return found;
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenu::FindItem(int command) const { return FindByCommand(items_.get(), command); }

bool TMenu::DispatchCommand(int command) {
  TMenuItem* item = FindItem(command);
  // Unknown commands and the root's own command are not dispatched (false).
  if (item == nullptr || item == items_.get()) return false;
  item->Click();
  return true;
}

// --- TPopupMenu ---

void SetPopupMenuPresenter(TPopupMenuPresenter* presenter) { thePresenter = presenter; }
// A single presenter for the whole process; with none set, Popup runs OnPopup and the action
// updates but shows nothing.
TPopupMenuPresenter* PopupMenuPresenter() { return thePresenter; }

const ClassInfo& TPopupMenu::ClassType() {
  static const ClassInfo info = ClassBuilder<TPopupMenu>("TPopupMenu", TMenu::ClassType())
                                    .Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
                                    .Event("OnPopup", &TPopupMenu::OnPopup)
                                    .Creatable()
                                    .Build();
  return info;
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
  if (component == popupComponent_) return;
  if (popupComponent_ != nullptr) RemoveFreeNotification(popupComponent_);
  popupComponent_ = component;
  if (popupComponent_ != nullptr) FreeNotification(popupComponent_);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
  TMenu::Notification(component, operation);
}

namespace {
// Visits every descendant, depth-first, but not the item passed in.
void UpdateActions(TMenuItem* item) {
  for (int i = 0; i < item->Count(); ++i) {
    item->Items(i)->InitiateAction();
    UpdateActions(item->Items(i));
  }
}
}  // namespace

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before the actions update, so values that linked actions give their items replace
  // any changes OnPopup made to those same items.
  if (OnPopup) OnPopup(this);
  UpdateActions(Items());
  if (thePresenter != nullptr) thePresenter->Present(*this, x, y);
}

}  // namespace classlib
