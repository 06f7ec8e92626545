// The main window as assistive technology reads and operates it, through the accessibility
// model read directly on the headless display: the tree's roles, names, values and bounds, the
// operations (set the account, press OK, a row's default action), the events (focus on Tab,
// throttled progress), and that nothing of it exists while nobody listens. The album service is
// the demo service on 127.0.0.1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_classes.h"
#include "app/demo_service.h"
#include "app/endpoints.h"
#include "app/main_form.h"
#include "platform/classlib/accessibility.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

#undef VK_TAB
#undef VK_RETURN
#undef VK_DOWN
#undef VK_HOME
#undef VK_ESCAPE

namespace app {
namespace {

namespace fs = std::filesystem;
using classlib::AccEvent;
using classlib::AccessibleElement;
using classlib::AccessibleTree;
using classlib::AccId;
using classlib::AccRole;

// Records every accessibility event in arrival order with the element it names. Tests clear
// `events` between phases so that counts cover only the phase under check.
struct Recorder : classlib::AccessibleListener {
  std::vector<std::pair<AccEvent, AccId>> events;
  void AccessibleEventRaised(AccEvent event, AccId id) override { events.emplace_back(event, id); }
  // Counts entries that match both the event kind and the element id, so events of other kinds or
  // other elements never add to the count. The result is zero when nothing matched.
  int Count(AccEvent event, AccId id) const {
    int n = 0;
    for (const auto& [e, i] : events) n += e == event && i == id ? 1 : 0;
    return n;
  }
};

// Each test calls Start first: it builds a headless desktop on the fixture's virtual clock and
// shows the main form. Time then moves only through Settle, while downloads are waited out in real
// time by WaitForDownload.
class MainWindowAccessibility : public ::testing::Test {
 protected:
  // Teardown runs in reverse of Start. The listener is detached first, because each test's
  // Recorder is a local already destroyed by now. The output folder and endpoints are
  // process-wide, so they are cleared so the next test starts from neither.
  ~MainWindowAccessibility() override {
    classlib::SetAccessibleListener(nullptr);
    application_.reset();
    desktop_.reset();
    SetOutputFolder(std::nullopt);
    setCurrentEndpoints({});
    fs::remove_all(folder_);
  }

