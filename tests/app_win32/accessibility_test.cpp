// albumora.exe as a screen reader meets it on Windows: the test starts the real program with its
// demo service and, from its own process, walks the main window through Microsoft Active
// Accessibility (AccessibleObjectFromWindow, AccessibleChildren, the IAccessible of each
// element) and through UI Automation's client functions (UiaNodeFromHandle, UiaNavigate,
// UiaFind, UiaGetPropertyValue, the patterns), operates it through them (the account, OK, a
// row's default action) and hears its focus events (SetWinEventHook). Each walk is printed.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/wide_text.h"
#include "tests/app_win32/uia_client.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The main window's exact caption; SetUp finds the window by this text together with its class
// name, and both walks expect it as the name of their root element.
const std::string kCaption = "Albumora   [Tessaly]";
// The name under which both interfaces expose the account edit box; every lookup compares it
// exactly, so a renamed box is simply not found.
const std::string kAccount = "输入QQ号码";
// The OK button's name, inner spaces included; lookups compare it exactly, and the caption-button
// check leaves out the push button with this name.
const std::string kOk = "确    定";

// Handles the test thread's messages (COM's and the event hook's) until done() or the time is up.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
  // The deadline is fixed once, so time spent handling messages counts against the limit.
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    // done() runs after the queue is drained, so a callback dispatched in this round, such as a
    // focus event, is already seen.
    if (done()) return true;
    // The deadline is checked only after done(), so a condition met in the last round still counts
    // as success.
    if (std::chrono::steady_clock::now() > until) return false;
    // With no handles this is a message-aware sleep of at most 20 ms that wakes early on any
    // input; with the 20 s default, an idle wait runs at most about a thousand rounds.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// A minimal owning COM pointer: it holds one reference, adds one on copy and releases it on
