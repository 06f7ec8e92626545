// TbsCustomEdit: Return and Escape, read-only, transparent text and the edit command menu.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/form.h"
#include "platform/controls/brushes.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/edit_control.h"
#include "platform/gdi/utf8.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/system_values.h"
#include "skin/controls/skin_edit.h"
#include "skin/frame/skin_frame.h"
#include "skin/menus/skin_menu_messages.h"

namespace skin {

using classlib::TMessage;
using namespace user;

namespace {

// The edit commands of the context menu: the resource-string key and the text of the
// program's string table.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll, Separator };
// One menu row. A Separator has an empty key, so its caption is always its own text, "-".
struct EditMenuEntry {
  EditCommand command;
  std::string_view key;
  std::string_view text;
};
// The rows in display order, two of them separators. Every command entry falls back to its
// built-in text when no skin resource strings are found.
constexpr std::array<EditMenuEntry, 8> kEditMenu{{{EditCommand::Undo, "EDIT_UNDO", "撤消"},
                                                  {EditCommand::Separator, "", "-"},
                                                  {EditCommand::Cut, "EDIT_CUT", "剪切"},
                                                  {EditCommand::Copy, "EDIT_COPY", "复制"},
                                                  {EditCommand::Paste, "EDIT_PASTE", "粘贴"},
                                                  {EditCommand::Delete, "EDIT_DELETE", "删除"},
                                                  {EditCommand::Separator, "", "-"},
                                                  {EditCommand::SelectAll, "EDIT_SELECTALL", "选择所有"}}};

// The messages after which the text or the caret may have moved.
bool MovesTextOrCaret(const TMessage& m) {
  // WM_KEYDOWN counts for any key, since arrows, Home or End move the caret even when the text
  // stays the same.
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SETTEXT:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_MOVE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN: return true;
    // A mouse move counts only while the left button is held, which is when it drags the
    // selection.
    case WM_MOUSEMOVE: return (m.WParam & MK_LBUTTON) != 0;
    // Of the reflected commands, only EN_CHANGE reports that the text changed.
    case classlib::CN_COMMAND: return HIWORD(m.WParam) == controls::EN_CHANGE;
    default: return false;
  }
}

}  // namespace

// The class info is built once, in a function-local static. It derives from TEdit's and adds the
// EditMask string property through its getter and setter.
const classlib::ClassInfo& TbsCustomEdit::ClassType() {
  using C = TbsCustomEdit;
  static const classlib::ClassInfo info = classlib::ClassBuilder<C>("TbsCustomEdit", TEdit::ClassType())
                                              .String("EditMask", &C::EditMask, &C::SetEditMask)
                                              .Build();
  return info;
}

TbsCustomEdit::TbsCustomEdit(classlib::TComponent* owner) : TEdit(owner) {}

// The context menu is one of the box's components and goes with them.
TbsCustomEdit::~TbsCustomEdit() = default;

// When the popup menu is removed, the pointer is dropped so that FreeEditMenu never frees a menu
// that is already gone.
void TbsCustomEdit::Notification(classlib::TComponent* component, classlib::TOperation operation) {
  if (operation == classlib::opRemove && component == editMenu_) editMenu_ = nullptr;
  TEdit::Notification(component, operation);
}

// Uses the first TbsSkinFrame among the parent form's components. It returns null when there is no
// form or no such frame, and the menu then keeps its built-in captions.
TbsSkinData* TbsCustomEdit::MenuCaptionSkinData() const {
  classlib::TCustomForm* form = GetParentForm();
  if (form == nullptr) return nullptr;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* frame = dynamic_cast<TbsSkinFrame*>(form->Components(i))) return frame->SkinData();
  return nullptr;
}

// Invalidates the whole window with erase set, so a transparent box repaints its background rather
// than leaving old glyphs behind.
void TbsCustomEdit::TextChangedLook() {
  if (WindowHandle()) Desktop::current().invalidateRect(WindowHandle(), nullptr, true);
}

// Font() is reached through a const_cast, because it is called on a non-const object.
gdi::Color TbsCustomEdit::TextColour() const { return classlib::ColorToRGB(const_cast<TbsCustomEdit*>(this)->Font().Color()); }

// The field is cleared before Free, so nothing reached during destruction sees a pointer to a menu
// being destroyed.
void TbsCustomEdit::FreeEditMenu() {
  if (editMenu_ == nullptr) return;
  TbsSkinPopupMenu* menu = editMenu_;
  editMenu_ = nullptr;
  classlib::TComponent::Free(menu);
}

