// Forms, windowed controls and the application object, driven through real messages and
// injected input on the headless display.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/button.h"
#include "platform/classlib/class_builder.h"
#include "platform/classlib/class_registry.h"
#include "platform/classlib/edit.h"
#include "platform/classlib/form.h"
#include "platform/classlib/group_box.h"
#include "platform/classlib/image.h"
#include "platform/classlib/label.h"
#include "platform/classlib/layout_reader.h"
#include "platform/classlib/list_view.h"
#include "platform/classlib/menus.h"
#include "platform/classlib/panel.h"
#include "platform/classlib/status_bar.h"
#include "platform/classlib/thread.h"
#include "platform/classlib/timer.h"
#include "platform/controls/control_messages.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system_values.h"

namespace {

using namespace classlib;
using user::HWND;

// A main window like the album tool's: a group box holding a label, an edit box, a button and
// a table with a popup menu, a second table below and a status bar.
constexpr const char* kMainLayout = R"(
object Form1: TTestMainForm
  Left = 100
  Top = 50
  ClientWidth = 400
  ClientHeight = 300
  BorderStyle = bsSingle
  BorderIcons = []
  Caption = "Albumora   [Tessaly]"
  Font.Name = "MS Sans Serif"
  Font.Height = -11
  object GroupBox1: TGroupBox
    Left = 0
    Top = 0
    Width = 400
    Height = 150
    Caption = "获取QQ相册的信息"
    TabOrder = 0
    object Label1: TLabel
      Left = 8
      Top = 26
      Width = 81
      Height = 18
      Caption = "输入QQ号码："
      TabOrder = 0
    end
    object Edit1: TEdit
      Left = 92
      Top = 24
      Width = 105
      Height = 18
      Text = "10001"
      TabOrder = 1
      Font.Name = "Arial"
      Font.Height = 14
      Font.Color = clBlack
    end
    object Button1: TButton
      Left = 199
      Top = 22
      Width = 73
      Height = 19
      Caption = "确    定"
      TabOrder = 2
      OnClick = Button1Click
    end
    object ListView1: TListView
      Left = 1
      Top = 48
      Width = 398
      Height = 100
      ViewStyle = vsReport
      GridLines = True
      RowSelect = True
      FullDrag = True
      PopupMenu = PopupMenu1
      OnDblClick = ListView1DblClick
      TabOrder = 3
      Columns = <
        item
          Caption = "相册名字"
          Width = 102
        end
        item
          Caption = "相册ID"
          Width = 200
        end>
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 279
    Width = 400
    Height = 21
    Align = alBottom
    Panels = <
      item
        Text = "one"
        Width = 137
      end
      item
        Text = "two"
      end>
  end
  object PopupMenu1: TPopupMenu
    object N1: TMenuItem
      Caption = "下载相册"
      OnClick = N1Click
    end
  end
end
)";

// Form class that kMainLayout names. The strings given to Method and Field are the handler names
// (Button1Click, ListView1DblClick, N1Click) and object names used in the layout, so renaming a
// member means renaming it in the layout as well. The counters record how often each bound handler
// ran.
class TTestMainForm : public TForm {
 public:
  explicit TTestMainForm(TComponent* owner) : TForm(owner) {}
  static const ClassInfo& ClassType() {
    // Built once, on first call, as a function-local static. It derives from TForm::ClassType() so
    // the registry sees TTestMainForm as a TForm.
    static const ClassInfo info = ClassBuilder<TTestMainForm>("TTestMainForm", TForm::ClassType())
                                      .Method("Button1Click", &TTestMainForm::Button1Click)
                                      .Method("ListView1DblClick", &TTestMainForm::ListView1DblClick)
                                      .Method("N1Click", &TTestMainForm::N1Click)
                                      .Field("GroupBox1", &TTestMainForm::GroupBox1)
                                      .Field("Label1", &TTestMainForm::Label1)
                                      .Field("Edit1", &TTestMainForm::Edit1)
                                      .Field("Button1", &TTestMainForm::Button1)
                                      .Field("ListView1", &TTestMainForm::ListView1)
                                      .Field("StatusBar1", &TTestMainForm::StatusBar1)
                                      .Field("PopupMenu1", &TTestMainForm::PopupMenu1)
                                      .Creatable()
                                      .Build();
    return info;
  }
  // Returns the static info, so a TTestMainForm reached through a base pointer still reports its
  // own class.
  const ClassInfo& classInfo() const override { return ClassType(); }

  void Button1Click(TObject*) {
    // The count goes up before the throw, so clicks whose handler failed are counted too; the
    // exception test expects 2 after two failing clicks.
    ++buttonClicks;
    if (throwOnClick) throw std::runtime_error("Element does not contain a single text node");
  }
  void ListView1DblClick(TObject*) { ++doubleClicks; }
  void N1Click(TObject*) { ++menuClicks; }

