/*
 * Exercises menu items and the helpers around them. It covers building and rearranging an item
 * tree, and ownership by a component that stays separate from the menu parent. It also covers
 * radio groups, how a click chooses among OnClick, an action and AutoCheck, the order of events in
 * a popup through a replaceable presenter, and dropping an image list reference. Shortcut text
 * conversion, ampersand hotkeys and keyboard row navigation are tested as free functions.
 */
#include "platform/classlib/menus.h"

#include <gtest/gtest.h>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/menu_tracker.h"

namespace classlib {
namespace {

// Every menu, action and item the tests create is owned by form, so form's ComponentCount rises
// and falls as they are made and freed.
class MenuTest : public ::testing::Test {
 protected:
  TMenuItem* NewItem(const char* caption) {
    auto* item = new TMenuItem(form.get());
    item->SetCaption(caption);
    return item;
  }
  // Lists only the direct children of parent, in index order.
  std::vector<std::string> Captions(const TMenuItem* parent) {
    std::vector<std::string> captions;
    for (int i = 0; i < parent->Count(); ++i) captions.push_back(parent->Items(i)->Caption());
    return captions;
  }
  ComponentPtr<TComponent> form = MakeComponent<TComponent>(nullptr);
};

TEST_F(MenuTest, InsertDeleteAndMove) {
  auto* menu = new TPopupMenu(form.get());
  TMenuItem* root = menu->Items();
  TMenuItem* a = NewItem("&Open");
  TMenuItem* b = NewItem("-");
  TMenuItem* c = NewItem("E&xit");
  root->Add(a);
  root->Add(c);
  // Inserting at 1 places b between a and c.
  root->Insert(1, b);
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"&Open", "-", "E&xit"}));
  EXPECT_EQ(c->MenuIndex(), 2);
  EXPECT_EQ(a->GetParentMenu(), menu);
  // Find matches "E&xit" from "exit", so the search ignores the ampersand and letter case.
  EXPECT_EQ(root->Find("exit"), c);
  // An item is in one place at a time, and never inside itself.
  EXPECT_THROW(root->Add(a), EComponentError);
  TMenuItem* sub = NewItem("Sub");
  a->Add(sub);
  EXPECT_THROW(sub->Add(a), EComponentError);
  // Index 9 is past the end of three items, which raises EListError rather than the
  // EComponentError raised for a bad placement.
  EXPECT_THROW(root->Insert(9, NewItem("far")), EListError);

  root->Delete(1);  // taken out, not destroyed
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"&Open", "E&xit"}));
  // Removal from the menu leaves ownership unchanged, so b is still freed with form.
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(b->Owner(), form.get());
  // Moving c to 0 shifts a to index 1.
  c->SetMenuIndex(0);
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"E&xit", "&Open"}));

  // Destroying an item destroys its sub-items and takes it out of its parent.
  int before = form->ComponentCount();
  TComponent::Free(a);
  // Two fewer: a and its sub-item sub.
  EXPECT_EQ(form->ComponentCount(), before - 2);
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"E&xit"}));
  // Destroying the menu destroys its items.
  TComponent::Free(menu);
  // Two more go, the menu and c, its one remaining item, so the root item is not among form's
  // components. b was taken out earlier and survives.
  EXPECT_EQ(form->ComponentCount(), before - 4);
}

TEST_F(MenuTest, RadioItemsOfOneGroupCheckOneAtATime) {
  TMenuItem* parent = NewItem("View");
  TMenuItem* items[3];
  for (int i = 0; i < 3; ++i) {
    items[i] = NewItem("r");
    items[i]->SetRadioItem(true);
    parent->Add(items[i]);
  }
  // items[2] now sits in group 1, apart from the other two, which share the default group.
  items[2]->SetGroupIndex(1);
  items[0]->SetChecked(true);
  items[2]->SetChecked(true);  // another group
  // Checking items[1] unchecks items[0] in its group but leaves items[2] alone.
  items[1]->SetChecked(true);
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_TRUE(items[1]->Checked());
  EXPECT_TRUE(items[2]->Checked());
}

TEST_F(MenuTest, ClickRunsTheHandlerOrTheActionAndAutoChecks) {
  auto* action = new TAction(form.get());
  action->SetCaption("&Copy");
  action->SetShortCut(ShortCut('C', scCtrl));
  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  TMenuItem* item = NewItem("old");
  // Linking the action replaces the item's own "old" caption and gives it the action's shortcut.
  item->SetAction(action);
  EXPECT_EQ(item->Caption(), "&Copy");
  EXPECT_EQ(item->ShortCutText(), "Ctrl+C");
  action->SetEnabled(false);
  // The item's enabled state follows the action's.
  EXPECT_FALSE(item->Enabled());
  item->Click();  // disabled: nothing
  EXPECT_EQ(executed, 0);
  action->SetEnabled(true);
  item->Click();
  EXPECT_EQ(executed, 1);
  int clicked = 0;
  item->OnClick = [&](TObject* sender) { clicked += sender == item; };
  item->SetAutoCheck(true);
  item->Click();  // OnClick wins over the action
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(executed, 1);
  // AutoCheck flips Checked on each click, here from unchecked to checked.
  EXPECT_TRUE(item->Checked());
  // When the action goes, the item keeps its values and forgets the action.
  TComponent::Free(action);
  EXPECT_EQ(item->Action(), nullptr);
  EXPECT_EQ(item->Caption(), "&Copy");
}

// Takes the place of the on-screen popup: it logs the position, then dispatches the preset command
// as if it had been chosen, logging when DispatchCommand finds no item.
class RecordingPresenter : public TPopupMenuPresenter {
 public:
  void Present(TPopupMenu& menu, int x, int y) override {
    log.push_back("present " + std::to_string(x) + "," + std::to_string(y));
    if (!menu.DispatchCommand(chosen)) log.push_back("nothing chosen");
  }
  std::vector<std::string> log;
  // Command id to dispatch; -1 matches no item.
  int chosen = 0;
};

