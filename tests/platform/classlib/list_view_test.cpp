// The list view component's rows at scale and under change: every row knows its index, the
// window holds the same texts in the same order as the component, selection and focus stay
// with their rows, and a change of one cell sends the window that cell alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/classlib/list_view.h"
#include "platform/controls/control_messages.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

namespace {

using namespace classlib;
using user::HWND;
namespace cc = controls;

class ListViewRows : public ::testing::Test {
 protected:
  ListViewRows() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{800, 600}, {}});
    desktop = std::make_unique<user::Desktop>(user::DesktopOptions{clock, std::move(headless)});
    app = MakeComponent<TApplication>(nullptr);
    app->Initialize();
    app->CreateForm(form);
    form->SetBounds(0, 0, 640, 300);
    list = new TListView(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 620, 280);
    list->SetViewStyle(vsReport);
    for (const char* caption : {"Name", "Description", "Total", "Id"}) list->Columns().Add()->SetCaption(caption);
  }
  ~ListViewRows() override {
    app.reset();
    desktop.reset();
  }

  void ShowWindow() {
    form->Show();
    app->ProcessMessages();
    ASSERT_TRUE(list->WindowHandle());
  }
  HWND Window() const { return list->WindowHandle(); }
  std::string WindowText(int row, int column) const {
    cc::LVITEM text;
    text.iSubItem = column;
    desktop->sendMessage(Window(), cc::LVM_GETITEMTEXT, user::WPARAM(row), user::toLParam(&text));
    return text.text;
  }
  int WindowCount() const { return int(desktop->sendMessage(Window(), cc::LVM_GETITEMCOUNT)); }
  static std::string Text(const std::string& prefix, int n) { return prefix + std::to_string(n); }

  // The component's rows, in order, as "caption|sub1|sub2|..."; with the window's rows
  // checked against them (same count, same texts in every column) when there is a window.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const TListItems& items = list->Items();
    for (int i = 0; i < items.Count(); ++i) {
      const TListItem* item = items[i];
      EXPECT_EQ(item->Index(), i);
      EXPECT_EQ(items.IndexOf(item), i);
      std::string row = item->Caption();
      for (const std::string& sub : item->SubItems().Lines()) row += "|" + sub;
      rows.push_back(row);
      if (!Window()) continue;
      EXPECT_EQ(WindowText(i, 0), item->Caption()) << "row " << i;
      for (int sub = 0; sub < 3; ++sub) {
        const std::string want = sub < item->SubItems().Count() ? item->SubItems().Strings(sub) : std::string();
        EXPECT_EQ(WindowText(i, sub + 1), want) << "row " << i << " sub-item " << sub;
      }
    }
    if (Window()) {
      EXPECT_EQ(WindowCount(), items.Count());
    }
    return rows;
  }

  std::shared_ptr<user::VirtualClock> clock = std::make_shared<user::VirtualClock>(1000);
  std::unique_ptr<user::Desktop> desktop;
  ComponentPtr<TApplication> app;
  TForm* form = nullptr;
  TListView* list = nullptr;
};

// How the caller fills: row by row into a shown window, bracketed by BeginUpdate/EndUpdate,
// or before the window exists.
enum class Filling { Shown, Bracketed, BeforeWindow };

class ListViewFilling : public ListViewRows, public ::testing::WithParamInterface<Filling> {};