// Builds a new menu on each call: any earlier one is freed first. The handle is forced into
// existence because the selection and the undo state come from the native control.
void TbsCustomEdit::ShowEditMenu(gdi::Point screen) {
  FreeEditMenu();
  HandleNeeded();
  Desktop& d = Desktop::current();
  const auto [selStart, selEnd] = controls::Edit(WindowHandle()).selection();
  const bool selection = selStart != selEnd;
  // The length is counted in decoded code points, the unit the selection ends are compared in. A
  // two-character text of six UTF-8 bytes gives 2, not 6.
  const int length = int(gdi::decodeUtf8(Text()).size());
  // min and max make a reversed selection, such as end 0 and start length, count as "all" too.
  const bool allSelected = std::min(selStart, selEnd) == 0 && std::max(selStart, selEnd) == length;
  const bool canUndo = d.sendMessage(WindowHandle(), controls::EM_CANUNDO, 0, 0) != 0;
  const bool clipboardText = !d.clipboardText().empty();
  const TbsSkinData* captions = MenuCaptionSkinData();
  const TbsResourceStrData* strings = captions != nullptr ? captions->ResourceStrData() : nullptr;

  editMenu_ = new TbsSkinPopupMenu(this);
  editMenu_->SetHostForm(GetParentForm());
  for (const EditMenuEntry& entry : kEditMenu) {
    auto* item = new classlib::TMenuItem(editMenu_);
    item->SetCaption(strings != nullptr && !entry.key.empty() ? strings->LookupString(entry.key) : std::string(entry.text));
    // Command handlers capture the handle by value and send the ordinary edit messages; only
    // Select All calls back into this object.
    const HWND h = WindowHandle();
    switch (entry.command) {
      case EditCommand::Undo:
        item->SetEnabled(canUndo);
        item->OnClick = [h](classlib::TObject*) { Desktop::current().sendMessage(h, WM_UNDO, 0, 0); };
        break;
      case EditCommand::Cut:
        item->SetEnabled(selection && !ReadOnly());
        item->OnClick = [h](classlib::TObject*) { Desktop::current().sendMessage(h, WM_CUT, 0, 0); };
        break;
      case EditCommand::Copy:
        item->SetEnabled(selection);
        item->OnClick = [h](classlib::TObject*) { Desktop::current().sendMessage(h, WM_COPY, 0, 0); };
        break;
      case EditCommand::Paste:
        item->SetEnabled(clipboardText && !ReadOnly());
        item->OnClick = [h](classlib::TObject*) { Desktop::current().sendMessage(h, WM_PASTE, 0, 0); };
        break;
      case EditCommand::Delete:
        item->SetEnabled(selection && !ReadOnly());
        item->OnClick = [h](classlib::TObject*) { Desktop::current().sendMessage(h, WM_CLEAR, 0, 0); };
        break;
      case EditCommand::SelectAll:
        item->SetEnabled(!allSelected);
        item->OnClick = [this](classlib::TObject*) { SelectAll(); };
        break;
      case EditCommand::Separator: break;
    }
    editMenu_->Items()->Add(item);
  }
  // Any negative coordinate is taken as no position, and the menu opens at the box's centre; a
  // 120×24 box opens at client point (60, 12).
  if (screen.x < 0 || screen.y < 0) screen = ClientToScreen({Width() / 2, Height() / 2});
  editMenu_->PopupForControl(this, screen.x, screen.y);
}

// While read-only, the editing messages are swallowed before the native control sees them. Of the
// keys, only Delete is stopped here.
bool TbsCustomEdit::ReadOnlyDrops(const TMessage& m) const {
  if (!ReadOnly()) return false;
  switch (m.Msg) {
    case WM_KEYDOWN: return m.WParam == VK_DELETE;
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case controls::EM_UNDO: return true;
    default: return false;
  }
}

void TbsCustomEdit::WndProc(TMessage& message) {
  // The read-only filter runs first, so none of the cases below ever handles a blocked message.
  if (ReadOnlyDrops(message)) return;
  switch (message.Msg) {
    case WM_CHAR:
      if (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE) {
        auto key = char32_t(message.WParam);
        KeyPress(key);  // OnKeyPress sees the key; the native control never does
        return;
      }
      break;
    case WM_CONTEXTMENU:
      // The built-in edit menu appears only when no PopupMenu is assigned; Result 1 marks the
      // message as handled.
      if (PopupMenu() == nullptr) {
        ShowEditMenu(pointFromLParam(message.LParam));
        message.Result = 1;
        return;
      }
      break;
    // Once a menu command has run, the menu is freed.
    case WM_SKINMENU_COMMAND: FreeEditMenu(); return;
    case classlib::CN_CTLCOLOREDIT:
    case classlib::CN_CTLCOLORSTATIC:
      // A transparent box answers the colour query with a null brush and a transparent text
      // background, so the control paints no background; the text colour comes from the font.
      if (editTransparent_) {
        auto* dc = fromWParam<gdi::DeviceContext>(message.WParam);
        dc->setBackgroundMode(gdi::BackgroundMode::Transparent);
        dc->setTextColor(TextColour());
        message.Result = controls::brushAnswer(controls::nullBrush());
        return;
      }
      break;
    default: break;
  }
  TEdit::WndProc(message);
  // The repaint comes after the default processing, so it shows the text and caret as they stand
  // afterwards.
  if (editTransparent_ && MovesTextOrCaret(message)) TextChangedLook();
  // Select-all runs after TEdit has handled the focus change, so the control's own focus handling
  // does not replace this selection.
  if (message.Msg == WM_SETFOCUS && AutoSelect) SelectAll();
}

}  // namespace skin