  // The display is 2600 by 2000 device pixels at `dpi`. Every message box is answered OK and its
  // text kept, so no modal box can stall a test, and `boxes_` staying empty proves that none
  // appeared.
  void Start(int dpi = 96) {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{2600, 2000}, {}, dpi});
    // The pointer is kept before ownership moves into the Desktop, which owns the display from
    // here on.
    screen_ = headless.get();
    user::DesktopOptions options;
    options.clock = clock_;
    options.display = std::move(headless);
    desktop_ = std::make_unique<user::Desktop>(std::move(options));
    desktop_->setMessageBoxAnswerer([this](const user::MessageBoxRequest& request) {
      boxes_.push_back(request.text);
      return user::IDOK;
    });
    // The folder name holds the process id and the test name, so concurrent runs and separate
    // tests never share a folder. Removing it first leaves the new folder empty even after an
    // earlier crash.
    folder_ = fs::temp_directory_path() / ("albumora_a11y_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    SetOutputFolder(folder_);
    // The endpoints point at the demo service and are set before the form exists.
    setCurrentEndpoints(resolveEndpoints(demo_.baseUrl(), {}, {}));
    RegisterAppClasses();
    application_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    // CreateForm sets the global Form1, which `form_` then keeps.
    classlib::Application->CreateForm(Form1);
    form_ = Form1;
    form_->Show();
    Settle();
  }
  // Messages are processed before the clock moves and again after, so any timer that falls due
  // during the advance also fires. With `ms` at 0 this is simply two message passes.
  void Settle(int ms = 0) {
    classlib::Application->ProcessMessages();
    clock_->advance(ms);
    classlib::Application->ProcessMessages();
  }
  // Polls with real sleeps rather than the virtual clock, for at most 20000 passes of at least 1
  // ms each. It stops early once DownloadRunning turns false, then settles the final messages.
  void WaitForDownload() {
    for (int i = 0; i < 20000 && form_->DownloadRunning(); ++i) {
      classlib::Application->ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Settle();
  }
  // Types an account into the account box with real key messages, replacing what it held.
  void TypeAccount(const std::string& account) {
    // Focusing and then selecting everything makes the typed text replace the whole value rather
    // than insert into it.
    form_->bsSkinEdit1->SetFocus();
    form_->bsSkinEdit1->SelectAll();
    screen_->typeText(account);
    Settle();
  }
  // When no element matches, the lookup records a non-fatal failure naming the role and name. It
  // returns a shared default element, so the caller reads empty fields instead of dereferencing
  // null and the test goes on.
  const AccessibleElement& Only(const AccessibleTree& tree, AccRole role, const std::string& name) {
    const AccessibleElement* found = tree.Find(role, name);
    EXPECT_NE(found, nullptr) << classlib::AccRoleName(role) << " " << name;
    static const AccessibleElement none;
    return found != nullptr ? *found : none;
  }
  // Tables come back in the order Elements() yields them. The tests rely on index 0 being the
  // album table and index 1 the photo table, as the first test checks.
  std::vector<const AccessibleElement*> Tables(const AccessibleTree& tree) {
    std::vector<const AccessibleElement*> tables;
    for (const AccessibleElement& e : tree.Elements())
      if (e.role == AccRole::Table) tables.push_back(&e);
    return tables;
  }
  // Looks only at direct children, in their listed order, that have the given role.
  std::vector<std::string> ChildNames(const AccessibleTree& tree, const AccessibleElement& e, AccRole role) {
    std::vector<std::string> names;
    for (int child : e.children)
      if (tree.At(child).role == role) names.push_back(tree.At(child).name);
    return names;
  }

  // The clock starts at 0 and is shared with the Desktop, so Settle's advance moves the desktop's
  // timers.
  std::shared_ptr<user::VirtualClock> clock_ = std::make_shared<user::VirtualClock>(0);
  // `demo_` is a member, so it exists before Start and is destroyed only after the destructor body
  // has torn down the form.
  DemoService demo_;
  display::HeadlessDisplay* screen_ = nullptr;
  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> application_;
  TForm1* form_ = nullptr;
  std::vector<std::string> boxes_;
  fs::path folder_;
};

TEST_F(MainWindowAccessibility, TheTreeNamesTheWindowItsCaptionButtonsAndControls) {
  Start();
  const AccessibleTree tree = classlib::BuildAccessibleTree();
  EXPECT_EQ(tree.Root().role, AccRole::Application);
  const AccessibleElement& window = Only(tree, AccRole::Window, "Albumora   [Tessaly]");
  // A parent index of 0 puts the window directly under the root Application element.
  EXPECT_EQ(window.parent, 0);
  // The element's bounds equal the desktop's rectangle for the same window, so both use the same
  // screen coordinates.
  EXPECT_EQ(window.bounds, desktop_->windowRect(form_->WindowHandle()));

  // The caption buttons, named by their hints, each pressing its command.
  for (const char* name : {"系统菜单", "最小化", "向上卷拢", "关闭"}) {
    // Each caption button must be a child of the window, pressable, visible, and non-empty. It
    // must also overlap the window's bounds, so it lies within the frame and not elsewhere.
    const AccessibleElement& button = Only(tree, AccRole::PushButton, name);
    EXPECT_EQ(tree.At(button.parent).id, window.id) << name;
    EXPECT_EQ(button.action, "press") << name;
    EXPECT_FALSE(button.Has(classlib::asInvisible)) << name;
    EXPECT_FALSE(button.bounds.isEmpty()) << name;
    EXPECT_FALSE(window.bounds.intersection(button.bounds).isEmpty()) << name;
  }

  const AccessibleElement& account = Only(tree, AccRole::EditableText, "输入QQ号码");
  // The account box starts out holding the value "10001".
  EXPECT_EQ(account.value, "10001");
  EXPECT_TRUE(account.Has(classlib::asFocusable));
  EXPECT_EQ(account.bounds, desktop_->windowRect(form_->bsSkinEdit1->WindowHandle()));

  const AccessibleElement& ok = Only(tree, AccRole::PushButton, "确    定");
  EXPECT_EQ(ok.action, "press");
  EXPECT_EQ(ok.bounds, desktop_->windowRect(form_->bsSkinButton1->WindowHandle()));

  const auto tables = Tables(tree);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->name, "相册列表");
  EXPECT_EQ(tables[1]->name, "相片列表");
  EXPECT_EQ(ChildNames(tree, *tables[0], AccRole::ColumnHeader),
            (std::vector<std::string>{"相册名字", "相册简介  [=双击相册  即可下载=]", "相片数量", "相册ID"}));
  EXPECT_EQ(ChildNames(tree, *tables[1], AccRole::ColumnHeader),
            (std::vector<std::string>{"相片名字", "相片简介", "获取进度", "相片地址"}));
  // There are no rows before any listing, but the four header columns are already counted.
  EXPECT_EQ(tables[0]->rowCount, 0);
  EXPECT_EQ(tables[0]->columnCount, 4);