TEST_P(ListViewFilling, HundredThousandRowsAreFilledAndReadBack) {
  constexpr int kRows = 100000;
  if (GetParam() != Filling::BeforeWindow) ShowWindow();
  TListItems& items = list->Items();
  if (GetParam() == Filling::Bracketed) items.BeginUpdate();
  for (int i = 0; i < kRows; ++i) {
    TListItem* row = items.Add();
    row->SetCaption(Text("album ", i));
    row->SubItems().Add(Text("description of album ", i));
    row->SubItems().Add(std::to_string(i % 97));
    row->SubItems().Add(Text("id", i));
  }
  // A row near the end is selected and focused while the filling is still going on.
  items[kRows - 2]->SetSelected(true);
  items[kRows - 2]->SetFocused(true);
  if (GetParam() == Filling::Bracketed) items.EndUpdate();
  if (GetParam() == Filling::BeforeWindow) ShowWindow();

  ASSERT_EQ(items.Count(), kRows);
  ASSERT_EQ(WindowCount(), kRows);
  for (int i = 0; i < kRows; ++i) {
    const TListItem* row = items[i];
    ASSERT_EQ(row->Index(), i);
    ASSERT_EQ(row->Caption(), Text("album ", i));
    ASSERT_EQ(row->SubItems().Strings(2), Text("id", i));
    ASSERT_EQ(WindowText(i, 0), Text("album ", i));
    ASSERT_EQ(WindowText(i, 1), Text("description of album ", i));
    ASSERT_EQ(WindowText(i, 2), std::to_string(i % 97));
    ASSERT_EQ(WindowText(i, 3), Text("id", i));
  }
  EXPECT_EQ(list->ItemIndex(), kRows - 2);
  EXPECT_EQ(list->Selected(), items[kRows - 2]);
  EXPECT_EQ(list->ItemFocused(), items[kRows - 2]);
  EXPECT_EQ(list->SelCount(), 1);
  // Walking the selection down, as the downloader does photo by photo.
  list->SetSelected(items[kRows - 1]);
  EXPECT_EQ(list->ItemIndex(), kRows - 1);
  EXPECT_EQ(list->SelCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Fillings, ListViewFilling,
                         ::testing::Values(Filling::Shown, Filling::Bracketed, Filling::BeforeWindow));

// Insertions and deletions anywhere, with the window shown, inside an update bracket, and
// without a window: indexes, texts and the selected and focused rows stay right.
TEST_P(ListViewFilling, InsertionsAndDeletionsKeepIndexesTextsAndSelection) {
  if (GetParam() != Filling::BeforeWindow) ShowWindow();
  TListItems& items = list->Items();
  for (int i = 0; i < 10; ++i) {
    TListItem* row = items.Add();
    row->SetCaption(Text("r", i));
    row->SubItems().Add(Text("d", i));
  }
  TListItem* selected = items[6];
  TListItem* focused = items[2];
  selected->SetSelected(true);
  focused->SetFocused(true);

  if (GetParam() == Filling::Bracketed) items.BeginUpdate();
  items.Insert(0)->SetCaption("first");
  TListItem* middle = items.Insert(5);
  middle->SetCaption("middle");
  middle->SubItems().Add("m");
  items.Delete(4);  // "r3"
  items.Delete(items.Count() - 1);  // "r9"
  items[1]->SubItems().SetStrings(0, "changed");  // "r0"
  items.Add()->SetCaption("last");
  if (GetParam() == Filling::Bracketed) items.EndUpdate();
  if (GetParam() == Filling::BeforeWindow) ShowWindow();

  EXPECT_EQ(Rows(), (std::vector<std::string>{"first", "r0|changed", "r1|d1", "r2|d2", "middle|m", "r4|d4", "r5|d5",
                                              "r6|d6", "r7|d7", "r8|d8", "last"}));
  EXPECT_EQ(selected->Index(), 7);
  EXPECT_EQ(list->Selected(), selected);
  EXPECT_TRUE(selected->Selected());
  EXPECT_EQ(list->ItemFocused(), focused);
  EXPECT_TRUE(focused->Focused());
  EXPECT_EQ(list->SelCount(), 1);
  // Deleting the selected row leaves no selection; the rows after it move up by one.
  items.Delete(7);
  EXPECT_EQ(list->Selected(), nullptr);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(items[7]->Caption(), "r7");
  EXPECT_EQ(Rows().size(), 10u);
}

// A change of a row's cell reaches the window as that one cell; a sub-item list that shrinks
// empties the cells it no longer has.
TEST_F(ListViewRows, OnlyTheChangedCellsAreSent) {
  ShowWindow();
  TListItem* row = nullptr;
  for (int i = 0; i < 3; ++i) {
    row = list->Items().Add();
    row->SetCaption(Text("r", i));
    for (const char* sub : {"a", "b", "c"}) row->SubItems().Add(sub);
  }
  struct Sent {
    int rows;
    std::vector<int> cells;
  };
  Sent sent{};
  const user::WindowProc previous = desktop->windowProc(Window());
  desktop->setWindowProc(Window(), [&sent, previous](HWND h, user::UINT m, user::WPARAM w, user::LPARAM l) {
    if (m == cc::LVM_SETITEMTEXT) sent.cells.push_back(user::fromLParam<cc::LVITEM>(l)->iSubItem);
    if (m == cc::LVM_SETITEM) sent.cells.push_back(0);
    if (m == cc::LVM_INSERTITEM || m == cc::LVM_DELETEITEM || m == cc::LVM_DELETEALLITEMS) ++sent.rows;
    return user::Desktop::callWindowProc(previous, h, m, w, l);
  });
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<int> cells;  // window columns sent, in order
    std::string texts;       // the changed row afterwards, as the window shows it
  };
  const std::vector<Case> cases = {
      {"caption", [&] { row->SetCaption("x"); }, {0}, "x|a|b|c"},
      {"image", [&] { row->SetImageIndex(1); }, {0}, "x|a|b|c"},
      {"one sub-item", [&] { row->SubItems().SetStrings(1, "B"); }, {2}, "x|a|B|c"},
      {"delete a sub-item", [&] { row->SubItems().Delete(0); }, {1, 2, 3}, "x|B|c|"},
      {"add a sub-item", [&] { row->SubItems().Add("d"); }, {3}, "x|B|c|d"},
      {"clear the sub-items", [&] { row->SubItems().Clear(); }, {1, 2, 3}, "x|||"},
  };
  for (const Case& c : cases) {
    sent = {};
    c.change();
    EXPECT_EQ(sent.cells, c.cells) << c.what;
    EXPECT_EQ(sent.rows, 0) << c.what;
    const std::string shown = WindowText(2, 0) + "|" + WindowText(2, 1) + "|" + WindowText(2, 2) + "|" + WindowText(2, 3);
    EXPECT_EQ(shown, c.texts) << c.what;
  }
  // The other rows were left alone.
  EXPECT_EQ(WindowText(1, 0) + WindowText(1, 3), "r1c");
  // Emptying the table empties the window at once, without a notification per row.
  int rowNotifications = 0;
  const user::WindowProc formProc = desktop->windowProc(form->WindowHandle());
  desktop->setWindowProc(form->WindowHandle(), [&rowNotifications, formProc](HWND h, user::UINT m, user::WPARAM w,
                                                                             user::LPARAM l) {
    if (m == user::WM_NOTIFY && user::fromLParam<cc::NMHDR>(l)->code == cc::LVN_DELETEITEM) ++rowNotifications;
    return user::Desktop::callWindowProc(formProc, h, m, w, l);
  });
  sent = {};
  list->Items().Clear();
  EXPECT_EQ(sent.rows, 1);
  EXPECT_EQ(rowNotifications, 0);
  EXPECT_EQ(WindowCount(), 0);
  for (int i = 0; i < 3; ++i) list->Items().Add()->SetCaption(Text("r", i));
  // Inside an update bracket, a row added is sent once at the end; the window asks for its
  // cells when it shows them.
  sent = {};
  list->Items().BeginUpdate();
  TListItem* added = list->Items().Add();
  added->SetCaption("new");
  added->SubItems().Add("n");
  EXPECT_EQ(sent.rows, 0);
  EXPECT_TRUE(sent.cells.empty());
  list->Items().EndUpdate();
  EXPECT_EQ(sent.rows, 1);
  EXPECT_TRUE(sent.cells.empty());
  EXPECT_EQ(WindowText(3, 0) + WindowText(3, 1), "newn");
  EXPECT_EQ(rowNotifications, 0);
}

}  // namespace
