/*
 * Answers MSAA calls for the model's elements. Each AccessibleNode holds the shared Core and one
 * element id, and every call resolves that id again in the core's current snapshot. A call naming
 * a child goes through Target, which turns a bridge-wide child id back into an element. A node
 * also enumerates its own children, while ElementList serves a fixed list of elements, used for
 * several selected children and for clones. Calls that change the model drop the snapshot so the
 * next call sees the change, and the default action is deferred until the call has returned.
 */
#include "platform/msaa/msaa_accessible.h"

#include <vector>

#include "platform/msaa/com_object.h"

namespace msaa {

using classlib::AccessibleElement;
using classlib::AccId;
using classlib::AccRole;

// Maps each model role to one MSAA role; a value matching no case falls through to
// ROLE_SYSTEM_CLIENT.
LONG MsaaRole(AccRole role) {
  switch (role) {
    case AccRole::Application: return ROLE_SYSTEM_APPLICATION;
    // A window's element is what its client area holds (OBJID_CLIENT); the system's own
    // object for the window (OBJID_WINDOW, ROLE_SYSTEM_WINDOW) is its parent.
    case AccRole::Window: return ROLE_SYSTEM_CLIENT;
    case AccRole::Grouping: return ROLE_SYSTEM_GROUPING;
    case AccRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccRole::EditableText: return ROLE_SYSTEM_TEXT;
    case AccRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccRole::Table: return ROLE_SYSTEM_TABLE;
    case AccRole::ColumnHeader: return ROLE_SYSTEM_COLUMNHEADER;
    case AccRole::TableRow: return ROLE_SYSTEM_ROW;
    case AccRole::TableCell: return ROLE_SYSTEM_CELL;
    case AccRole::StatusBar: return ROLE_SYSTEM_STATUSBAR;
    case AccRole::PopupMenu: return ROLE_SYSTEM_MENUPOPUP;
    case AccRole::MenuItem: return ROLE_SYSTEM_MENUITEM;
    case AccRole::Separator: return ROLE_SYSTEM_SEPARATOR;
    case AccRole::ToolTip: return ROLE_SYSTEM_TOOLTIP;
    case AccRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
  }
  return ROLE_SYSTEM_CLIENT;
}

LONG MsaaState(classlib::AccStates states) {
  // Each set model flag adds its MSAA bit: asFocused with asFocusable gives STATE_SYSTEM_FOCUSED |
  // STATE_SYSTEM_FOCUSABLE; flags not in the table are dropped.
  static constexpr std::pair<classlib::AccState, LONG> kStates[] = {
      {classlib::asFocused, STATE_SYSTEM_FOCUSED},     {classlib::asFocusable, STATE_SYSTEM_FOCUSABLE},
      {classlib::asSelected, STATE_SYSTEM_SELECTED},   {classlib::asSelectable, STATE_SYSTEM_SELECTABLE},
      {classlib::asPressed, STATE_SYSTEM_PRESSED},     {classlib::asChecked, STATE_SYSTEM_CHECKED},
      {classlib::asDisabled, STATE_SYSTEM_UNAVAILABLE}, {classlib::asInvisible, STATE_SYSTEM_INVISIBLE},
      {classlib::asReadOnly, STATE_SYSTEM_READONLY},   {classlib::asDefault, STATE_SYSTEM_DEFAULT},
      {classlib::asOffscreen, STATE_SYSTEM_OFFSCREEN},
  };
  LONG msaa = 0;
  for (const auto& [state, bit] : kStates)
    if ((states & state) != 0) msaa |= bit;
  return msaa;
}

namespace {

// Hands out items [position, ...) of a list of elements as VARIANTs holding their IAccessibles.
HRESULT NextElements(const std::shared_ptr<Core>& core, const std::vector<AccId>& items, ULONG& position, ULONG count,
                     VARIANT* out, ULONG* fetched) {
  // fetched may be null only when a single item is asked for, as IEnumVARIANT allows.
  if (out == nullptr || (count > 1 && fetched == nullptr)) return E_INVALIDARG;
  ULONG n = 0;
  // position advances with each item, moving the caller's cursor: with 5 items, position 3 and
  // count 4, items 3 and 4 are written, position ends at 5, fetched is 2 and the answer is
  // S_FALSE.
  for (; n < count && position < items.size(); ++n, ++position) {
    VariantInit(&out[n]);
    out[n].vt = VT_DISPATCH;
    // Each VARIANT holds the new object's one reference, which now belongs to the caller.
    out[n].pdispVal = MakeAccessible(core, items[position]);
  }
  if (fetched != nullptr) *fetched = n;
  return n == count ? S_OK : S_FALSE;
}

// A list of elements handed out as an enumeration (a selection of several).
class ElementList final : public ComObject<IEnumVARIANT> {
 public:
  // Owns its copy of the ids and keeps the core alive; a clone starts at its source's position.
  ElementList(std::shared_ptr<Core> core, std::vector<AccId> items, ULONG position = 0)
      : core_(std::move(core)), items_(std::move(items)), position_(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != __uuidof(IUnknown) && iid != __uuidof(IEnumVARIANT)) return E_NOINTERFACE;
    *out = static_cast<IEnumVARIANT*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    return NextElements(core_, items_, position_, count, out, fetched);
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // Clamped to the end: 3 items at position 2 skipping 5 end at 3 and answer S_FALSE.
    position_ = std::min<ULONG>(ULONG(items_.size()), position_ + count);
    return position_ < items_.size() ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new ElementList(core_, items_, position_);
    return S_OK;
  }