  // The element is found by the label's own id, and the result is used without a null check.
  const AccessibleElement& progress = *tree.Find(form_->bsSkinLabel2->AccessibleIdOf());
  EXPECT_EQ(progress.role, AccRole::StaticText);
  EXPECT_TRUE(progress.Has(classlib::asLive));

  // If there are several status bars, the last one found is kept.
  const AccessibleElement* bar = nullptr;
  for (const AccessibleElement& e : tree.Elements())
    if (e.role == AccRole::StatusBar) bar = &e;
  ASSERT_NE(bar, nullptr);
  const auto panels = ChildNames(tree, *bar, AccRole::StaticText);
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(panels[0], "软件作者：Varnok");
}

TEST_F(MainWindowAccessibility, BoundsAreScreenDevicePixelsAtEveryScale) {
  // Each scale rebuilds the whole desktop. Before Start runs again, the listener, application and
  // desktop are released just as the destructor does.
  for (const int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    classlib::SetAccessibleListener(nullptr);
    application_.reset();
    desktop_.reset();
    Start(dpi);
    const AccessibleTree tree = classlib::BuildAccessibleTree();
    const AccessibleElement& ok = Only(tree, AccRole::PushButton, "确    定");
    const gdi::Rect okWindow = desktop_->windowRect(form_->bsSkinButton1->WindowHandle());
    EXPECT_EQ(ok.bounds, okWindow);
    // The OK button is 73 pixels wide at 96 dpi and scales with integer division. At 144 dpi that
    // is 73*144/96 = 109, and at 192 dpi it is 146.
    EXPECT_EQ(ok.bounds.width(), 73 * dpi / 96);
    // A caption button: the pixel under its centre is the frame's button there.
    const AccessibleElement& close = Only(tree, AccRole::PushButton, "关闭");
    const gdi::Rect window = desktop_->windowRect(form_->WindowHandle());
    // The close button lies no further right than the window, in its right half, and above the OK
    // button's top edge.
    EXPECT_LT(close.bounds.right, window.right + 1);
    EXPECT_GT(close.bounds.left, window.left + window.width() / 2);
    EXPECT_LT(close.bounds.bottom, okWindow.top);
  }
}

TEST_F(MainWindowAccessibility, SettingTheAccountAndPressingOkListsTheAlbumsAsRowsAndCells) {
  Start();
  AccessibleTree tree = classlib::BuildAccessibleTree();
  const AccId account = Only(tree, AccRole::EditableText, "输入QQ号码").id;
  const AccId ok = Only(tree, AccRole::PushButton, "确    定").id;
  // The value is set and OK pressed purely through the model. Settle then delivers the messages
  // those calls posted.
  ASSERT_TRUE(classlib::SetAccessibleValue(account, "10002"));
  ASSERT_TRUE(classlib::DoAccessibleAction(ok));
  Settle();
  tree = classlib::BuildAccessibleTree();
  EXPECT_EQ(tree.Find(account)->value, "10002");
  // The caret ends up at 5, after the last of the five characters set.
  EXPECT_EQ(tree.Find(account)->caret, 5);
  const AccessibleElement& albums = *Tables(tree)[0];
  ASSERT_EQ(albums.rowCount, 1);
  EXPECT_EQ(tree.TableCell(albums, 0, 0)->name, "家人");
  EXPECT_EQ(tree.TableCell(albums, 0, 2)->name, "12");
  EXPECT_EQ(tree.TableCell(albums, 0, 3)->name, "V10002F1");
  // Row -1 addresses the header row, so column 3 gives the header's name.
  EXPECT_EQ(tree.TableCell(albums, -1, 3)->name, "相册ID");
  // Row 1 is past the single row, so no cell is returned.
  EXPECT_EQ(tree.TableCell(albums, 1, 0), nullptr);

  // Typed with real keys, the same.
  TypeAccount("10001");
  ASSERT_TRUE(classlib::DoAccessibleAction(ok));
  Settle();
  tree = classlib::BuildAccessibleTree();
  EXPECT_EQ(tree.Find(account)->value, "10001");
  const AccessibleElement& three = *Tables(tree)[0];
  ASSERT_EQ(three.rowCount, 3);
  std::vector<std::string> rows;
  for (int child : three.children)
    if (tree.At(child).role == AccRole::TableRow) rows.push_back(tree.At(child).name);
  EXPECT_EQ(rows, (std::vector<std::string>{"春天的花", "旅行 2008", "空相册"}));
  // The row is looked up by the table's object plus a row part, so no walk through the children is
  // needed.
  const AccessibleElement& row1 = *tree.Find({three.id.object, classlib::AccPart::Row(1)});
  EXPECT_EQ(row1.action, "activate");
  EXPECT_TRUE(row1.Has(classlib::asSelectable));
  EXPECT_FALSE(row1.Has(classlib::asSelected));
  // Each row a row's height below the one before, inside the table when it shows.
  const AccessibleElement& row0 = *tree.Find({three.id.object, classlib::AccPart::Row(0)});
  // Rows are stacked with no gap: the second row's top equals the first row's top plus its height.
  EXPECT_EQ(row1.bounds.top - row0.bounds.top, row0.bounds.height());
  EXPECT_FALSE(three.bounds.intersection(row0.bounds).isEmpty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowAccessibility, ARowsDefaultActionDownloadsItsAlbumAsADoubleClickDoes) {
  Start();
  // The account box still holds its starting value, so this lists the albums of account 10001.
  ASSERT_TRUE(classlib::DoAccessibleAction(Only(classlib::BuildAccessibleTree(), AccRole::PushButton, "确    定").id));
  Settle();
  AccessibleTree tree = classlib::BuildAccessibleTree();
  // The table's object, kept by value: the tree it was read from is built anew below.
  const auto albums = Tables(tree)[0]->id.object;
  // Selection goes through the model alone, and the tree is rebuilt to read the new state.
  ASSERT_TRUE(classlib::SelectAccessible({albums, classlib::AccPart::Row(0)}));
  tree = classlib::BuildAccessibleTree();
  EXPECT_TRUE(tree.Find({albums, classlib::AccPart::Row(0)})->Has(classlib::asSelected));

  // Activating row 1 must start exactly one download, written under the account's folder in a
  // folder named by the album's id.
  ASSERT_TRUE(classlib::DoAccessibleAction({albums, classlib::AccPart::Row(1)}));
  WaitForDownload();
  EXPECT_EQ(form_->WorkersStarted(), 1);
  const fs::path album = folder_ / "10001" / "V10001A2";
  ASSERT_TRUE(fs::is_directory(album));
  int photos = 0;
  for (const auto& entry : fs::directory_iterator(album)) photos += entry.path().extension() == ".jpg" ? 1 : 0;
  EXPECT_EQ(photos, 6);
  tree = classlib::BuildAccessibleTree();
  const AccessibleElement& photoTable = *Tables(tree)[1];
  EXPECT_EQ(photoTable.rowCount, 6);
  EXPECT_EQ(tree.TableCell(photoTable, 1, 0)->name, "长城");
  EXPECT_EQ(tree.Find(form_->bsSkinLabel2->AccessibleIdOf())->value, form_->bsSkinLabel2->Caption());
  // A header or a row past the end does nothing.
  EXPECT_FALSE(classlib::DoAccessibleAction({albums, classlib::AccPart::Header(0)}));
  // Row 7 lies past the three rows, and this call must start no second worker.
  EXPECT_FALSE(classlib::DoAccessibleAction({albums, classlib::AccPart::Row(7)}));
  EXPECT_EQ(form_->WorkersStarted(), 1);
}

TEST_F(MainWindowAccessibility, TabMovesTheFocusAndTheListenerHearsEachStop) {
  Start();
  Recorder recorder;
  classlib::SetAccessibleListener(&recorder);
  // Focusing the button first makes the move to the account box a real change, so exactly one
  // FocusChanged event is expected for it.
  form_->bsSkinButton1->SetFocus();
  form_->bsSkinEdit1->SetFocus();
  Settle();
  EXPECT_EQ(recorder.Count(AccEvent::FocusChanged, form_->bsSkinEdit1->AccessibleIdOf()), 1);
  recorder.events.clear();
  // Tab order runs from the account box to OK and then to the album table, and each stop must be
  // announced once.
  screen_->pressKey(user::VK_TAB);
  Settle();
  EXPECT_EQ(recorder.Count(AccEvent::FocusChanged, form_->bsSkinButton1->AccessibleIdOf()), 1);
  screen_->pressKey(user::VK_TAB);
  Settle();
  EXPECT_EQ(recorder.Count(AccEvent::FocusChanged, form_->bsSkinListView1->AccessibleIdOf()), 1);
  const AccessibleTree tree = classlib::BuildAccessibleTree();
  EXPECT_TRUE(tree.Find(form_->bsSkinListView1->AccessibleIdOf())->Has(classlib::asFocused));
  EXPECT_FALSE(tree.Find(form_->bsSkinEdit1->AccessibleIdOf())->Has(classlib::asFocused));
  // Typing into the account box tells its value, once per change.
  form_->bsSkinEdit1->SetFocus();
  recorder.events.clear();
  // One typed character is one change, so exactly one ValueChanged event is expected.
  screen_->typeText("7");
  Settle();
  EXPECT_EQ(recorder.Count(AccEvent::ValueChanged, form_->bsSkinEdit1->AccessibleIdOf()), 1);
}

TEST_F(MainWindowAccessibility, ProgressChangesAreToldAtMostOnceAHalfSecondAndTheLastIsNeverLost) {
  Start();
  Recorder recorder;
  classlib::SetAccessibleListener(&recorder);
  const AccId label = form_->bsSkinLabel2->AccessibleIdOf();
  const PhotoOutcome done{};
  // With 100 as the total, each step k gives a different progress text, so every call really
  // changes the label.
  PhotoCount = 100;
  // A burst of ten within 90 ms: the first is told at once, the rest folded into one told when
  // the half second is over.
  for (int k = 1; k <= 10; ++k) {
    form_->ShowProgress(k, done);
    Settle(10);
  }
  EXPECT_EQ(recorder.Count(AccEvent::NameChanged, label), 1);
  // From 100 ms this moves to the throttle period minus 10 ms, just short of the window's end. The
  // pending change is still untold.
  Settle(int(classlib::kAccessibleThrottleMs) - 110);  // 490 ms after the first
  EXPECT_EQ(recorder.Count(AccEvent::NameChanged, label), 1);
  // This steps 10 ms past the window's end, so the folded changes are told as one.
  Settle(20);
  EXPECT_EQ(recorder.Count(AccEvent::NameChanged, label), 2);
  Settle(2000);
  EXPECT_EQ(recorder.Count(AccEvent::NameChanged, label), 2);  // nothing more was pending
  // After a quiet spell the next change is told at once.
  form_->ShowProgress(11, done);
  Settle();
  EXPECT_EQ(recorder.Count(AccEvent::NameChanged, label), 3);

  // A table's cells the same way, each cell on its own.
  classlib::TListItem* row = form_->bsSkinListView2->Items().Add();
  row->SetCaption("a");
  row->SubItems().SetLines({"b", "0%", "u"});
  Settle(1000);
  recorder.events.clear();
  // Cell (0, 2) is row 0, column 2. It is subitem index 1, because column 0 holds the caption.
  const AccId progressCell{form_->bsSkinListView2->AccessibleNumber(), classlib::AccPart::Cell(0, 2)};
  // Ten changes 5 ms apart: the first is told at once and the other nine fold into a single
  // pending report.
  for (int percent = 10; percent <= 100; percent += 10) {
    row->SubItems().SetStrings(1, std::to_string(percent) + "%");
    Settle(5);
  }
  EXPECT_EQ(recorder.Count(AccEvent::NameChanged, progressCell), 1);
  // After one full window the last pending value is told, and the tree then reads "100%".
  Settle(int(classlib::kAccessibleThrottleMs));
  EXPECT_EQ(recorder.Count(AccEvent::NameChanged, progressCell), 2);
  EXPECT_EQ(classlib::BuildAccessibleTree().Find(progressCell)->name, "100%");
}

// The album table's menu, opened with the pointer where the model says a row is: a popup menu
// at the top of the tree while it shows, its item disabled until an album is selected, chosen
// through its action; then the hint of a caption button.
TEST_F(MainWindowAccessibility, OpenMenusAndTheShownHintAreInTheTree) {
  Start();
  Recorder recorder;
  classlib::SetAccessibleListener(&recorder);
  ASSERT_TRUE(classlib::DoAccessibleAction(Only(classlib::BuildAccessibleTree(), AccRole::PushButton, "确    定").id));
  Settle();
  // Row -1: below the last row, where the right button selects nothing.
  const auto openMenuOverRow = [this](int row) {
    const AccessibleTree tree = classlib::BuildAccessibleTree();
    const AccessibleElement& albums = *Tables(tree)[0];
    const gdi::Rect r = row < 0 ? gdi::Rect{albums.bounds.left, albums.bounds.bottom - 12, albums.bounds.right, albums.bounds.bottom - 8}
                                : tree.Find({albums.id.object, classlib::AccPart::Row(row)})->bounds;
    screen_->click({r.left + r.width() / 2, r.top + r.height() / 2}, user::MouseButton::Right);
    Settle(50);
  };
  // Only direct children of the root count, which is where the test expects a shown popup menu.
  const auto popups = [](const AccessibleTree& tree) {
    std::vector<const AccessibleElement*> menus;
    for (int child : tree.Root().children)
      if (tree.At(child).role == AccRole::PopupMenu) menus.push_back(&tree.At(child));
    return menus;
  };

  openMenuOverRow(-1);
  // The right click below the rows left no album selected, which is why the item must read as
  // disabled.
  ASSERT_EQ(form_->bsSkinListView1->ItemIndex(), -1);
  AccessibleTree tree = classlib::BuildAccessibleTree();
  ASSERT_EQ(popups(tree).size(), 1u);
  const AccessibleElement& menu = *popups(tree)[0];
  ASSERT_EQ(menu.children.size(), 1u);
  const AccessibleElement& item = tree.At(menu.children[0]);
  EXPECT_EQ(item.role, AccRole::MenuItem);
  EXPECT_EQ(item.name, "下载相册");
  EXPECT_TRUE(item.Has(classlib::asDisabled));
  EXPECT_EQ(recorder.Count(AccEvent::MenuOpened, menu.id), 1);
  // Escape closes the menu. The close must be announced, and no popup may remain in the tree.
  screen_->pressKey(user::VK_ESCAPE);
  Settle(50);
  EXPECT_EQ(recorder.Count(AccEvent::MenuClosed, menu.id), 1);
  EXPECT_TRUE(popups(classlib::BuildAccessibleTree()).empty());

  openMenuOverRow(0);  // the right button selects the row
  tree = classlib::BuildAccessibleTree();
  ASSERT_EQ(popups(tree).size(), 1u);
  const AccessibleElement& enabled = tree.At(popups(tree)[0]->children[0]);
  EXPECT_FALSE(enabled.Has(classlib::asDisabled));
  // Choosing the item downloads the album selected by the right click, row 0, into its own folder.
  ASSERT_TRUE(classlib::DoAccessibleAction(enabled.id));
  Settle(50);
  WaitForDownload();
  EXPECT_EQ(form_->WorkersStarted(), 1);
  EXPECT_TRUE(fs::is_directory(folder_ / "10001" / "V10001A1"));
  EXPECT_TRUE(popups(classlib::BuildAccessibleTree()).empty());

  // The hint of the close button, once the pointer has rested on it.
  const gdi::Rect close = Only(classlib::BuildAccessibleTree(), AccRole::PushButton, "关闭").bounds;
  // The pointer rests on the close button's centre for 1100 ms of virtual time in all.
  screen_->moveMouse({close.left + close.width() / 2, close.top + close.height() / 2});
  Settle(100);
  Settle(1000);
  tree = classlib::BuildAccessibleTree();
  const AccessibleElement* tip = tree.Find(AccRole::ToolTip, "关闭");
  ASSERT_NE(tip, nullptr);
  // A parent index of 0 puts the shown hint directly under the root, not under the window.
  EXPECT_EQ(tip->parent, 0);
  EXPECT_EQ(recorder.Count(AccEvent::Shown, tip->id), 1);
}

// Type the account, Return lists it, Tab to the album table, arrows to an album, Return
// downloads it: no pointer anywhere.
TEST_F(MainWindowAccessibility, TheWholeFlowWorksByKeyboardAlone) {
  Start();
  TypeAccount("10002");
  // Return in the account box lists the account's albums without any click.
  screen_->pressKey(user::VK_RETURN);
  Settle();
  ASSERT_EQ(form_->bsSkinListView1->Items().Count(), 1);
  EXPECT_EQ(form_->bsSkinListView1->Items().Item(0)->Caption(), "家人");

  TypeAccount("10001");
  screen_->pressKey(user::VK_RETURN);
  Settle();
  ASSERT_EQ(form_->bsSkinListView1->Items().Count(), 3);
  screen_->pressKey(user::VK_TAB);  // OK
  screen_->pressKey(user::VK_TAB);  // the album table
  Settle();
  ASSERT_TRUE(form_->bsSkinListView1->Focused());
  // Return with no album selected goes to the default button, which lists again.
  screen_->pressKey(user::VK_RETURN);
  Settle();
  EXPECT_EQ(form_->WorkersStarted(), 0);
  // Home selects the first album and Down moves to index 1, the same album the row action test
  // downloads.
  screen_->pressKey(user::VK_HOME);
  screen_->pressKey(user::VK_DOWN);
  Settle();
  ASSERT_EQ(form_->bsSkinListView1->ItemIndex(), 1);
  screen_->pressKey(user::VK_RETURN);
  Settle();
  WaitForDownload();
  EXPECT_EQ(form_->WorkersStarted(), 1);
  EXPECT_EQ(form_->bsSkinListView2->Items().Count(), 6);
  int photos = 0;
  for (const auto& entry : fs::directory_iterator(folder_ / "10001" / "V10001A2")) photos += entry.path().extension() == ".jpg" ? 1 : 0;
  EXPECT_EQ(photos, 6);
  // The label ends on the text for six of six photos.
  EXPECT_EQ(form_->bsSkinLabel2->Caption(), ProgressText(6, 6));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowAccessibility, WithoutAListenerNothingIsNumberedOrBuilt) {
  Start();
  // The count is taken after Start, so anything numbered while the form was built does not count.
  const std::size_t before = classlib::AccessibleObject::NumberedObjects();
  form_->bsSkinEdit1->SetFocus();
  screen_->pressKey(user::VK_TAB);
  TypeAccount("10001");
  form_->bsSkinButton1->ButtonClick();
  Settle();
  form_->ShowProgress(1, PhotoOutcome{});
  Settle(1000);
  // Focus moves, typing, a click and a progress update all happened, yet with no listener none of
  // them numbered an object.
  EXPECT_EQ(classlib::AccessibleObject::NumberedObjects(), before);
  EXPECT_FALSE(classlib::AccessibilityListening());
}

}  // namespace
}  // namespace app