  // Stay null until the layout reader fills them by name; the first test asserts Button1 is set
  // before using any of them.
  TGroupBox* GroupBox1 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TListView* ListView1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  int buttonClicks = 0;
  int doubleClicks = 0;
  int menuClicks = 0;
  bool throwOnClick = false;
};

// Each test gets a new 1024×768 headless display inside its own desktop and a fresh application.
// Message boxes never block: the answerer records their text, runs the optional onBox hook and
// answers OK.
class FormsTest : public ::testing::Test {
 protected:
  FormsTest() {
    // Ownership moves into the desktop; screen keeps a raw pointer for injecting input and stays
    // valid only while desktop lives.
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1024, 768}, {}});
    screen = headless.get();
    desktop = std::make_unique<user::Desktop>(user::DesktopOptions{clock, std::move(headless)});
    // Records the text before calling onBox, so a hook can count boxes.size() including the
    // current box.
    desktop->setMessageBoxAnswerer([this](const user::MessageBoxRequest& request) {
      boxes.push_back(request.text);
      if (onBox) onBox();
      return user::IDOK;
    });
    // Registers the test form class by name so reading kMainLayout can resolve "TTestMainForm".
    RegisterClass(TTestMainForm::ClassType());
    app = MakeComponent<TApplication>(nullptr);
    app->Initialize();
  }
  ~FormsTest() override {
    // Makes the order explicit: the application and its forms go before the desktop that holds
    // their windows.
    app.reset();
    desktop.reset();
  }

  TTestMainForm* CreateMainForm() {
    // CreateForm fills the null pointer with a new form of the pointer's type; the layout is then
    // read into that existing form.
    TTestMainForm* form = nullptr;
    app->CreateForm(form);
    LayoutReader::ReadInto(*form, kMainLayout, "main.layout");
    return form;
  }
  // The screen point at a control's client point.
  gdi::Point At(TControl* control, gdi::Point client) { return control->ClientToScreen(client); }
  // Handles the messages queued so far, including those produced by injected input.
  void Pump() { app->ProcessMessages(); }

  // Starts at 1000 and moves only when a test calls advance, so timers fire only when a test calls
  // advance and then pumps.
  std::shared_ptr<user::VirtualClock> clock = std::make_shared<user::VirtualClock>(1000);
  display::HeadlessDisplay* screen = nullptr;
  std::unique_ptr<user::Desktop> desktop;
  ComponentPtr<TApplication> app;
  // Texts of answered message boxes, in the order they were shown.
  std::vector<std::string> boxes;
  std::function<void()> onBox;
};

TEST_F(FormsTest, FormFromLayoutHasNestedWindowsAndBindsHandlers) {
  TTestMainForm* form = CreateMainForm();
  ASSERT_NE(form->Button1, nullptr);
  form->Show();
  Pump();
  // Nesting: windows are children of their parents' windows at the stored places.
  EXPECT_EQ(desktop->parent(form->Button1->WindowHandle()), form->GroupBox1->WindowHandle());
  EXPECT_EQ(desktop->parent(form->GroupBox1->WindowHandle()), form->WindowHandle());
  // Left 199, Top 22, Width 73, Height 19, straight from the layout at the default density.
  EXPECT_EQ(desktop->boundsInParent(form->Button1->WindowHandle()), gdi::Rect::fromSize(199, 22, 73, 19));
  EXPECT_EQ(desktop->className(form->Edit1->WindowHandle()), "Edit");
  EXPECT_EQ(desktop->className(form->ListView1->WindowHandle()), "SysListView32");
  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 300);
  EXPECT_EQ(desktop->windowText(form->WindowHandle()), "Albumora   [Tessaly]");
  EXPECT_EQ(form->Edit1->Text(), "10001");
  // Edit1 sets Font.Name, Font.Height and Font.Color, so it no longer follows its parent's font.
  EXPECT_FALSE(form->Edit1->ParentFont());
  EXPECT_EQ(form->Edit1->Font().Name(), "Arial");
  // Label1 sets no font, so it shows the form's "MS Sans Serif".
  EXPECT_EQ(form->Label1->Font().Name(), "MS Sans Serif");  // parent font
  // Tab order as stored.
  const std::vector<TWinControl*> tabs = form->GroupBox1->TabList();
  // Label1, Edit1, Button1 and ListView1 carry TabOrder 0 to 3 in the group box.
  ASSERT_EQ(tabs.size(), 4u);
  EXPECT_EQ(tabs[1], form->Edit1);
  EXPECT_EQ(tabs[3], form->ListView1);
  // The status bar is aligned to the bottom of the client area.
  EXPECT_EQ(form->StatusBar1->BoundsRect(), gdi::Rect::fromSize(0, 279, 400, 21));
  EXPECT_EQ(form->ListView1->Columns().Count(), 2);
  // Column 1 was stored with Width = 200; the window reports that width.
  EXPECT_EQ(desktop->sendMessage(form->ListView1->WindowHandle(), controls::LVM_GETCOLUMNWIDTH, 1), 200);

  // A click with the mouse runs the bound handler.
  screen->click(At(form->Button1, {10, 5}));
  Pump();
  EXPECT_EQ(form->buttonClicks, 1);
  // Typing into the edit box changes its text.
  form->Edit1->SetFocus();
  // Selects the stored "10001" so typing replaces it instead of adding to it.
  form->Edit1->SelectAll();
  screen->typeText("42");
  Pump();
  EXPECT_EQ(form->Edit1->Text(), "42");
}