 private:
  ~ElementList() override = default;
  std::shared_ptr<Core> core_;
  std::vector<AccId> items_;
  ULONG position_;
};

// Names one element by id rather than by index, so every call resolves it again in the current
// snapshot. It is also the enumerator of its own children, with position_ as that cursor.
class AccessibleNode final : public ComObject<IAccessible, IEnumVARIANT> {
 public:
  AccessibleNode(std::shared_ptr<Core> core, AccId id) : core_(std::move(core)), id_(id) {}

  // ---- IUnknown ----
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // IUnknown is answered with the IAccessible pointer, so every IUnknown query returns the same
    // pointer, as COM identity requires.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IEnumVARIANT)) {
      *out = static_cast<IEnumVARIANT*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  // ---- IDispatch: the interface is used through its own methods only ----
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    // Reports no type information, so clients call the methods directly.
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // ---- IAccessible ----
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    // A parent index above 0 is another model element; otherwise the element hangs under the root,
    // and its parent is the system's window object. For element 0 itself, WindowOf finds no window
    // and the answer is S_FALSE.
    const int up = self->element().parent;
    if (up > 0) {
      *parent = MakeAccessible(core_, self->tree->At(up).id);
      return S_OK;
    }
    // A window's element: its parent is the system's object for the window itself.
    HWND hwnd = core_->WindowOf(*self);
    if (hwnd == nullptr) return S_FALSE;
    // The system builds the window's standard object, and its reference goes to the caller through
    // parent.
    return AccessibleObjectFromWindow(hwnd, DWORD(OBJID_WINDOW), __uuidof(IDispatch), reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    *count = LONG(self->element().children.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    std::optional<Found> target;
    // Any child id of the bridge is accepted, not only this element's children, so an event's
    // child id reaches its element through the window's object.
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    *out = MakeAccessible(core_, target->element().id);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Name, value, description and default action share Text: empty text answers S_FALSE with a
    // null BSTR.
    return Text(child, name, [](const AccessibleElement& e) { return e.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Text(child, value, [](const AccessibleElement& e) { return e.value; });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return Text(child, description, [](const AccessibleElement& e) { return e.description; });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    VariantInit(role);
    std::optional<Found> target;
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    role->vt = VT_I4;
    role->lVal = MsaaRole(target->element().role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    VariantInit(state);
    std::optional<Found> target;
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    state->vt = VT_I4;
    state->lVal = MsaaState(target->element().states);
    return S_OK;
  }
  // No help or keyboard shortcut is kept: S_FALSE while connected.
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return NoText(help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override { return NoText(shortcut); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    VariantInit(focus);
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    // Searches depth first from this element, itself included, for the first element marked
    // focused.
    const int focused = FocusedUnder(*self->tree, self->index);
    if (focused < 0) return S_FALSE;
    // The object itself is reported as CHILDID_SELF, a descendant as its own IAccessible.
    PutElement(*focus, *self, focused);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    VariantInit(selection);
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    std::vector<AccId> selected;
    // Only direct children are checked for asSelected.
    for (int child : self->element().children)
      if (self->tree->At(child).Has(classlib::asSelected)) selected.push_back(self->tree->At(child).id);
    if (selected.empty()) return S_FALSE;
    // One selected child comes back as its IDispatch; several come as an enumeration in
    // VT_UNKNOWN, with its reference for the caller.
    if (selected.size() == 1) {
      selection->vt = VT_DISPATCH;
      selection->pdispVal = MakeAccessible(core_, selected.front());
    } else {
      selection->vt = VT_UNKNOWN;
      selection->punkVal = new ElementList(core_, std::move(selected));
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, action, [](const AccessibleElement& e) { return e.action; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    std::optional<Found> target;
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    const AccId id = target->element().id;
    bool done = true;
    // Each requested flag is tried even after an earlier one failed. done stays true only if every
    // attempted step succeeded, and flags of 0 change nothing and answer S_OK.
    if (flags & SELFLAG_TAKEFOCUS) done = classlib::FocusAccessible(id) && done;
    if (flags & (SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION)) done = classlib::SelectAccessible(id, true) && done;
    if (flags & SELFLAG_REMOVESELECTION) done = classlib::SelectAccessible(id, false) && done;
    // The model may have changed, so the next call builds a new snapshot.
    core_->Invalidate();
    return done ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    std::optional<Found> target;
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    // Reported as origin plus width and height.
    const gdi::Rect& r = target->element().bounds;
    *left = r.left;
    *top = r.top;
    *width = r.width();
    *height = r.height();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    VariantInit(end);
    std::optional<Found> from;
    if (const HRESULT named = Target(start, from); named != S_OK) return named;
    const AccessibleElement& e = from->element();
    int to = -1;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (e.id != id_) return E_INVALIDARG;  // only from the object itself
      if (!e.children.empty()) to = direction == NAVDIR_FIRSTCHILD ? e.children.front() : e.children.back();
    } else if ((direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) && e.parent >= 0) {
      const std::vector<int>& siblings = from->tree->At(e.parent).children;
      const int at = from->tree->IndexInParent(e) + (direction == NAVDIR_NEXT ? 1 : -1);
      if (at >= 0 && at < int(siblings.size())) to = siblings[std::size_t(at)];
    } else if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD) {
      return E_INVALIDARG;
    }
    if (to < 0) return S_FALSE;
    end->vt = VT_DISPATCH;
    end->pdispVal = MakeAccessible(core_, from->tree->At(to).id);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    if (hit == nullptr) return E_POINTER;
    VariantInit(hit);
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    // A point outside this element, or this element invisible, answers S_FALSE.
    const int under = Core::ElementAt(*self->tree, self->index, POINT{x, y});
    if (under < 0) return S_FALSE;
    PutElement(*hit, *self, under);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    std::optional<Found> target;
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    if (target->element().action.empty() || target->element().Has(classlib::asDisabled)) return DISP_E_MEMBERNOTFOUND;
    // Done once this call has answered: the action may open a modal box.
    core_->Defer([id = target->element().id, core = core_] {
      if (core->Connected()) classlib::DoAccessibleAction(id);
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    std::optional<Found> target;
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    // value may be null; FromWide turns that into empty text.
    const bool done = classlib::SetAccessibleValue(target->element().id, FromWide(value));
    core_->Invalidate();
    // The snapshot is dropped whatever the outcome; a refusal by the model answers E_ACCESSDENIED.
    return done ? S_OK : E_ACCESSDENIED;
  }

  // ---- IEnumVARIANT: the children ----
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    // Zeroed before the core check, so a disconnected answer leaves no stale count.
    if (fetched != nullptr) *fetched = 0;
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    // Children are read from the current snapshot on each call, so position_ indexes whatever the
    // children are now.
    return NextElements(core_, ChildIds(*self), position_, count, out, fetched);
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    position_ = std::min<ULONG>(ULONG(self->element().children.size()), position_ + count);
    return position_ < self->element().children.size() ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    const std::optional<Found> self = core_->Resolve(id_);
    if (!self) return CO_E_OBJNOTCONNECTED;
    *out = new ElementList(core_, ChildIds(*self), position_);
    return S_OK;
  }

 private:
  ~AccessibleNode() override = default;

  // The element a call names: the object's own (CHILDID_SELF) or any element of the bridge by
  // its child id.
  HRESULT Target(const VARIANT& child, std::optional<Found>& out) {
    if (!core_->Connected()) return CO_E_OBJNOTCONNECTED;
    AccId id = id_;
    // VT_EMPTY or CHILDID_SELF mean the object itself; any other VT_I4 is looked up as a bridge
    // child id, and other variant types are rejected.
    if (child.vt == VT_I4 && child.lVal != CHILDID_SELF) {
      const std::optional<AccId> named = core_->IdOfChild(child.lVal);
      if (!named) return E_INVALIDARG;
      id = *named;
    } else if (child.vt != VT_I4 && child.vt != VT_EMPTY) {
      return E_INVALIDARG;
    }
    out = core_->Resolve(id);
    // The object's own element gone counts as disconnected; a named element gone is an invalid
    // argument.
    if (!out) return id == id_ ? CO_E_OBJNOTCONNECTED : E_INVALIDARG;
    return S_OK;
  }

  template <class Field>
  HRESULT Text(const VARIANT& child, BSTR* out, Field field) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    std::optional<Found> target;
    if (const HRESULT named = Target(child, target); named != S_OK) return named;
    const std::string text = field(target->element());
    if (text.empty()) return S_FALSE;
    *out = MakeBstr(text);
    return S_OK;
  }
  HRESULT NoText(BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return core_->Connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }

  // The element at index as a VARIANT: CHILDID_SELF for the object itself, else its IAccessible.
  void PutElement(VARIANT& out, const Found& self, int index) {
    if (index == self.index) {
      out.vt = VT_I4;
      out.lVal = CHILDID_SELF;
      return;
    }
    out.vt = VT_DISPATCH;
    out.pdispVal = MakeAccessible(core_, self.tree->At(index).id);
  }

  // Pre-order with children in order: the first focused element found wins, and -1 means none in
  // this subtree.
  static int FocusedUnder(const classlib::AccessibleTree& tree, int index) {
    if (tree.At(index).Has(classlib::asFocused)) return index;
    for (int child : tree.At(index).children) {
      const int found = FocusedUnder(tree, child);
      if (found >= 0) return found;
    }
    return -1;
  }

  static std::vector<AccId> ChildIds(const Found& self) {
    std::vector<AccId> ids;
    for (int child : self.element().children) ids.push_back(self.tree->At(child).id);
    return ids;
  }

  std::shared_ptr<Core> core_;
  AccId id_;
  // Shared by Next, Skip and Reset of the children enumeration; Clone copies it.
  ULONG position_ = 0;
};

}  // namespace

// Every call makes a new object, so two requests for one element give two distinct objects sharing
// the core.
IAccessible* MakeAccessible(const std::shared_ptr<Core>& core, AccId id) { return new AccessibleNode(core, id); }

}  // namespace msaa