// destruction.
template <class T>
class Com {
 public:
  Com() = default;
  // Adopts p's reference without AddRef; callers pass pointers whose reference they already own.
  explicit Com(T* p) : p_(p) {}
  // A copy shares the object but takes a reference of its own, so each copy releases
  // independently.
  Com(const Com& other) : p_(other.p_) {
    if (p_ != nullptr) p_->AddRef();
  }
  // Copy-and-swap: other is a by-value copy that already holds its reference, and its destructor
  // releases the pointer swapped out of this one, so self-assignment stays balanced.
  Com& operator=(Com other) {
    std::swap(p_, other.p_);
    return *this;
  }
  ~Com() {
    if (p_ != nullptr) p_->Release();
  }
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  // Precondition: the Com is empty, since the pointer is overwritten through this address without
  // Release.
  T** put() { return &p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// Takes ownership of the BSTR and frees it. The length comes from SysStringLen, so embedded nulls
// are kept, and a null BSTR gives an empty string.
std::string Take(BSTR text) {
  const std::string utf8 = text != nullptr ? sys::utf8FromWide(std::wstring_view(text, SysStringLen(text))) : std::string();
  SysFreeString(text);
  return utf8;
}

// The varChild that makes IAccessible calls address the element itself rather than a simple child;
// it is returned by value and owns nothing, so it needs no VariantClear.
VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// ---- MSAA ----

struct MsaaItem {
  // Kept so that tests can act on the element later: set its value, do its default action, or
  // hit-test from it.
  Com<IAccessible> object;
  // Nesting level in the walk, 0 for the window's client object; Print indents by it, and
  // TableRows uses it to find where a table's subtree ends.
  int depth = 0;
  LONG role = 0;
  // A bit set of STATE_SYSTEM_* flags, tested with &.
  LONG state = 0;
  // Each field stays empty when the object does not answer with S_OK.
  std::string name, value, action;
};

// A property is kept only when the call returns S_OK, so S_FALSE or an error leaves its default.
// Role and state are taken only as VT_I4; any other type leaves 0.
MsaaItem Describe(Com<IAccessible> object, int depth) {
  MsaaItem item;
  item.object = object;
  item.depth = depth;
  BSTR text = nullptr;
  if (object->get_accName(Self(), &text) == S_OK) item.name = Take(text);
  if (object->get_accValue(Self(), &text) == S_OK) item.value = Take(text);
  if (object->get_accDefaultAction(Self(), &text) == S_OK) item.action = Take(text);
  VARIANT v;
  VariantInit(&v);
  if (object->get_accRole(Self(), &v) == S_OK && v.vt == VT_I4) item.role = v.lVal;
  VariantInit(&v);
  if (object->get_accState(Self(), &v) == S_OK && v.vt == VT_I4) item.state = v.lVal;
  return item;
}

// A depth-first preorder walk: each element is appended before its children, so a subtree ends at
// the first later item whose depth is not greater. TableRows relies on this order.
void WalkMsaa(Com<IAccessible> object, int depth, std::vector<MsaaItem>& out) {
  out.push_back(Describe(object, depth));
  LONG count = 0;
  // An element that fails here or has no children ends its branch.
  if (object->get_accChildCount(&count) != S_OK || count <= 0) return;
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  LONG got = 0;
  // AccessibleChildren fills at most count VARIANTs and reports the number filled in got; only
  // those are read.
  if (FAILED(AccessibleChildren(object.get(), 0, count, children.data(), &got))) return;
  for (LONG i = 0; i < got; ++i) {
    VARIANT& child = children[std::size_t(i)];
    Com<IAccessible> inner;
    // Only children given as objects (VT_DISPATCH) are descended into; children given as VT_I4 ids
    // have no object of their own and are skipped.
    if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(inner.put()));
    // Clearing releases the VARIANT's IDispatch; inner keeps the separate reference QueryInterface
    // gave it.
    VariantClear(&child);
    if (inner) WalkMsaa(inner, depth + 1, out);
  }
}

// The system's role name, cut to fit 64 wide characters; it is used only for printing.
std::string RoleText(LONG role) {
  wchar_t text[64] = {};
  GetRoleTextW(DWORD(role), text, UINT(std::size(text)));
  return sys::utf8FromWide(text);
}

// Prints one line per element, indented two spaces per level, with value, action and focus only
// when present; a depth-2 cell named x prints as four spaces, the role text and "x" in quotes.
void Print(const char* title, const std::vector<MsaaItem>& items) {
  std::cout << "---- " << title << " (" << items.size() << " elements) ----\n";
  for (const MsaaItem& item : items) {
    std::cout << std::string(std::size_t(item.depth) * 2, ' ') << RoleText(item.role) << " \"" << item.name << "\"";
    if (!item.value.empty()) std::cout << " value=\"" << item.value << "\"";
    if (!item.action.empty()) std::cout << " action=" << item.action;
    if (item.state & STATE_SYSTEM_FOCUSED) std::cout << " focused";
    std::cout << "\n";
  }
}

// Returns pointers into items, in walk order, so they are valid only while that vector stays
// unchanged.
std::vector<const MsaaItem*> All(const std::vector<MsaaItem>& items, LONG role) {
  std::vector<const MsaaItem*> found;
  for (const MsaaItem& item : items)
    if (item.role == role) found.push_back(&item);
  return found;
}
// Returns the first match in walk order, or null; later elements with the same role and name are
// ignored.
const MsaaItem* Named(const std::vector<MsaaItem>& items, LONG role, const std::string& name) {
  for (const MsaaItem& item : items)
    if (item.role == role && item.name == name) return &item;
  return nullptr;
}

// The rows of the n-th table of a walk, with their cells' names.
std::vector<std::vector<std::string>> TableRows(const std::vector<MsaaItem>& items, int table) {
  std::vector<std::vector<std::string>> rows;
  // Counts the tables seen so far; it starts at -1 so that the first table raises it to 0 and
  // matches table index 0.
  int tables = -1;
  // The chosen table's depth, or -1 until the table is found.
  int tableDepth = -1;
  for (const MsaaItem& item : items) {
    // In preorder, the first item at or above the table's depth lies outside its subtree; for a
    // table at depth 2, the next item at depth 2 ends collection.
    if (tableDepth >= 0 && item.depth <= tableDepth) break;
    // Thanks to &&, the counter rises only on table items, so the n-th table in walk order is
    // chosen.
    if (item.role == ROLE_SYSTEM_TABLE && ++tables == table) {
      tableDepth = item.depth;
      continue;
    }
    if (tableDepth < 0) continue;
    // Each row opens a new list, and cells go to the latest row; for the items row, a, b, row, c
    // the result is {{a, b}, {c}}. Cells before any row are dropped.
    if (item.role == ROLE_SYSTEM_ROW) rows.emplace_back();
    if (item.role == ROLE_SYSTEM_CELL && !rows.empty()) rows.back().push_back(item.name);
  }
  // The result is empty when there are fewer tables than the index asks for, or the table has no
  // rows.
  return rows;
}

// ---- UI Automation ----

struct UiaItem {
  // Owned by the UiaWalk that recorded it; its destructor releases the node.
  uia_client::Node node = nullptr;
  int depth = 0;
  // A UI Automation control type id such as kButton, or -1 when Number could not read it.
  int controlType = 0;
  std::string name;
};

// Walk records each node in items, which this object owns until it is destroyed. f_ is a
// reference, so the function table must outlive the walk.
class UiaWalk {
 public:
  explicit UiaWalk(const uia_client::Functions& f) : f_(f) {}
  // Releases only the nodes Walk recorded; nodes returned by FindAll belong to the caller.
  ~UiaWalk() {
    for (const UiaItem& item : items) f_.nodeRelease(item.node);
  }
  // Copying is deleted: two copies would each release the same nodes.
  UiaWalk(const UiaWalk&) = delete;
  UiaWalk& operator=(const UiaWalk&) = delete;