TEST_F(FormsTest, AFormMadeForADenserScreenScalesItsLayoutOnceAndAgainWhenTheDensityChanges) {
  // Density is set before the form is created, so the layout's 96-dpi numbers are scaled by 144/96
  // = 1.5 as the form is made.
  desktop->setDpi(144);
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  EXPECT_EQ(form->Dpi(), 144);
  EXPECT_EQ(form->Left(), 150);  // the stored place (100, 50) on the denser screen
  EXPECT_EQ(form->Top(), 75);
  EXPECT_EQ(form->ClientWidth(), 600);
  EXPECT_EQ(form->ClientHeight(), 450);
  // Each edge scales on its own: (199, 22)-(272, 41) becomes (299, 33)-(408, 62).
  EXPECT_EQ(desktop->boundsInParent(form->Button1->WindowHandle()), gdi::Rect(299, 33, 408, 62));
  EXPECT_EQ(form->GroupBox1->BoundsRect(), gdi::Rect(0, 0, 600, 225));
  // Top 279×1.5 = 418.5 → 419 and bottom 300×1.5 = 450, so the bar stays flush with the client
  // area's bottom.
  EXPECT_EQ(form->StatusBar1->BoundsRect(), gdi::Rect(0, 419, 600, 450));  // still at the bottom
  // 137×1.5 = 205.5 → 206.
  EXPECT_EQ(form->StatusBar1->Panels().Items(0)->Width(), 206);
  EXPECT_EQ(desktop->sendMessage(form->ListView1->WindowHandle(), controls::LVM_GETCOLUMNWIDTH, 1), 300);
  // Fonts: an own font and the form's scale; a font that follows its parent's is not scaled twice.
  EXPECT_EQ(form->Font().Height(), -17);
  EXPECT_EQ(form->Edit1->Font().Height(), 21);
  EXPECT_EQ(form->Label1->Font().Height(), -17);

  // Moved to a 2x screen, the form scales from where it is.
  desktop->setDpi(192);
  Pump();
  EXPECT_EQ(form->Dpi(), 192);
  EXPECT_EQ(form->ClientWidth(), 800);
  EXPECT_EQ(form->ClientHeight(), 600);
  EXPECT_EQ(form->Button1->BoundsRect(), gdi::Rect(399, 44, 544, 83));
  EXPECT_EQ(form->Edit1->Font().Height(), 28);
  // -17×4/3 = -22.67 → -23; the label still follows the form's scaled font instead of being scaled
  // on its own.
  EXPECT_EQ(form->Label1->Font().Height(), -23);
  EXPECT_EQ(desktop->sendMessage(form->ListView1->WindowHandle(), controls::LVM_GETCOLUMNWIDTH, 1), 400);
}

TEST_F(FormsTest, PlainButtonClicksOnlyWhenReleasedOverIt) {
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  TButton* button = form->Button1;
  // Pressed, dragged off and released elsewhere: shown up once off, and no click.
  screen->press(At(button, {10, 5}));
  Pump();
  EXPECT_TRUE(button->Down());
  screen->moveMouse(At(button, {200, 5}));
  Pump();
  // Leaving the button while the mouse is held shows it raised again; no click happens on release
  // outside.
  EXPECT_FALSE(button->Down());
  screen->release(At(button, {200, 5}));
  Pump();
  EXPECT_EQ(form->buttonClicks, 0);
  // Dragged back on before the release: one click.
  screen->press(At(button, {10, 5}));
  screen->moveMouse(At(button, {200, 5}));
  screen->moveMouse(At(button, {12, 6}));
  Pump();
  EXPECT_TRUE(button->Down());
  screen->release(At(button, {12, 6}));
  Pump();
  EXPECT_EQ(form->buttonClicks, 1);
  // Space clicks when it is released, not when it goes down.
  screen->keyDown(user::VK_SPACE);
  Pump();
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(form->buttonClicks, 1);
  screen->keyUp(user::VK_SPACE);
  Pump();
  EXPECT_EQ(form->buttonClicks, 2);
}

