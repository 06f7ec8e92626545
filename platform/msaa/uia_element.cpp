/*
 * Serves each accessible element to UI Automation as one COM object that answers the simple
 * provider, fragment, fragment root and all eight control pattern interfaces, keyed only by the
 * element's AccId and a shared Core. Almost every call goes through Serve. Serve carries the call
 * to the user-interface thread, clears the out parameter, and looks the id up in the Core's
 * current tree. If the element is gone, the call answers UIA_E_ELEMENTNOTAVAILABLE; otherwise a
 * body reads the found element or asks classlib to act on it. Offers decides which patterns an
 * element has from its role, state and action. Navigation and pattern calls hand out fresh objects
 * for the elements they reach. Calls that change the model invalidate the Core afterwards, and
 * Invoke defers its action until the call has answered.
 */
#include "platform/msaa/uia_element.h"

#include <vector>

#include "platform/msaa/com_object.h"

namespace msaa {

using classlib::AccessibleElement;
using classlib::AccessibleTree;
using classlib::AccId;
using classlib::AccRole;

// Maps a role to a UI Automation control type. Application and Window both become Window, and a
// table cell is plain Text.
int UiaControlType(AccRole role) {
  switch (role) {
    case AccRole::Application:
    case AccRole::Window: return kUiaWindow;
    case AccRole::Grouping: return kUiaGroup;
    case AccRole::PushButton: return kUiaButton;
    case AccRole::EditableText: return kUiaEdit;
    case AccRole::StaticText: return kUiaText;
    case AccRole::Table: return kUiaDataGrid;
    case AccRole::ColumnHeader: return kUiaHeaderItem;
    case AccRole::TableRow: return kUiaDataItem;
    case AccRole::TableCell: return kUiaText;
    case AccRole::StatusBar: return kUiaStatusBar;
    case AccRole::PopupMenu: return kUiaMenu;
    case AccRole::MenuItem: return kUiaMenuItem;
    case AccRole::Separator: return kUiaSeparator;
    case AccRole::ToolTip: return kUiaToolTip;
    case AccRole::ProgressBar: return kUiaProgressBar;
  }
  // Any role without a case here falls back to Group.
  return kUiaGroup;
}

namespace {

// An editable text always has a value, even an empty one. Any other element has one only while its
// value string is non-empty; for example, a progress bar with value "40%" gets a read-only Value
// pattern.
bool HasValue(const AccessibleElement& e) { return e.role == AccRole::EditableText || !e.value.empty(); }
bool InTable(const AccessibleElement& e) {
  // A cell or column header with column -1 offers neither GridItem nor TableItem.
  return (e.role == AccRole::TableCell || e.role == AccRole::ColumnHeader) && e.column >= 0;
}

// Whether the element has the pattern.
bool Offers(const AccessibleElement& e, PATTERNID pattern) {
  // Decided at each call from the element as it is now, so an element gains or loses a pattern as
  // its state or action changes.
  switch (pattern) {
    case UIA_InvokePatternId: return !e.action.empty();
    case UIA_ValuePatternId: return HasValue(e);
    case UIA_SelectionPatternId:
    case UIA_GridPatternId:
    case UIA_TablePatternId: return e.role == AccRole::Table;
    case UIA_SelectionItemPatternId: return e.Has(classlib::asSelectable);
    case UIA_GridItemPatternId:
    case UIA_TableItemPatternId: return InTable(e);
    default: return false;
  }
}

VARIANT Bool(bool value) {
  // VariantInit first, so the VARIANT starts empty before its type and value are set.
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// Walks up parents from index itself until it meets a Table; for example, cell 7 under row 5 under
// table 3 gives 3. The walk stops at index 0, which is never taken as a table, and then gives -1.
int TableOf(const AccessibleTree& tree, int index) {
  while (index > 0 && tree.At(index).role != AccRole::Table) index = tree.At(index).parent;
  return index > 0 ? index : -1;
}

// Depth-first in child order, checking the element before its children: the first focused element
// met is returned, or -1 if none is focused.
int FocusedUnder(const AccessibleTree& tree, int index) {
  if (tree.At(index).Has(classlib::asFocused)) return index;
  for (int child : tree.At(index).children) {
    const int found = FocusedUnder(tree, child);
    if (found >= 0) return found;
  }
  return -1;
}

// Holds no element data, only the id and the Core, so it can outlive its element; every call looks
// the element up again.
class UiaElement final : public ComObject<IRawElementProviderSimple, IRawElementProviderFragment,
                                           IRawElementProviderFragmentRoot, IInvokeProvider, IValueProvider,
                                           ISelectionProvider, ISelectionItemProvider, IGridProvider, IGridItemProvider,
                                           ITableProvider, ITableItemProvider> {
 public:
  UiaElement(std::shared_ptr<Core> core, AccId id) : core_(std::move(core)), id_(id) {}

  // ---- IUnknown ----
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // IUnknown maps to the IRawElementProviderSimple base, so every query for identity gives the
    // same pointer. Every interface is answered here whatever the element's patterns;
    // GetPatternProvider is what filters them.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) *out = static_cast<IRawElementProviderSimple*>(this);
    else if (iid == __uuidof(IRawElementProviderFragment)) *out = static_cast<IRawElementProviderFragment*>(this);
    else if (iid == __uuidof(IRawElementProviderFragmentRoot)) *out = static_cast<IRawElementProviderFragmentRoot*>(this);
    else if (iid == __uuidof(IInvokeProvider)) *out = static_cast<IInvokeProvider*>(this);
    else if (iid == __uuidof(IValueProvider)) *out = static_cast<IValueProvider*>(this);
    else if (iid == __uuidof(ISelectionProvider)) *out = static_cast<ISelectionProvider*>(this);
    else if (iid == __uuidof(ISelectionItemProvider)) *out = static_cast<ISelectionItemProvider*>(this);
    else if (iid == __uuidof(IGridProvider)) *out = static_cast<IGridProvider*>(this);
    else if (iid == __uuidof(IGridItemProvider)) *out = static_cast<IGridItemProvider*>(this);
    else if (iid == __uuidof(ITableProvider)) *out = static_cast<ITableProvider*>(this);
    else if (iid == __uuidof(ITableItemProvider)) *out = static_cast<ITableItemProvider*>(this);
    else return E_NOINTERFACE;
    // The caller owns the reference it gets back.
    AddRef();
    return S_OK;
  }

  // ---- IRawElementProviderSimple ----
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(enum ProviderOptions* options) override {
    if (options == nullptr) return E_POINTER;
    // Not COM's threading: UI Automation calls from threads of its own, and each call is
    // carried to the user-interface thread here (Core::OnUiThread).
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  // A pattern the element lacks answers S_OK with a null provider, which tells UI Automation the
  // pattern is absent. A pattern it has answers with this same object.
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      if (!Offers(self.element(), pattern)) return S_OK;
      *out = static_cast<IRawElementProviderSimple*>(this);
      AddRef();
      return S_OK;
    });
  }
  // Properties not handled here, and handled ones with nothing to say, stay VT_EMPTY (Serve
  // cleared the VARIANT), so UI Automation uses its default.
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      const AccessibleElement& e = self.element();
      switch (property) {
        case UIA_ControlTypePropertyId:
          out->vt = VT_I4;
          out->lVal = UiaControlType(e.role);
          break;
        // An empty name or description sets nothing, because PutText skips empty text unless told
        // otherwise.
        case UIA_NamePropertyId: PutText(*out, e.name); break;
        case UIA_HelpTextPropertyId: PutText(*out, e.description); break;
        case UIA_HasKeyboardFocusPropertyId: *out = Bool(e.Has(classlib::asFocused)); break;
        case UIA_IsKeyboardFocusablePropertyId: *out = Bool(e.Has(classlib::asFocusable)); break;
        case UIA_IsEnabledPropertyId: *out = Bool(!e.Has(classlib::asDisabled)); break;
        // An invisible element counts as offscreen too.
        case UIA_IsOffscreenPropertyId: *out = Bool(e.Has(classlib::asOffscreen) || e.Has(classlib::asInvisible)); break;
        case UIA_FrameworkIdPropertyId: PutText(*out, "albumora"); break;
        case UIA_ValueValuePropertyId:
          // Given even when empty, so an empty edit reports "" rather than no value.
          if (HasValue(e)) PutText(*out, e.value, true);
          break;
        case UIA_ValueIsReadOnlyPropertyId:
          // Only an editable text without the read-only state is writable; any other element with
          // a value reports read-only.
          if (HasValue(e)) *out = Bool(e.role != AccRole::EditableText || e.Has(classlib::asReadOnly));
          break;
        case kUiaLiveSettingProperty:
          // Live elements are polite; every other element leaves the property empty.
          if (e.Has(classlib::asLive)) {
            out->vt = VT_I4;
            out->lVal = kUiaPoliteLiveSetting;
          }
          break;
        default: break;
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
    return Serve(host, [&](const Found& self) -> HRESULT {
      // The window's element is hosted by the window: the system adds its own properties.
      if (self.element().parent != 0) return S_OK;
      // The host stays null when uiautomationcore.dll is not loaded or the element has no window.
      const UiaFunctions* uia = core_->Uia();
      HWND hwnd = core_->WindowOf(self);
      if (uia == nullptr || hwnd == nullptr) return S_OK;
      return uia->hostProviderFromHwnd(hwnd, host);
    });
  }