  // Returns an empty string both when the call fails and when the value is not a BSTR, so an empty
  // name and an unreadable one look the same.
  std::string Text(uia_client::Node node, PROPERTYID property) const {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(f_.getPropertyValue(node, property, &v)) || v.vt != VT_BSTR) {
      VariantClear(&v);
      return {};
    }
    const std::string text = sys::utf8FromWide(std::wstring_view(v.bstrVal, SysStringLen(v.bstrVal)));
    VariantClear(&v);
    return text;
  }
  // Returns -1 as a sentinel, which no control type id (50000 and above) can equal.
  int Number(uia_client::Node node, PROPERTYID property) const {
    VARIANT v;
    VariantInit(&v);
    const int n = SUCCEEDED(f_.getPropertyValue(node, property, &v)) && v.vt == VT_I4 ? v.lVal : -1;
    VariantClear(&v);
    return n;
  }

  // The node next to node in the direction (NavigateDirection_*), or null.
  uia_client::Node Navigate(uia_client::Node node, int direction) const {
    // An always-true condition, so navigation skips no element.
    uia_client::Condition all{uia_client::kConditionTrue};
    // Asks for the element alone, so the answer holds one row per element with its node in column
    // 0.
    uia_client::CacheRequest request{&all, uia_client::kScopeElement, nullptr, 0, nullptr, 0, uia_client::kModeFull};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    // A failed call or a missing neighbour gives null, which ends Walk's loops.
    if (FAILED(f_.navigate(node, direction, &all, &request, &data, &structure)) || data == nullptr) return nullptr;
    // Only the node is used; the tree-structure string is freed.
    SysFreeString(structure);
    return FirstNode(data);
  }
  // Every element under node (not node itself) of the control type: UiaFind finds them all,
  // and their control type picks them (wine 8 compares no property in a find's condition).
  std::vector<uia_client::Node> FindAll(uia_client::Node node, int controlType) const {
    uia_client::Condition all{uia_client::kConditionTrue};
    uia_client::FindParams params{-1, FALSE, TRUE, &all};
    uia_client::CacheRequest request{&all, uia_client::kScopeElement, nullptr, 0, nullptr, 0, uia_client::kModeFull};
    SAFEARRAY *data = nullptr, *offsets = nullptr, *structures = nullptr;
    // The answer holds every element under node; the control type is filtered below.
    const HRESULT found = f_.find(node, &params, &request, &data, &offsets, &structures);
    // Only the node array is read, so the offsets and structure arrays are freed at once.
    if (offsets != nullptr) SafeArrayDestroy(offsets);
    if (structures != nullptr) SafeArrayDestroy(structures);
    std::vector<uia_client::Node> nodes;
    if (FAILED(found) || data == nullptr) return nodes;
    // One row per element found; its first column is the element's node.
    LONG first = 0, last = -1;
    // The rows are dimension 1. If the bound calls fail, first 0 and last -1 leave the loop empty.
    SafeArrayGetLBound(data, 1, &first);
    SafeArrayGetUBound(data, 1, &last);
    for (LONG i = first; i <= last; ++i) {
      uia_client::Node n = NodeAt(data, i);
      // A row whose node cannot be taken is skipped.
      if (n == nullptr) continue;
      // Nodes of another type are released at once, so every node returned is one the caller must
      // release.
      if (Number(n, UIA_ControlTypePropertyId) == controlType) nodes.push_back(n);
      else f_.nodeRelease(n);
    }
    // Destroying the answer clears its VARIANTs; kept nodes survive through the reference their
    // copies took in NodeAt.
    SafeArrayDestroy(data);
    return nodes;
  }

  // The same preorder as WalkMsaa: each child's whole subtree is walked before Navigate moves on
  // to the next sibling. The root is recorded too, so the destructor releases it.
  void Walk(uia_client::Node node, int depth) {
    items.push_back({node, depth, Number(node, UIA_ControlTypePropertyId), Text(node, UIA_NamePropertyId)});
    // The loop ends when Navigate returns null, meaning there is no first child or no next
    // sibling.
    for (uia_client::Node child = Navigate(node, NavigateDirection_FirstChild); child != nullptr;) {
      Walk(child, depth + 1);
      child = Navigate(child, NavigateDirection_NextSibling);
    }
  }
  // Control types are printed as raw ids, for example 50000 for a button.
  void Print(const char* title) const {
    std::cout << "---- " << title << " (" << items.size() << " elements) ----\n";
    for (const UiaItem& item : items) {
      std::cout << std::string(std::size_t(item.depth) * 2, ' ') << item.controlType << " \"" << item.name << "\"\n";
    }
  }
  // Returns the first match in walk order; the pointer is into items.
  const UiaItem* Named(int controlType, const std::string& name) const {
    for (const UiaItem& item : items)
      if (item.controlType == controlType && item.name == name) return &item;
    return nullptr;
  }
  int Count(int controlType) const {
    int n = 0;
    for (const UiaItem& item : items) n += item.controlType == controlType ? 1 : 0;
    return n;
  }

