// Menus as data: TMenuItem (caption with an "&" accelerator, short-cut, click handler or
// action, enabled / visible / checked / radio state, sub-items), TMenu (the root item, images,
// command lookup) and TPopupMenu (OnPopup and Popup at a screen point).
//
// Showing a popup menu is left to a presenter: the windowing layer (a plain platform menu
// window, later the skinned menus) installs one with SetPopupMenuPresenter; the presenter
// shows the items and, when the user chooses one, calls its Click (or TMenu::DispatchCommand).
//
// Menu items are components: a layout nests them inside their menu or parent item, and they
// are owned by the layout's root like every other component. Destroying an item destroys its
// sub-items; destroying a menu destroys its items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/action.h"
#include "platform/classlib/component.h"
#include "platform/classlib/image_list.h"

namespace classlib {

// A short-cut is a virtual-key code with modifier bits.
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut ShortCut(std::uint16_t key, TShortCut modifiers) { return TShortCut(key | modifiers); }
// "Ctrl+C", "Shift+Del", "F5"; the empty text for 0 or an unknown key.
std::string ShortCutToText(TShortCut shortCut);
// The reverse (modifier names without regard to case); 0 when the text is not a short-cut.
TShortCut TextToShortCut(std::string_view text);

// The caption without its accelerator marks ("&&" stands for one "&").
std::string StripHotkey(std::string_view caption);
// The accelerator character of a caption (the character after a single "&", lower-cased when
// it is an ASCII letter), as UTF-8; empty when there is none.
std::string GetHotkey(std::string_view caption);

class TMenu;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool IsLine() const { return caption_ == "-"; }  // a separator
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  std::string ShortCutText() const { return ShortCutToText(shortCut_); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the radio items of the same group among its siblings.
  void SetChecked(bool checked);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool radio);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  TAction* Action() const { return action_; }
  // Links the item to an action: it takes the action's values now and on every change.
  void SetAction(TAction* action);

  // Sub-items.
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int index) const;  // EListError when out of range
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;
  void SetMenuIndex(int index);
  int IndexOf(const TMenuItem* item) const;
  // The first sub-item whose caption without accelerator marks equals caption (ignoring ASCII case).
  TMenuItem* Find(std::string_view caption) const;
  void Add(TMenuItem* item);
  // Inserts an item that has no parent yet; EMenuError-like EComponentError otherwise.
  void Insert(int index, TMenuItem* item);
  // Takes the sub-item out of this item (it is not destroyed).
  void Delete(int index);
  void Remove(TMenuItem* item);
  // Destroys every sub-item.
  void Clear();

  // The menu this item belongs to (through its parents), or nullptr.
  TMenu* GetParentMenu() const;
  // A number unique to this item, for presenters that report the chosen item by number.
  int Command() const { return command_; }

  // Toggles Checked when AutoCheck, then runs OnClick, or the action when there is no OnClick.
  virtual void Click();
  // Lets the item's action update itself (before the item is shown).
  void InitiateAction();

  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* parent) override;
  TComponent* GetParentComponent() const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TMenu;
  void MenuChanged(bool rebuild);
  void ActionChanged();
  void UncheckRadioSiblings();

  std::string caption_;
  TShortCut shortCut_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  bool radioItem_ = false;
  bool autoCheck_ = false;
  int groupIndex_ = 0;
  std::string hint_;
  int imageIndex_ = -1;
  TAction* action_ = nullptr;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on a menu's root item only
  std::vector<TMenuItem*> items_;
  int command_;
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // The root item: its sub-items are the menu's items.
  TMenuItem* Items() const { return items_.get(); }
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* images);

  // The item of that command number anywhere in the menu, or nullptr.
  TMenuItem* FindItem(int command) const;
  // Clicks the item of that command number; false when there is none.
  bool DispatchCommand(int command);

  // Told when an item changed (rebuild: items were added, removed or moved).
  std::function<void(TMenu* menu, TMenuItem* source, bool rebuild)> OnChange;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TMenuItem;
  ComponentPtr<TMenuItem> items_;
  TCustomImageList* images_ = nullptr;
};

class TPopupMenu;

// Shows popup menus; installed by the windowing layer.
class TPopupMenuPresenter {
 public:
  virtual ~TPopupMenuPresenter() = default;
  virtual void Present(TPopupMenu& menu, int x, int y) = 0;
};

// Installs the presenter every TPopupMenu::Popup uses (not owned; nullptr: menus are not shown).
void SetPopupMenuPresenter(TPopupMenuPresenter* presenter);
TPopupMenuPresenter* PopupMenuPresenter();

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
  // The component the menu was last shown for (set by whoever shows it for a control).
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component);

  // Fires OnPopup, lets the items' actions update, and hands the menu to the presenter at the
  // screen point (x, y).
  virtual void Popup(int x, int y);

  TNotifyEvent OnPopup;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
};

}  // namespace classlib