TEST_F(FormsTest, ListViewItemsSelectionAndDoubleClick) {
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  TListView* list = form->ListView1;
  // Each row gets a caption and one sub-item, "id-a", "id-b", "id-c".
  for (const char* name : {"a", "b", "c"}) {
    TListItem* item = list->Items().Add();
    item->SetCaption(name);
    item->SubItems().Add(std::string("id-") + name);
  }
  // -1 and a null Selected stand for no selection.
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->Selected(), nullptr);
  list->SetItemIndex(1);
  EXPECT_EQ(list->Selected()->Caption(), "b");
  // Selecting the next row deselects the current one (single selection).
  list->Items()[2]->SetSelected(true);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->SelCount(), 1);
  // The row's texts are in the window.
  controls::LVITEM text;
  // Sub-item 1 is the first text after the caption, i.e. the "id-…" column.
  text.iSubItem = 1;
  desktop->sendMessage(list->WindowHandle(), controls::LVM_GETITEMTEXT, 2, user::toLParam(&text));
  EXPECT_EQ(text.text, "id-c");

  // Selection and rows survive the window being made again.
  list->RecreateWnd();
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->Items().Count(), 3);

  // A double-click on a row fires OnDblClick once.
  gdi::Rect row{controls::LVIR_BOUNDS, 0, 0, 0};
  desktop->sendMessage(list->WindowHandle(), controls::LVM_GETITEMRECT, 0, user::toLParam(&row));
  const gdi::Point p = At(list, {row.left + 10, row.top + 3});
  screen->click(p);
  // Two clicks at the same point with no clock advance count as a double-click; the first click
  // also selects row 0.
  screen->click(p);
  Pump();
  EXPECT_EQ(form->doubleClicks, 1);
  EXPECT_EQ(list->ItemIndex(), 0);

  // Clearing resets the index to -1 and empties the window's rows as well.
  list->Items().Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(desktop->sendMessage(list->WindowHandle(), controls::LVM_GETITEMCOUNT), 0);
}

TEST_F(FormsTest, InPlaceEditChangesOnlyTheRowCaption) {
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  TListView* list = form->ListView1;
  TListItem* item = list->Items().Add();
  item->SetCaption("old");
  item->SubItems().Add("4711");
  // LVM_EDITLABEL opens the in-place editor on row 0 and returns its window in the result.
  const HWND editor = user::hwndFromLParam(desktop->sendMessage(list->WindowHandle(), controls::LVM_EDITLABEL, 0));
  ASSERT_TRUE(desktop->isWindow(editor));
  // Start 0 and end -1 select all text, so "new" replaces "old".
  desktop->sendMessage(editor, controls::EM_SETSEL, 0, -1);
  screen->typeText("new");
  // Return ends editing and commits the text to the row's caption only; the sub-item keeps "4711".
  screen->pressKey(user::VK_RETURN);
  Pump();
  EXPECT_EQ(item->Caption(), "new");
  EXPECT_EQ(item->SubItems().Strings(0), "4711");
  controls::LVITEM text;
  desktop->sendMessage(list->WindowHandle(), controls::LVM_GETITEMTEXT, 0, user::toLParam(&text));
  EXPECT_EQ(text.text, "new");
  // A read-only table's window is made again without caption editing; the rows stay.
  EXPECT_TRUE(desktop->style(list->WindowHandle()) & controls::LVS_EDITLABELS);
  // Read-only changes a creation style, so the window is made again; the checks after it show the
  // style gone and the row kept.
  list->SetReadOnly(true);
  EXPECT_FALSE(desktop->style(list->WindowHandle()) & controls::LVS_EDITLABELS);
  EXPECT_EQ(list->Items()[0]->Caption(), "new");
  EXPECT_EQ(desktop->sendMessage(list->WindowHandle(), controls::LVM_GETITEMCOUNT), 1);
}

TEST_F(FormsTest, FormsAreListedInCreationOrderWithTheMainFormFirst) {
  TForm* first = nullptr;
  TForm* second = nullptr;
  TForm* third = nullptr;
  // The first form created becomes the main form; later ones are only listed.
  app->CreateForm(first);
  app->CreateForm(second);
  app->CreateForm(third);
  ASSERT_EQ(app->FormCount(), 3);
  EXPECT_EQ(app->Forms(0), first);
  EXPECT_EQ(app->Forms(1), second);
  EXPECT_EQ(app->Forms(2), third);
  EXPECT_EQ(app->MainForm(), first);
  EXPECT_EQ(app->FormsInOrder(), (std::vector<TCustomForm*>{first, second, third}));
  // Sending to a form makes its window first.
  EXPECT_FALSE(second->HandleAllocated());
  // second has no window yet; sending to it creates one first, as the next check shows.
  app->SendToForm(second, user::WM_USER + 1, 0, 0);
  EXPECT_TRUE(second->HandleAllocated());
  // Freeing a form takes it out of the list, so third moves from index 2 to 1.
  TComponent::Free(second);
  EXPECT_EQ(app->FormCount(), 2);
  EXPECT_EQ(app->Forms(1), third);
}