  // Public so that tests can scan the walk in its exact preorder.
  std::vector<UiaItem> items;

 private:
  // The node of the first element of a cache request's answer; the answer is let go.
  uia_client::Node FirstNode(SAFEARRAY* data) const {
    // Takes row 0's node and then lets the answer go; the node keeps its own reference.
    uia_client::Node node = NodeAt(data, 0);
    SafeArrayDestroy(data);
    return node;
  }
  // The node of the element in row of a cache request's answer, with a reference of its own.
  uia_client::Node NodeAt(SAFEARRAY* data, LONG row) const {
    // Column 0 of the given row is where the node is stored.
    LONG at[2] = {row, 0};
    VARIANT v;
    VariantInit(&v);
    uia_client::Node node = nullptr;
    // SafeArrayGetElement copies the element, taking a reference; nodeFromVariant turns it into a
    // node, and node stays null if either step fails.
    if (SUCCEEDED(SafeArrayGetElement(data, at, &v)) && FAILED(f_.nodeFromVariant(&v, &node))) node = nullptr;
    return node;  // holds the reference the copied VARIANT took
  }

  // A reference to the loaded function table, which is not copied.
  const uia_client::Functions& f_;
};

// Wine up to 8 serves UI Automation's tree and its plain properties but neither the control
// patterns (UiaGetPatternProvider is an unimplemented stub that ends the caller) nor the Value
// pattern's properties (UiaGetPropertyValue knows no Value.Value): there, what needs them is
// done through MSAA alone and said so.
bool UiaPatternsServed() {
  using Version = const char*(CDECL*)();
  // Looks up wine_get_version in ntdll; null means the function is absent and the test is on
  // Windows itself.
  const auto wineVersion = reinterpret_cast<Version>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
  // On Windows, both the patterns and the Value property are taken as served.
  if (wineVersion == nullptr) return true;
  // atoi reads only the leading major number: "8.0" gives 8, not served, and "9.0" gives 9,
  // served.
  const bool served = std::atoi(wineVersion()) > 8;
  // Printed so that the log shows why a check was left out.
  if (!served) std::cout << "wine " << wineVersion() << ": no UI Automation patterns or Value property to test\n";
  return served;
}

// UI Automation control type ids that the walks compare: button, edit, data grid, data item and
// text.
inline constexpr int kButton = 50000, kEdit = 50004, kDataGrid = 50028, kDataItem = 50029, kText = 50020;

// ---- the program ----

class AccessibleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // CreateProcessW below passes a null environment, so the child inherits this one; the variable
    // is removed first so the program does not see it.
    SetEnvironmentVariableW(L"ALBUMORA_DISPLAY", nullptr);
    // A single-threaded apartment: COM calls and the out-of-context WinEvent callbacks reach this
    // thread as messages, which WaitFor pumps.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    // The folder is unique per process and test, so runs and tests share no downloads; anything
    // left over from an earlier run is removed first.
    out_ = fs::temp_directory_path() / ("albumora_msaa_" + std::to_string(GetCurrentProcessId()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(out_);
    fs::create_directories(out_);
    // The quoted path, demo mode and output folder. CreateProcessW may write into the command-line
    // buffer, so it gets line.data() from a writable wstring.
    std::wstring line = L"\"" + fs::path(ALBUMORA_EXECUTABLE).make_preferred().wstring() + L"\" --demo --out \"" +
                        out_.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // No handles are inherited; process_ receives the process and thread handles, which TearDown
    // closes.
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_));
    // The main window, by its caption, once the splash is gone.
    const std::wstring caption = sys::wideFromUtf8(kCaption);
    ASSERT_TRUE(WaitFor(
        [&] {
          // Matched by class and caption, so the splash window does not count.
          window_ = FindWindowW(L"AlbumoraWindow", caption.c_str());
          // The window must be visible, not merely exist, before any walk starts.
          return window_ != nullptr && IsWindowVisible(window_);
        },
        60s))
        << "the main window did not show";
  }

  void TearDown() override {
    // process_ starts zeroed, so a null hProcess means no program was started and there is nothing
    // to end.
    if (process_.hProcess != nullptr) {
      // Asks the program to close normally; a test that has already closed it leaves window_ null.
      if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
      // After a 20 s grace the program is killed with exit code 99, and the test is marked failed.
      if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end";
        TerminateProcess(process_.hProcess, 99);
      }
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    CoUninitialize();
    std::error_code ignored;
    // The error_code overload keeps a file that is still locked from throwing during teardown.
    fs::remove_all(out_, ignored);
  }

  // A failure is recorded as a test failure and returns an empty Com.
  Com<IAccessible> Client() {
    Com<IAccessible> client;
    EXPECT_EQ(AccessibleObjectFromWindow(window_, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(client.put())),
              S_OK);
    return client;
  }
  std::vector<MsaaItem> Walk() {
    std::vector<MsaaItem> items;
    // An empty Com gives an empty walk, which the tests' empty and null checks then catch.
    if (Com<IAccessible> client = Client()) WalkMsaa(client, 0, items);
    return items;
  }
  // Walks until the album table has rows rows.
  std::vector<MsaaItem> WalkUntilAlbums(std::size_t rows) {
    std::vector<MsaaItem> items;
    // WaitFor's result is not checked; a timeout shows up as a wrong row count in the caller's own
    // checks.
    WaitFor([&] {
      items = Walk();
      // Table 0, the first in walk order, holds the albums.
      return TableRows(items, 0).size() == rows;
    });
    return items;
  }

  PROCESS_INFORMATION process_{};
  // Set to null by a test that closes the program, so TearDown posts nothing to a window that is
  // gone.
  HWND window_ = nullptr;
  fs::path out_;
};