TEST_F(MenuTest, PopupFiresOnPopupUpdatesActionsThenPresents) {
  RecordingPresenter presenter;
  SetPopupMenuPresenter(&presenter);
  auto* menu = new TPopupMenu(form.get());
  auto* action = new TAction(form.get());
  action->OnUpdate = [&](TObject*) { presenter.log.push_back("update"); };
  TMenuItem* download = NewItem("下载相册");
  download->SetAction(action);
  menu->Items()->Add(download);
  TMenuItem* other = NewItem("Other");
  other->OnClick = [&](TObject*) { presenter.log.push_back("other clicked"); };
  menu->Items()->Add(other);
  menu->OnPopup = [&](TObject* sender) { presenter.log.push_back(sender == menu ? "onpopup" : "?"); };
  // other's command id leads DispatchCommand to other's OnClick.
  presenter.chosen = other->Command();
  menu->Popup(120, 340);
  presenter.chosen = -1;
  menu->Popup(1, 2);
  // Clearing the presenter also keeps later tests from reaching this local object.
  SetPopupMenuPresenter(nullptr);
  menu->Popup(3, 4);  // no presenter: OnPopup only
  // Each popup runs OnPopup, then the action update, then the presentation, with the chosen click
  // inside it. Without a presenter, OnPopup and the update still run.
  EXPECT_EQ(presenter.log, (std::vector<std::string>{"onpopup", "update", "present 120,340", "other clicked", "onpopup",
                                                     "update", "present 1,2", "nothing chosen", "onpopup", "update"}));
}

TEST_F(MenuTest, ImagesReferenceIsClearedWhenTheListGoes) {
  auto* menu = new TPopupMenu(form.get());
  auto* images = new TImageList(form.get());
  menu->SetImages(images);
  TComponent::Free(images);
  // Freeing the image list clears the menu's pointer to it.
  EXPECT_EQ(menu->Images(), nullptr);
}

struct ShortCutCase {
  TShortCut shortCut;
  const char* text;
};

TEST(ShortCutTest, TextRoundTrips) {
  // The text lists modifiers as Shift, then Ctrl, then Alt.
  const ShortCutCase cases[] = {{ShortCut('C', scCtrl), "Ctrl+C"},
                                {ShortCut(46, scShift), "Shift+Del"},
                                {ShortCut(0x74, 0), "F5"},
                                {ShortCut(13, scCtrl | scAlt), "Ctrl+Alt+Enter"},
                                {ShortCut('7', scShift | scCtrl), "Shift+Ctrl+7"}};
  for (const ShortCutCase& c : cases) {
    EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
  }
  // Parsing ignores case, an unknown modifier yields 0, and shortcut 0 writes as empty text.
  EXPECT_EQ(TextToShortCut("ctrl+c"), ShortCut('C', scCtrl));
  EXPECT_EQ(TextToShortCut("Hyper+C"), 0);
  EXPECT_EQ(ShortCutToText(0), "");
}

TEST(HotkeyTest, AmpersandMarksTheAccelerator) {
  // "&&" stands for one literal ampersand. GetHotkey returns the lowercased character after a
  // single ampersand, a whole multi-byte character when it is not ASCII, and empty text when there
  // is none.
  EXPECT_EQ(StripHotkey("Mi&nimize"), "Minimize");
  EXPECT_EQ(StripHotkey("Save && &Exit"), "Save & Exit");
  EXPECT_EQ(GetHotkey("Mi&nimize"), "n");
  EXPECT_EQ(GetHotkey("Save && &Exit"), "e");
  EXPECT_EQ(GetHotkey("下载&相册"), "相");
  EXPECT_EQ(GetHotkey("A && B"), "");
  EXPECT_EQ(GetHotkey("trailing&"), "");
}

// Rows: 0 "&Open", 1 separator, 2 "&Save" disabled, 3 "E&xit", 4 separator.
TEST_F(MenuTest, ArrowKeysSkipSeparatorsAndDisabledRowsWithoutASecondPass) {
  std::vector<TMenuItem*> rows{NewItem("&Open"), NewItem("-"), NewItem("&Save"), NewItem("E&xit"), NewItem("-")};
  rows[2]->SetEnabled(false);
  struct Case {
    int active;
    int next;
    int prev;
  };
  const Case cases[] = {
      {-1, 0, 3},  // none active: Down takes the first usable row, Up the last
      {0, 3, 3},   // Up from the first row starts again at the last
      {3, -1, 0},  // only unusable rows follow row 3 and it is not the last: nothing
      {4, 0, 3},   // after the last row Down starts from the top
  };
  // Each case checks both directions from the same active row.
  for (const Case& c : cases) {
    EXPECT_EQ(NextSelectableRow(rows, c.active), c.next) << "active " << c.active;
    EXPECT_EQ(PrevSelectableRow(rows, c.active), c.prev) << "active " << c.active;
  }
  EXPECT_EQ(NextSelectableRow({}, -1), -1);
  // The uppercase key 'X' finds the lowercase hotkey of "E&xit".
  EXPECT_EQ(AcceleratorRow(rows, 'X'), 3);
  EXPECT_EQ(AcceleratorRow(rows, 'S'), 2);  // the accelerator finds a disabled row too
  // No row has a hotkey for 'Q', so the result is -1.
  EXPECT_EQ(AcceleratorRow(rows, 'Q'), -1);
  EXPECT_EQ(AcceleratorRow(rows, 0x0D), -1);
}

}  // namespace
}  // namespace classlib