TEST_F(FormsTest, ExceptionInClickHandlerBecomesMessageBoxAndLoopGoesOn) {
  TTestMainForm* form = CreateMainForm();
  form->throwOnClick = true;
  form->Show();
  Pump();
  // Both clicks are only queued here; they are handled once Run starts, after onBox has been set.
  screen->click(At(form->Button1, {10, 5}));
  screen->click(At(form->Button1, {10, 5}));
  // The second box closes the main form, which ends the loop.
  onBox = [&] {
    // The click handler throws on each click; the application turns each exception into a box with
    // its text. After the second box the main form gets WM_CLOSE, which ends Run.
    if (boxes.size() == 2) desktop->postMessage(form->WindowHandle(), user::WM_CLOSE);
  };
  app->Run();  // returns once the main form has closed
  EXPECT_EQ(form->buttonClicks, 2);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Element does not contain a single text node",
                                             "Element does not contain a single text node"}));
  EXPECT_TRUE(app->Terminated());
}

TEST_F(FormsTest, CloseQueryCanRefuseAndOnMessageCanSwallow) {
  TTestMainForm* form = CreateMainForm();
  int queries = 0;
  // ++queries > 1 is false on the first query (refuse) and true on the second (allow).
  form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
  int swallowed = 0;
  // OnMessage sees posted messages before they are dispatched; marking WM_USER+7 handled keeps it
  // from the form, so reached stays 0.
  app->OnMessage = [&](user::MSG& msg, bool& handled) {
    if (msg.message == user::WM_USER + 7) {
      ++swallowed;
      handled = true;
    }
  };
  int reached = 0;
  form->Show();
  TWndMethod previous = form->WindowProc;
  // The form's WindowProc is replaced after Show, and the new procedure passes everything on to
  // the saved one. The saved one is put back after Run because this lambda captures locals of this
  // test by reference.
  form->WindowProc = [&](TMessage& m) {
    if (m.Msg == user::WM_USER + 7) ++reached;
    previous(m);
  };
  desktop->postMessage(form->WindowHandle(), user::WM_USER + 7);
  desktop->postMessage(form->WindowHandle(), user::WM_CLOSE);  // refused
  desktop->postMessage(form->WindowHandle(), user::WM_CLOSE);  // allowed: ends Run
  app->Run();
  form->WindowProc = previous;
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(swallowed, 1);
  EXPECT_EQ(reached, 0);
}

// Worker that updates a label through Synchronize three times and then posts WM_CLOSE to the form,
// which ends the application's Run.
class TLabelWorker : public TThread {
 public:
  TLabelWorker(TLabel* label, HWND form) : label_(label), form_(form) {}
  std::thread::id ranOn;

 protected:
  void Execute() override {
    // Stops early when the thread is told to terminate; otherwise k runs 1, 2, 3, so the caption
    // ends as "done 3".
    for (int k = 1; k <= 3 && !Terminated(); ++k) {
      Synchronize([this, k] {
        // Records which thread ran the block, to compare with the test's thread.
        ranOn = std::this_thread::get_id();
        label_->SetCaption("done " + std::to_string(k));
      });
    }
    // Posting from the worker thread goes through the current desktop; the close arrives after all
    // three Synchronize calls have returned.
    user::Desktop::current().postMessage(form_, user::WM_CLOSE);
  }

 private:
  TLabel* label_;
  HWND form_;
};

TEST_F(FormsTest, SynchronizeRunsOnTheUserInterfaceThreadWhileTheLoopRuns) {
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  // Run below is what executes the worker's Synchronize blocks; without a running loop they could
  // not run.
  auto* worker = TThread::Create<TLabelWorker>(false, form->Label1, form->WindowHandle());
  app->Run();  // the worker closes the form after its last Synchronize
  worker->WaitFor();
  // Every Synchronize block ran on the test's thread, which runs the loop.
  EXPECT_EQ(worker->ranOn, std::this_thread::get_id());
  EXPECT_EQ(form->Label1->Caption(), "done 3");
  EXPECT_EQ(worker->FatalException(), nullptr);
  delete worker;
}

TEST_F(FormsTest, WaitForOnTheUserInterfaceThreadLetsSynchronizeRun) {
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  auto* worker = TThread::Create<TLabelWorker>(false, form->Label1, form->WindowHandle());
  // No Run here: WaitFor on the user-interface thread itself executes pending Synchronize calls.
  // The worker's WM_CLOSE stays queued and is never handled.
  worker->WaitFor();  // would wait for ever if Synchronize could not run meanwhile
  EXPECT_EQ(form->Label1->Caption(), "done 3");
  delete worker;
}

// A worker that queues its steps goes on at once; the steps run on the user-interface thread
// in the order they were queued, and an error in one reaches the application's handler there.
class TQueueingWorker : public TThread {
 public:
  // Filled only by the queued steps, on the thread that handles messages.
  std::vector<int> ran;
  std::thread::id ranOn;
  std::atomic<bool> queuedAll{false};

 protected:
  void Execute() override {
    for (int k = 1; k <= 3; ++k) {
      // Queue returns without waiting, so all three steps are queued before any runs.
      Queue([this, k] {
        ranOn = std::this_thread::get_id();
        ran.push_back(k);
        // Step 2 throws after recording itself; step 3 is queued independently and still runs.
        if (k == 2) throw Exception("step 2 failed");
      });
    }
    queuedAll = true;
  }
};