TEST_F(AccessibleProgram, MsaaFindsTheWindowItsCaptionButtonsTheAccountBoxAndOk) {
  const std::vector<MsaaItem> items = Walk();
  Print("MSAA walk of the main window", items);
  ASSERT_FALSE(items.empty());
  // The walk's root is the client object, named by the window caption.
  EXPECT_EQ(items[0].name, kCaption);
  EXPECT_EQ(items[0].role, ROLE_SYSTEM_CLIENT);

  // The caption buttons: push buttons named by their hints, each pressed by its default action.
  std::vector<std::string> captionButtons;
  for (const MsaaItem* button : All(items, ROLE_SYSTEM_PUSHBUTTON)) {
    // Push buttons at depth 1 other than OK count as caption buttons, and every push button, OK
    // included, must offer "press".
    if (button->depth == 1 && button->name != kOk) captionButtons.push_back(button->name);
    EXPECT_EQ(button->action, "press") << button->name;
  }
  // Both lists are sorted, so the order of the children does not matter.
  std::sort(captionButtons.begin(), captionButtons.end());
  std::vector<std::string> expected{"系统菜单", "最小化", "最大化", "向上卷拢", "关闭"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(captionButtons, expected);

  const MsaaItem* account = Named(items, ROLE_SYSTEM_TEXT, kAccount);
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->value, "10001");
  EXPECT_TRUE(account->state & STATE_SYSTEM_FOCUSABLE);
  const MsaaItem* ok = Named(items, ROLE_SYSTEM_PUSHBUTTON, kOk);
  ASSERT_NE(ok, nullptr);
  // The tables are named, though they show no caption.
  EXPECT_NE(Named(items, ROLE_SYSTEM_TABLE, "相册列表"), nullptr);
  EXPECT_NE(Named(items, ROLE_SYSTEM_TABLE, "相片列表"), nullptr);

  // Where the OK button is, the window's object finds it.
  LONG x = 0, y = 0, w = 0, h = 0;
  // accLocation gives screen coordinates; for x=100, y=200, w=80, h=24 the hit test below probes
  // (140, 212), the button's centre.
  ASSERT_EQ(ok->object->accLocation(&x, &y, &w, &h, Self()), S_OK);
  EXPECT_GT(w, 0);
  VARIANT hit;
  VariantInit(&hit);
  ASSERT_EQ(items[0].object->accHitTest(x + w / 2, y + h / 2, &hit), S_OK);
  // A VT_I4 answer would be a simple child or the window itself; a full object is required.
  ASSERT_EQ(hit.vt, VT_DISPATCH);
  Com<IAccessible> under;
  hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(under.put()));
  VariantClear(&hit);
  ASSERT_TRUE(under);
  EXPECT_EQ(Describe(under, 0).name, kOk);
}