  // ---- IRawElementProviderFragment ----
  HRESULT STDMETHODCALLTYPE Navigate(enum NavigateDirection direction, IRawElementProviderFragment** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      const AccessibleTree& tree = *self.tree;
      const AccessibleElement& e = self.element();
      // -1 means no neighbour in that direction, and the answer stays null.
      int to = -1;
      switch (direction) {
        case NavigateDirection_Parent:
          // A window's element is its fragment's root: the system knows what is above.
          if (e.parent > 0) to = e.parent;
          break;
        case NavigateDirection_NextSibling:
        case NavigateDirection_PreviousSibling:
          if (e.parent > 0) {
            const std::vector<int>& siblings = tree.At(e.parent).children;
            // Moves one place from the element's position among its parent's children. For
            // example, the third of three children (position 2) asking for its next sibling gets
            // 3, which is out of range, so the answer is null.
            const int at = tree.IndexInParent(e) + (direction == NavigateDirection_NextSibling ? 1 : -1);
            if (at >= 0 && at < int(siblings.size())) to = siblings[std::size_t(at)];
          }
          break;
        case NavigateDirection_FirstChild:
          if (!e.children.empty()) to = e.children.front();
          break;
        case NavigateDirection_LastChild:
          if (!e.children.empty()) to = e.children.back();
          break;
      }
      // A new object for the element reached.
      if (to >= 0) *out = Fragment(tree.At(to).id);
      return S_OK;
    });
  }
  // For an element with object 12 and part 4, the array is {UiaAppendRuntimeId, 12, 4}; UI
  // Automation puts the host window's runtime id in front.
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      // The window's element takes the window's runtime id from its host.
      if (self.element().parent == 0) return S_OK;
      const int parts[] = {kUiaAppendRuntimeId, int(id_.object), int(id_.part)};
      *out = SafeArrayCreateVector(VT_I4, 0, ULONG(std::size(parts)));
      if (*out == nullptr) return E_OUTOFMEMORY;
      // SafeArrayPutElement copies each int into the array.
      for (LONG i = 0; i < LONG(std::size(parts)); ++i) SafeArrayPutElement(*out, &i, const_cast<int*>(&parts[i]));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(struct UiaRect* out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      const gdi::Rect& r = self.element().bounds;
      // An invisible element keeps the all-zero rectangle Serve set, which is empty.
      if (!self.element().Has(classlib::asInvisible)) *out = UiaRect{double(r.left), double(r.top), double(r.width()), double(r.height())};
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
    // Answers "none" without looking the element up.
    return core_->OnUiThread([&]() -> HRESULT {
      if (out == nullptr) return E_POINTER;
      *out = nullptr;
      return S_OK;
    }, kUiaElementNotAvailable);
  }
  HRESULT STDMETHODCALLTYPE SetFocus() override {
    return Serve([&](const Found&) -> HRESULT {
      // The model is asked to move focus; Invalidate follows so later calls see the result. The
      // call reports not supported when the model refuses.
      const bool done = classlib::FocusAccessible(id_);
      core_->Invalidate();
      return done ? S_OK : kUiaNotSupported;
    });
  }
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      // Even the top-level element answers with a new object for itself; no top level leaves the
      // answer null.
      const int top = Core::TopLevelOf(*self.tree, self.index);
      if (top < 0) return S_OK;
      *out = new UiaElement(core_, self.tree->At(top).id);
      return S_OK;
    });
  }

  // ---- IRawElementProviderFragmentRoot ----
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      // The point is truncated to whole pixels (10.7 becomes 10) before the search under this
      // element; finding nothing leaves the answer null.
      const int under = Core::ElementAt(*self.tree, self.index, POINT{LONG(x), LONG(y)});
      if (under >= 0) *out = Fragment(self.tree->At(under).id);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      const int focused = FocusedUnder(*self.tree, self.index);
      // Focus on this root itself, or on nothing under it, answers null.
      if (focused >= 0 && focused != self.index) *out = Fragment(self.tree->At(focused).id);
      return S_OK;
    });
  }

  // ---- Invoke ----
  HRESULT STDMETHODCALLTYPE Invoke() override {
    return Serve([&](const Found& self) -> HRESULT {
      // A disabled element refuses before anything is queued.
      if (self.element().Has(classlib::asDisabled)) return kUiaElementNotEnabled;
      // Done once this call has answered: the action may open a modal box.
      core_->Defer([id = id_, core = core_] {
        if (core->Connected()) classlib::DoAccessibleAction(id);
      });
      return S_OK;
    });
  }

  // ---- Value ----
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override {
    return Serve([&](const Found&) -> HRESULT {
      // The wide string is converted before the model sees it, and a refusal is reported as not
      // enabled.
      const bool done = classlib::SetAccessibleValue(id_, FromWide(value));
      core_->Invalidate();
      return done ? S_OK : kUiaElementNotEnabled;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      *out = MakeBstr(self.element().value);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      *out = self.element().role != AccRole::EditableText || self.element().Has(classlib::asReadOnly);
      return S_OK;
    });
  }

  // ---- Selection ----
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      // Only the table's direct children that carry the selected state are gathered.
      std::vector<AccId> selected;
      for (int child : self.element().children)
        if (self.tree->At(child).Has(classlib::asSelected)) selected.push_back(self.tree->At(child).id);
      *out = Providers(selected);
      return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    });
  }
  HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* out) override {
    // Selection is single and may be empty.
    return Answer(out, FALSE);
  }
  HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* out) override {
    return Answer(out, FALSE);
  }

  // ---- SelectionItem ----
  HRESULT STDMETHODCALLTYPE Select() override {
    // Select and AddToSelection do the same thing, since only one item is selected at a time.
    return Selecting(true);
  }
  HRESULT STDMETHODCALLTYPE AddToSelection() override {
    return Selecting(true);
  }
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override {
    return Selecting(false);
  }
  HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      *out = self.element().Has(classlib::asSelected);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override {
    return Container(out);
  }

  // ---- Grid ----
  HRESULT STDMETHODCALLTYPE GetItem(int row, int column, IRawElementProviderSimple** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      const AccessibleElement* cell = self.tree->TableCell(self.element(), row, column);
      // Row -1 names the header row in TableCell, so a negative row is refused here even when a
      // cell is found.
      if (row < 0 || cell == nullptr) return E_INVALIDARG;
      *out = new UiaElement(core_, cell->id);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_RowCount(int* out) override {
    return Number(out, [](const AccessibleElement& e) { return e.rowCount; });
  }
  HRESULT STDMETHODCALLTYPE get_ColumnCount(int* out) override {
    return Number(out, [](const AccessibleElement& e) { return e.columnCount; });
  }

  // ---- GridItem ----
  HRESULT STDMETHODCALLTYPE get_Row(int* out) override {
    // A column header (row -1) reports row 0.
    return Number(out, [](const AccessibleElement& e) { return std::max(e.row, 0); });
  }
  HRESULT STDMETHODCALLTYPE get_Column(int* out) override {
    return Number(out, [](const AccessibleElement& e) { return e.column; });
  }
  HRESULT STDMETHODCALLTYPE get_RowSpan(int* out) override {
    // Every cell spans one row and one column.
    return Answer(out, 1);
  }
  HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* out) override {
    return Answer(out, 1);
  }
  HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** out) override {
    return Container(out);
  }

  // ---- Table ----
  HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** out) override {
    // Always an empty array, and the element is not looked up; there are no row headers.
    return core_->OnUiThread([&]() -> HRESULT {
      if (out == nullptr) return E_POINTER;
      *out = Providers({});
      return S_OK;
    }, kUiaElementNotAvailable);
  }
  HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      std::vector<AccId> headers;
      // Looks for a header at row -1 in each column from 0 to columnCount-1. Columns without one
      // are skipped, so the array can be shorter than the column count.
      for (int column = 0; column < self.element().columnCount; ++column)
        if (const AccessibleElement* header = self.tree->TableCell(self.element(), -1, column)) headers.push_back(header->id);
      *out = Providers(headers);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(int* out) override {
    // 0 is RowOrColumnMajor_RowMajor.
    return Answer(out, 0 /* row major */);
  }

  // ---- TableItem ----
  HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** out) override {
    // Items have no row headers either.
    return GetRowHeaders(out);
  }
  HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** out) override {
    return Serve(out, [&](const Found& self) -> HRESULT {
      std::vector<AccId> header;
      // The header of the item's own column in its enclosing table; outside a table the array is
      // empty.
      const int table = TableOf(*self.tree, self.index);
      if (table >= 0) {
        if (const AccessibleElement* h = self.tree->TableCell(self.tree->At(table), -1, self.element().column)) header.push_back(h->id);
      }
      *out = Providers(header);
      return S_OK;
    });
  }

 private:
  // Private: the object ends only through Release.
  ~UiaElement() override = default;

  IRawElementProviderFragment* Fragment(AccId id) { return new UiaElement(core_, id); }

  // Empty text leaves the VARIANT untouched unless evenEmpty is set.
  static void PutText(VARIANT& out, const std::string& text, bool evenEmpty = false) {
    if (text.empty() && !evenEmpty) return;
    out.vt = VT_BSTR;
    out.bstrVal = MakeBstr(text);
  }

  // The shape of (almost) every call: carried to the user-interface thread (gone: the element is
  // not available); out, where there is one, checked and cleared; the element found in the
  // current snapshot, else UIA_E_ELEMENTNOTAVAILABLE; then body answers.
  template <class Out, class Body>
  HRESULT Serve(Out* out, Body body) {
    return core_->OnUiThread([&]() -> HRESULT {
      if (out == nullptr) return E_POINTER;
      // Cleared before the lookup, so every failure leaves the out parameter empty.
      Clear(*out);
      const std::optional<Found> self = core_->Resolve(id_);
      if (!self) return kUiaElementNotAvailable;
      return body(*self);
    }, kUiaElementNotAvailable);
  }
  // The form for actions, which have no out parameter.
  template <class Body>
  HRESULT Serve(Body body) {
    return core_->OnUiThread([&]() -> HRESULT {
      const std::optional<Found> self = core_->Resolve(id_);
      if (!self) return kUiaElementNotAvailable;
      return body(*self);
    }, kUiaElementNotAvailable);
  }
  // What an answer holds before it is given: nothing. A number or a flag is left as it is.
  template <class T>
  static void Clear(T*& out) { out = nullptr; }
  // An empty VARIANT, VT_EMPTY.
  static void Clear(VARIANT& out) { VariantInit(&out); }
  static void Clear(UiaRect& out) { out = UiaRect{0, 0, 0, 0}; }
  // Ints are left as they are.
  static void Clear(int&) {}

  // Even constant answers look the element up first, so a gone element reports not available.
  template <class T>
  HRESULT Answer(T* out, T value) {
    return Serve(out, [&](const Found&) -> HRESULT {
      *out = value;
      return S_OK;
    });
  }
  template <class Field>
  HRESULT Number(int* out, Field field) {
    return Serve(out, [&](const Found& self) -> HRESULT {
      *out = field(self.element());
      return S_OK;
    });
  }

  // Both directions invalidate the Core afterwards, and a refusal is reported as an invalid
  // operation.
  HRESULT Selecting(bool selected) {
    return Serve([&](const Found&) -> HRESULT {
      const bool done = classlib::SelectAccessible(id_, selected);
      core_->Invalidate();
      return done ? S_OK : kUiaInvalidOperation;
    });
  }

  // The table the element belongs to.
  HRESULT Container(IRawElementProviderSimple** out) {
    return Serve(out, [&](const Found& self) -> HRESULT {
      // Outside a table the answer stays null.
      const int table = TableOf(*self.tree, self.index);
      if (table >= 0) *out = new UiaElement(core_, self.tree->At(table).id);
      return S_OK;
    });
  }

  // A SAFEARRAY of the elements' providers (VT_UNKNOWN), as UI Automation takes them.
  SAFEARRAY* Providers(const std::vector<AccId>& ids) {
    // A null array, when it cannot be made, reaches the caller as null.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, ULONG(ids.size()));
    if (array == nullptr) return nullptr;
    for (LONG i = 0; i < LONG(ids.size()); ++i) {
      IRawElementProviderSimple* provider = new UiaElement(core_, ids[std::size_t(i)]);
      SafeArrayPutElement(array, &i, static_cast<IUnknown*>(provider));  // takes its own reference
      // Drops the creation reference, so the array holds the only one.
      provider->Release();
    }
    return array;
  }

  // Shared by every object handed out, so the Core lives while any of them is held.
  std::shared_ptr<Core> core_;
  AccId id_;
};

}  // namespace

// Where the bridge creates the provider for an element. Later objects come from the element's own
// navigation and pattern calls.
IRawElementProviderSimple* MakeUiaElement(const std::shared_ptr<Core>& core, AccId id) { return new UiaElement(core, id); }

}  // namespace msaa