TEST_F(FormsTest, QueuedStepsRunInOrderOnTheUserInterfaceThreadWithoutStoppingTheWorker) {
  std::vector<std::string> handled;
  app->OnException = [&](TObject*, const std::exception& e) { handled.push_back(e.what()); };
  auto* worker = TThread::Create<TQueueingWorker>(false);
  while (!worker->Finished()) std::this_thread::yield();  // no message is handled meanwhile
  EXPECT_TRUE(worker->queuedAll);
  EXPECT_TRUE(worker->ran.empty());
  // One ProcessMessages runs the three steps in order. Step 2's exception goes to OnException, and
  // step 3 still runs.
  app->ProcessMessages();
  EXPECT_EQ(worker->ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(worker->ranOn, std::this_thread::get_id());
  EXPECT_EQ(handled, std::vector<std::string>{"step 2 failed"});
  worker->WaitFor();
  delete worker;
}

TEST_F(FormsTest, AlignmentAndAnchorsFollowTheParent) {
  TForm* form = nullptr;
  app->CreateForm(form);
  // bsSizeable lets the client size change below.
  form->SetBorderStyle(bsSizeable);
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  form->Show();
  auto* top = new TPanel(form);
  top->SetParent(form);
  top->SetHeight(30);
  top->SetAlign(alTop);
  auto* bottom = new TPanel(form);
  bottom->SetParent(form);
  bottom->SetHeight(20);
  bottom->SetAlign(alBottom);
  auto* left = new TPanel(form);
  left->SetParent(form);
  left->SetWidth(50);
  left->SetAlign(alLeft);
  auto* client = new TPanel(form);
  client->SetParent(form);
  client->SetAlign(alClient);
  auto* anchored = new TButton(client);
  anchored->SetParent(client);
  anchored->SetBounds(150, 10, 50, 20);
  anchored->SetAnchors({akTop, akRight});
  // Client 300×200: top takes the first 30 rows, bottom the last 20 (y 180), left gets 50 wide
  // between them (height 150), and client gets what remains, 250×150.
  EXPECT_EQ(top->BoundsRect(), gdi::Rect::fromSize(0, 0, 300, 30));
  EXPECT_EQ(bottom->BoundsRect(), gdi::Rect::fromSize(0, 180, 300, 20));
  EXPECT_EQ(left->BoundsRect(), gdi::Rect::fromSize(0, 30, 50, 150));
  EXPECT_EQ(client->BoundsRect(), gdi::Rect::fromSize(50, 30, 250, 150));

  // Resizing the form realigns every control; the anchored button keeps its right margin.
  form->SetClientWidth(400);
  form->SetClientHeight(260);
  Pump();
  EXPECT_EQ(top->BoundsRect(), gdi::Rect::fromSize(0, 0, 400, 30));
  EXPECT_EQ(bottom->BoundsRect(), gdi::Rect::fromSize(0, 240, 400, 20));
  EXPECT_EQ(left->BoundsRect(), gdi::Rect::fromSize(0, 30, 50, 210));
  EXPECT_EQ(client->BoundsRect(), gdi::Rect::fromSize(50, 30, 350, 210));
  // The button sat at 150 + 50 = 200 in a 250-wide panel (right margin 50); the panel is now 350
  // wide, so 350 − 50 − 50 = 250.
  EXPECT_EQ(anchored->Left(), 250);  // 50 from the right edge, as before
  // Hiding a control gives its room to the others.
  top->Hide();
  // With top hidden, left starts at y 0 and takes 260 − 20 = 240.
  EXPECT_EQ(left->BoundsRect(), gdi::Rect::fromSize(0, 0, 50, 240));
}

TEST_F(FormsTest, RightClickShowsThePopupMenuAndChoosingRunsTheItem) {
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  int popups = 0;
  form->PopupMenu1->OnPopup = [&](TObject*) { ++popups; };
  TListItem* item = form->ListView1->Items().Add();
  item->SetCaption("album");
  // Right button on the list view, which has PopupMenu1 in the layout.
  screen->click(At(form->ListView1, {20, 30}), user::MouseButton::Right);
  Pump();
  auto* presenter = dynamic_cast<TMenuWindowPresenter*>(PopupMenuPresenter());
  ASSERT_NE(presenter, nullptr);
  ASSERT_TRUE(presenter->Showing());
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(form->PopupMenu1->PopupComponent(), form->ListView1);
  // The menu window is topmost and does not take activation, so the form stays active while the
  // menu is open.
  const user::DWORD ex = desktop->exStyle(presenter->Window());
  EXPECT_TRUE(ex & user::WS_EX_TOPMOST);
  EXPECT_TRUE(ex & user::WS_EX_NOACTIVATE);
  EXPECT_EQ(desktop->activeWindow(), form->WindowHandle());  // the menu never activates
  ASSERT_EQ(presenter->Rows().size(), 1u);
  const gdi::Rect row = presenter->RowRect(0);
  // RowRect is used as a screen point here, clicked directly without At.
  screen->click({row.left + 10, row.top + 5});
  Pump();
  EXPECT_EQ(form->menuClicks, 1);
  EXPECT_FALSE(presenter->Showing());

  // A press outside closes the menu without running anything.
  screen->click(At(form->ListView1, {20, 30}), user::MouseButton::Right);
  Pump();
  ASSERT_TRUE(presenter->Showing());
  // A point below the form on the 1024×768 screen, outside both the form and the menu.
  screen->click({5, 700});
  Pump();
  EXPECT_FALSE(presenter->Showing());
  EXPECT_EQ(form->menuClicks, 1);

  // The keyboard reaches the menu although the form keeps the focus: Down highlights the
  // item, Return chooses it; Escape closes without a command.
  screen->click(At(form->ListView1, {20, 30}), user::MouseButton::Right);
  Pump();
  ASSERT_TRUE(presenter->Showing());
  // The form keeps the focus; Down still moves the menu's highlight, to row 0, its only row.
  screen->pressKey(user::VK_DOWN);
  Pump();
  EXPECT_EQ(presenter->HotRow(), 0);
  screen->pressKey(user::VK_RETURN);
  Pump();
  EXPECT_EQ(form->menuClicks, 2);
  EXPECT_FALSE(presenter->Showing());
  screen->click(At(form->ListView1, {20, 30}), user::MouseButton::Right);
  Pump();
  screen->pressKey(user::VK_ESCAPE);
  Pump();
  EXPECT_FALSE(presenter->Showing());
  EXPECT_EQ(form->menuClicks, 2);
}

TEST_F(FormsTest, WindowProcTakeoverChainsAndSurvivesRecreation) {
  TForm* form = nullptr;
  app->CreateForm(form);
  form->SetBorderStyle(bsSingle);
  form->Show();
  Pump();
  std::vector<std::string> seen;
  TWndMethod saved = form->WindowProc;
  // Takes WM_USER+3 itself with result 33 without calling the saved procedure, and passes every
  // other message on after noting WM_NCCALCSIZE.
  form->WindowProc = [&](TMessage& m) {
    if (m.Msg == user::WM_NCCALCSIZE) seen.push_back("nccalcsize");
    if (m.Msg == user::WM_USER + 3) {
      seen.push_back("taken");
      m.Result = 33;
      return;
    }
    saved(m);
  };
  EXPECT_EQ(desktop->sendMessage(form->WindowHandle(), user::WM_USER + 3), 33);
  // Re-creating sends the new window's first messages through the replaced procedure, and the
  // window takes the styles of the form's properties.
  const HWND before = form->WindowHandle();
  // The form's new window gets its WM_NCCALCSIZE through the replaced procedure, which the seen
  // check proves; the old window is destroyed and the form stays visible.
  form->RecreateWnd();
  EXPECT_NE(form->WindowHandle(), before);
  EXPECT_FALSE(desktop->isWindow(before));
  EXPECT_NE(std::find(seen.begin(), seen.end(), "nccalcsize"), seen.end());
  EXPECT_TRUE(desktop->isWindowVisible(form->WindowHandle()));
  // Giving the procedure back restores the form's own handling.
  form->WindowProc = saved;
  seen.clear();
  // With the form's own procedure back, WM_USER+3 is not handled and returns 0.
  EXPECT_EQ(desktop->sendMessage(form->WindowHandle(), user::WM_USER + 3), 0);
  EXPECT_TRUE(seen.empty());
  // Border style and icons decide the window's styles.
  form->SetBorderIcons({});
  EXPECT_FALSE(desktop->style(form->WindowHandle()) & user::WS_SYSMENU);
  form->SetBorderStyle(bsNone);
  EXPECT_TRUE(desktop->style(form->WindowHandle()) & user::WS_POPUP);
  EXPECT_FALSE(desktop->style(form->WindowHandle()) & user::WS_CAPTION);
}

TEST_F(FormsTest, FocusChangesAreBroadcastAndTabMovesAlong) {
  TTestMainForm* form = CreateMainForm();
  std::vector<TWinControl*> told;
  TWndMethod saved = form->Button1->WindowProc;
  // Hooked before Show so the button hears every focus change; CM_FOCUSCHANGED carries the control
  // that got the focus in LParam, here another control, Edit1.
  form->Button1->WindowProc = [&](TMessage& m) {
    if (m.Msg == CM_FOCUSCHANGED) told.push_back(reinterpret_cast<TWinControl*>(m.LParam));
    saved(m);
  };
  form->Show();
  Pump();
  form->Edit1->SetFocus();
  EXPECT_EQ(form->ActiveControl(), form->Edit1);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), form->Edit1);
  // Tab moves from Edit1 (TabOrder 1) to Button1 (TabOrder 2).
  screen->pressKey(user::VK_TAB);
  Pump();
  EXPECT_EQ(form->ActiveControl(), form->Button1);
  EXPECT_TRUE(form->Button1->Focused());
  // Space on the focused button clicks it.
  screen->pressKey(user::VK_SPACE);
  Pump();
  EXPECT_EQ(form->buttonClicks, 1);
  // The short-cut hook sees keys first and may take them.
  form->OnShortCut = [](TMessage& m, bool& handled) { handled = m.WParam == user::VK_SPACE; };
  screen->pressKey(user::VK_SPACE);
  Pump();
  EXPECT_EQ(form->buttonClicks, 1);
}