TEST_F(AccessibleProgram, UiAutomationFindsTheWindowItsCaptionButtonsTheAccountBoxAndOk) {
  // Null when uiautomationcore.dll lacks one of the client functions.
  const uia_client::Functions* f = uia_client::Load();
  ASSERT_NE(f, nullptr) << "uiautomationcore.dll lacks a client function";
  uia_client::Node root = nullptr;
  // The root node is recorded by walk.Walk, so walk's destructor releases it.
  ASSERT_EQ(f->nodeFromHandle(window_, &root), S_OK);
  UiaWalk walk(*f);
  walk.Walk(root, 0);
  walk.Print("UI Automation walk of the main window");
  EXPECT_EQ(walk.Text(root, UIA_NamePropertyId), kCaption);
  for (const char* name : {"系统菜单", "最小化", "最大化", "向上卷拢", "关闭"}) EXPECT_NE(walk.Named(kButton, name), nullptr) << name;
  const UiaItem* account = walk.Named(kEdit, kAccount);
  ASSERT_NE(account, nullptr);
  // The Value property is checked only where it is served; names and the tree are checked
  // everywhere.
  if (UiaPatternsServed()) {
    EXPECT_EQ(walk.Text(account->node, UIA_ValueValuePropertyId), "10001");
  }
  EXPECT_NE(walk.Named(kButton, kOk), nullptr);
  // Two data grids, the album table and the photo table.
  EXPECT_EQ(walk.Count(kDataGrid), 2);

  // Found from the window by UiaFind: the six buttons, OK among them.
  std::vector<std::string> names;
  // FindAll hands each node to the caller, so each is released after its name is read.
  for (uia_client::Node button : walk.FindAll(root, kButton)) {
    names.push_back(walk.Text(button, UIA_NamePropertyId));
    f->nodeRelease(button);
  }
  std::sort(names.begin(), names.end());
  // Five caption buttons plus OK, sorted because the order of the find is not checked.
  std::vector<std::string> expected{"系统菜单", "最小化", "最大化", "向上卷拢", "关闭", kOk};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST_F(AccessibleProgram, OkListsTheDemoAlbumsAndBothInterfacesReadTheRowsAndCells) {
  // The account set and OK pressed through MSAA: account 10002 has one album.
  std::vector<MsaaItem> items = Walk();
  // Both elements must exist before Named's results are dereferenced below.
  ASSERT_TRUE(Named(items, ROLE_SYSTEM_TEXT, kAccount) != nullptr && Named(items, ROLE_SYSTEM_PUSHBUTTON, kOk) != nullptr);
  // These copies take their own references, so the objects outlive the items vector, which is
  // replaced below.
  const Com<IAccessible> account = Named(items, ROLE_SYSTEM_TEXT, kAccount)->object;
  const Com<IAccessible> ok = Named(items, ROLE_SYSTEM_PUSHBUTTON, kOk)->object;
  // put_accValue takes a BSTR; it is allocated for the call and freed right after it.
  BSTR value = SysAllocString(L"10002");
  EXPECT_EQ(account->put_accValue(Self(), value), S_OK);
  SysFreeString(value);
  // Reading the value back confirms the program took it before OK is pressed.
  EXPECT_EQ(Describe(account, 0).value, "10002");
  EXPECT_EQ(ok->accDoDefaultAction(Self()), S_OK);
  items = WalkUntilAlbums(1);
  const auto one = TableRows(items, 0);
  ASSERT_EQ(one.size(), 1u) << "the album table after OK for 10002";
  // Each album row has four cells; columns 0, 2 and 3 are compared, and column 1 is not.
  ASSERT_EQ(one[0].size(), 4u);
  EXPECT_EQ(one[0][0], "家人");
  EXPECT_EQ(one[0][2], "12");
  EXPECT_EQ(one[0][3], "V10002F1");

  // Then through UI Automation's Value and Invoke patterns (where served): account 10001 has
  // three.
  const uia_client::Functions* f = uia_client::Load();
  ASSERT_NE(f, nullptr);
  uia_client::Node root = nullptr;
  ASSERT_EQ(f->nodeFromHandle(window_, &root), S_OK);
  // With patterns served, the value is set and OK pressed through UI Automation; otherwise the
  // MSAA path repeats so that the rest of the test still runs.
  if (UiaPatternsServed()) {
    UiaWalk walk(*f);
    walk.Walk(root, 0);
    const UiaItem* accountNode = walk.Named(kEdit, kAccount);
    const UiaItem* okNode = walk.Named(kButton, kOk);
    ASSERT_TRUE(accountNode != nullptr && okNode != nullptr);
    uia_client::Pattern valuePattern = nullptr, invokePattern = nullptr;
    // S_OK alone is not enough: a null provider means the element lacks the pattern, which is
    // checked next.
    ASSERT_EQ(f->getPatternProvider(accountNode->node, UIA_ValuePatternId, &valuePattern), S_OK);
    ASSERT_NE(valuePattern, nullptr) << "no Value pattern on the account box";
    EXPECT_EQ(f->setValue(valuePattern, L"10001"), S_OK);
    // Each pattern is released as soon as it has been used.
    f->patternRelease(valuePattern);
    ASSERT_EQ(f->getPatternProvider(okNode->node, UIA_InvokePatternId, &invokePattern), S_OK);
    ASSERT_NE(invokePattern, nullptr) << "no Invoke pattern on OK";
    EXPECT_EQ(f->invoke(invokePattern), S_OK);
    f->patternRelease(invokePattern);
  } else {
    value = SysAllocString(L"10001");
    EXPECT_EQ(account->put_accValue(Self(), value), S_OK);
    SysFreeString(value);
    EXPECT_EQ(ok->accDoDefaultAction(Self()), S_OK);
  }

  // Account 10001 has three albums, so the wait lasts until three rows show.
  items = WalkUntilAlbums(3);
  Print("MSAA walk after listing 10001", items);
  const auto rows = TableRows(items, 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "春天的花");
  EXPECT_EQ(rows[1][0], "旅行 2008");
  EXPECT_EQ(rows[2][0], "空相册");
  EXPECT_EQ(rows[1][3], "V10001A2");
  // Rows of every table in walk order; the album table comes first, so index 1 is the second album
  // row.
  const auto rowItems = All(items, ROLE_SYSTEM_ROW);
  ASSERT_GE(rowItems.size(), 3u);
  EXPECT_EQ(rowItems[1]->action, "activate");
  EXPECT_TRUE(rowItems[1]->state & STATE_SYSTEM_SELECTABLE);

  // The same rows and cells through UI Automation.
  UiaWalk after(*f);
  after.Walk(root, 0);
  after.Print("UI Automation walk after listing 10001");
  std::vector<std::string> rowNames, cellNames;
  int grids = 0;
  for (std::size_t i = 0; i < after.items.size(); ++i) {
    const UiaItem& item = after.items[i];
    if (item.controlType == kDataGrid) ++grids;
    // grids counts the data grids passed, so only the first grid's subtree is collected; items
    // before the first grid are skipped by grids 0.
    if (grids != 1) continue;
    if (item.controlType == kDataItem) rowNames.push_back(item.name);
    // In preorder, a text element right after a data item is that row's first cell, whose name
    // must equal the row's.
    if (item.controlType == kText && i > 0 && after.items[i - 1].controlType == kDataItem) cellNames.push_back(item.name);
  }
  EXPECT_EQ(rowNames, (std::vector<std::string>{"春天的花", "旅行 2008", "空相册"}));
  EXPECT_EQ(cellNames, (std::vector<std::string>{"春天的花", "旅行 2008", "空相册"}));
  f->nodeRelease(root);
}

TEST_F(AccessibleProgram, ARowsDefaultActionDownloadsItsAlbum) {
  std::vector<MsaaItem> items = Walk();
  const MsaaItem* ok = Named(items, ROLE_SYSTEM_PUSHBUTTON, kOk);
  ASSERT_NE(ok, nullptr);
  ASSERT_EQ(ok->object->accDoDefaultAction(Self()), S_OK);
  items = WalkUntilAlbums(3);
  const MsaaItem* trip = Named(items, ROLE_SYSTEM_ROW, "旅行 2008");
  ASSERT_NE(trip, nullptr);
  // The row's default action starts the download this test waits for.
  ASSERT_EQ(trip->object->accDoDefaultAction(Self()), S_OK);
  // The album's photos fill the photo table and land in the album's folder.
  const fs::path album = out_ / "10001" / "V10001A2";
  const bool downloaded = WaitFor(
      [&] {
        items = Walk();
        std::error_code ignored;
        // Done once the photo table, table 1, has six rows and the folder holds at least six
        // entries; && skips counting while the folder is still missing.
        return TableRows(items, 1).size() == 6 && fs::is_directory(album, ignored) &&
               std::distance(fs::directory_iterator(album, ignored), fs::directory_iterator()) >= 6;
      },
      60s);
  Print("MSAA walk after the download", items);
  EXPECT_TRUE(downloaded);
  EXPECT_EQ(TableRows(items, 1).size(), 6u);
}

// Focus events as a screen reader hears them: the element each one names, read at once.
std::vector<std::string>* heardFocus = nullptr;

// Runs on this thread while WaitFor pumps messages. It resolves the event's object and reads its
// name at once; a failed name read records "?", and an event with no resolvable object is dropped.
void CALLBACK FocusHeard(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  Com<IAccessible> source;
  VARIANT which;
  VariantInit(&which);
  // The event may resolve to a parent plus a child id in which, so the name is asked with which
  // rather than Self().
  if (AccessibleObjectFromEvent(hwnd, DWORD(object), DWORD(child), source.put(), &which) != S_OK || !source) return;
  BSTR name = nullptr;
  const std::string text = source->get_accName(which, &name) == S_OK ? Take(name) : std::string("?");
  VariantClear(&which);
  // heardFocus is null outside the focus test, so events arriving after it are ignored.
  if (heardFocus != nullptr) heardFocus->push_back(text);
}

TEST_F(AccessibleProgram, TabMovesTheFocusAndTheFocusEventsArrive) {
  std::vector<std::string> heard;
  heardFocus = &heard;
  // Focus events only, from the program's process on any of its threads, delivered out of context
  // through this thread's message queue.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &FocusHeard, process_.dwProcessId, 0,
                                       WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  // The account box has the focus when the window opens.
  std::vector<MsaaItem> items = Walk();
  ASSERT_NE(Named(items, ROLE_SYSTEM_TEXT, kAccount), nullptr);
  const Com<IAccessible> account = Named(items, ROLE_SYSTEM_TEXT, kAccount)->object;
  // The account box must hold the focus when the window first opens.
  EXPECT_TRUE(Describe(account, 0).state & STATE_SYSTEM_FOCUSED);

  // Tab, as the keyboard sends it to the window: the focus goes on to OK.
  PostMessageW(window_, WM_KEYDOWN, VK_TAB, 0x000F0001);
  PostMessageW(window_, WM_KEYUP, VK_TAB, LPARAM(0xC00F0001));
  // Waits until the latest name heard is OK's.
  EXPECT_TRUE(WaitFor([&] { return !heard.empty() && heard.back() == kOk; })) << "no focus event for OK";
  VARIANT focus;
  VariantInit(&focus);
  // The client object reports which element has the focus; a full object (VT_DISPATCH) is
  // required.
  ASSERT_EQ(Client()->get_accFocus(&focus), S_OK);
  ASSERT_EQ(focus.vt, VT_DISPATCH);
  Com<IAccessible> focused;
  focus.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(focused.put()));
  VariantClear(&focus);
  EXPECT_EQ(Describe(focused, 0).name, kOk);
  EXPECT_FALSE(Describe(account, 0).state & STATE_SYSTEM_FOCUSED);

  // The focus given back to the account box by MSAA, heard as well.
  ASSERT_EQ(account->accSelect(SELFLAG_TAKEFOCUS, Self()), S_OK);
  EXPECT_TRUE(WaitFor([&] { return !heard.empty() && heard.back() == kAccount; })) << "no focus event for the account box";
  EXPECT_TRUE(Describe(account, 0).state & STATE_SYSTEM_FOCUSED);
  // Unhooked before the pointer is cleared, so that no callback writes to heard after it.
  UnhookWinEvent(hook);
  heardFocus = nullptr;
  std::cout << "focus events heard:";
  for (const std::string& name : heard) std::cout << " \"" << name << "\"";
  std::cout << "\n";
}