TEST_F(FormsTest, EnabledChangeIsAnnouncedAndDisablesTheWindow) {
  TTestMainForm* form = CreateMainForm();
  form->Show();
  Pump();
  int announced = 0;
  TWndMethod saved = form->Button1->WindowProc;
  // Counts the CM_ENABLEDCHANGED that SetEnabled(false) sends to the button.
  form->Button1->WindowProc = [&](TMessage& m) {
    if (m.Msg == CM_ENABLEDCHANGED) ++announced;
    saved(m);
  };
  form->Button1->SetEnabled(false);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(desktop->isWindowEnabled(form->Button1->WindowHandle()));
  // The window is disabled, so the click reaches no handler.
  screen->click(At(form->Button1, {10, 5}));
  Pump();
  EXPECT_EQ(form->buttonClicks, 0);
}

TEST_F(FormsTest, MinimizingTheApplicationHidesItsFormsUntilRestored) {
  TForm* main = nullptr;
  TForm* tool = nullptr;
  app->CreateForm(main);
  app->CreateForm(tool);
  main->Show();
  tool->Show();
  Pump();
  int minimized = 0, restored = 0;
  app->OnMinimize = [&](TObject*) { ++minimized; };
  app->OnRestore = [&](TObject*) { ++restored; };
  // The main form's minimize command minimizes the whole application.
  desktop->sendMessage(main->WindowHandle(), user::WM_SYSCOMMAND, user::SC_MINIMIZE);
  EXPECT_TRUE(app->Minimized());
  EXPECT_TRUE(desktop->isIconic(main->WindowHandle()));
  EXPECT_FALSE(desktop->isWindowVisible(tool->WindowHandle()));
  EXPECT_EQ(minimized, 1);
  // Restoring undoes both and runs OnRestore once.
  app->Restore();
  EXPECT_FALSE(desktop->isIconic(main->WindowHandle()));
  EXPECT_TRUE(desktop->isWindowVisible(tool->WindowHandle()));
  EXPECT_EQ(restored, 1);
}