TEST_F(AccessibleProgram, AnObjectWhoseElementIsGoneSaysSoAndOutlivesTheProgramSafely) {
  std::vector<MsaaItem> items = Walk();
  ASSERT_EQ(Named(items, ROLE_SYSTEM_PUSHBUTTON, kOk)->object->accDoDefaultAction(Self()), S_OK);
  items = WalkUntilAlbums(3);
  const MsaaItem* last = Named(items, ROLE_SYSTEM_ROW, "空相册");
  ASSERT_NE(last, nullptr);
  // The row's object is kept through its own reference after the row itself disappears.
  Com<IAccessible> held = last->object;
  // Account 10002 has one album: the third row goes.
  const MsaaItem* account = Named(items, ROLE_SYSTEM_TEXT, kAccount);
  BSTR value = SysAllocString(L"10002");
  ASSERT_EQ(account->object->put_accValue(Self(), value), S_OK);
  SysFreeString(value);
  ASSERT_EQ(Named(items, ROLE_SYSTEM_PUSHBUTTON, kOk)->object->accDoDefaultAction(Self()), S_OK);
  // The walk is discarded; only the wait for the table to shrink to one row matters.
  WalkUntilAlbums(1);
  BSTR name = nullptr;
  // A row that is gone answers CO_E_OBJNOTCONNECTED and sets no name.
  EXPECT_EQ(held->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(name, nullptr);

  // The program ends while the test holds an object of it: asked again, it fails, nothing more.
  Com<IAccessible> client = Client();
  PostMessageW(window_, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process_.hProcess, 20000), WAIT_OBJECT_0);
  // Cleared so TearDown posts nothing, and its wait on the ended process returns at once.
  window_ = nullptr;
  LONG count = 0;
  // Calls into the ended program must fail with an error code rather than hang or crash the test.
  EXPECT_TRUE(FAILED(client->get_accChildCount(&count)));
  EXPECT_TRUE(FAILED(held->get_accName(Self(), &name)));
}

}  // namespace