TEST_F(FormsTest, TimerFiresThroughTheLoopOnTheVirtualClock) {
  TForm* form = nullptr;
  app->CreateForm(form);
  auto* timer = new TTimer(form);
  int ticks = 0;
  timer->SetInterval(100);
  // The timer ticks without an explicit SetEnabled(true).
  timer->SetOnTimer([&](TObject*) { ++ticks; });
  // From 1000 to 1350 the 100 ms interval falls due at 1100, 1200 and 1300; one Pump delivers all
  // three ticks.
  clock->advance(350);
  Pump();
  EXPECT_EQ(ticks, 3);
  // Disabled, it stays at 3 however far the clock moves.
  timer->SetEnabled(false);
  clock->advance(500);
  Pump();
  EXPECT_EQ(ticks, 3);
}

TEST_F(FormsTest, ImageDrawsItsPictureOnTheParentAtTheFormsDensity) {
  // A 32 x 16 picture covers 32 x 16 device pixels at 1x and 64 x 32 at 2x.
  for (const int dpi : {96, 192}) {
    desktop->setDpi(dpi);
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 128, 96);
    auto* image = new TImage(form);
    image->SetParent(form);
    // The image is larger than the picture; the picture is drawn at its own scaled size, not
    // stretched to the image.
    image->SetBounds(0, 0, 129, 97);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(32, 16);
    bitmap->Canvas().fill(gdi::toPixel(0x0000FF));
    image->Picture().SetGraphic(std::move(bitmap));
    form->Show();
    Pump();
    const gdi::Bitmap shot = desktop->captureWindow(form->WindowHandle());
    const int scale = dpi / 96;
    // The corner pixel and the last pixel inside the picture are its color; one step right or
    // down, at 32×scale or 16×scale, is not.
    EXPECT_EQ(shot.colorAt(0, 0), gdi::Color(0x0000FF)) << dpi;
    EXPECT_EQ(shot.colorAt(32 * scale - 1, 16 * scale - 1), gdi::Color(0x0000FF)) << dpi;
    EXPECT_NE(shot.colorAt(32 * scale, 16 * scale - 1), gdi::Color(0x0000FF)) << dpi;
    EXPECT_NE(shot.colorAt(32 * scale - 1, 16 * scale), gdi::Color(0x0000FF)) << dpi;
    // Deleting the form before the next pass keeps the second pass's checks from seeing the first
    // form.
    delete form;
  }
}

}  // namespace
