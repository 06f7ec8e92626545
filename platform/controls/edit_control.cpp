/*
 * Implements the single-line "Edit" window class, and Edit, a handle wrapper that drives the
 * control only by sending messages. An EditWindow, reached through the procedure that
 * stateWindowProc<EditWindow> builds, keeps one window's state and answers each message in
 * handle(). Text, caret, selection, undo and the length limit live in its EditText, whose offsets
 * are bytes while the messages speak in characters. EditWindow adds a lazily measured table of
 * caret pen positions, a horizontal scroll offset, margins and an optional format rectangle. Each
 * edit after creation goes through changed(), which drops the measurements, copies the text into
 * the window's own text, scrolls the caret into view, repaints and sends EN_UPDATE then EN_CHANGE.
 */
#include "platform/controls/edit_control.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/controls/brushes.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/state_table.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/system_colors.h"
#include "platform/gdi/utf8.h"
#include "platform/user/window_dc.h"

namespace controls {

using namespace user;

namespace {

// Answer to WM_GETDLGCODE: the control keeps typed characters and arrow keys for itself and takes
// EM_SETSEL.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
// Default gap at each side between the client edges and the format rectangle, until EM_SETMARGINS
// sets others.
constexpr int kDefaultMargin = 1;

// Packs low into the low 16 bits and high into the next 16, kept to 32 bits by the cast: start 3,
// end 7 answer 0x00070003.
LRESULT makeLResult(int low, int high) { return LRESULT(std::uint32_t(MAKELPARAM(low, high))); }

// Style, focus and enabled state are read from the desktop on every use, so changes made elsewhere
// take effect at the next message.
class EditWindow {
 public:
  explicit EditWindow(HWND hwnd) : hwnd_(hwnd) {}

  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  Desktop& desktop() const { return Desktop::current(); }
  DWORD style() const { return desktop().style(hwnd_); }
  bool readOnly() const { return (style() & ES_READONLY) != 0; }
  bool enabled() const { return desktop().isWindowEnabled(hwnd_); }
  bool focused() const { return desktop().focus() == hwnd_; }

  // Text as shown (password characters instead of the text) and its pen positions.
  std::u32string shownText() const;
  const std::vector<int>& positions();
  gdi::Rect formatRect() const;
  int textOriginX();
  int caretX() { return textOriginX() + positions()[text_.characterIndex(text_.caret())]; }
  std::size_t offsetFromX(int x);
  void scrollToCaret();

  void changed(bool notify);
  void selectionMoved();
  void notifyParent(UINT code);
  void syncWindowText();
  void restartCaret();

  bool insert(std::string_view utf8, bool typing);
  void cut();
  void copy();
  void paste();
  void clear();
  void undo();
  void onKeyDown(UINT key);
  void onChar(char32_t c);
  void paint(HDC dc);

  HWND hwnd_;
  EditText text_;
  gdi::Font font_;
  int leftMargin_ = kDefaultMargin;
  int rightMargin_ = kDefaultMargin;
  // Set by EM_SETRECT; while present it replaces the rectangle derived from the client area and
  // the margins.
  std::optional<gdi::Rect> customRect_;
  // Zero shows the real text; any other value is measured and drawn once per character in its
  // place.
  char32_t passwordChar_ = 0;
  // Pixels by which the text is shifted left when it is wider than the format rectangle; zero
  // whenever it fits.
  int scrollX_ = 0;
  bool caretOn_ = false;
  bool dragging_ = false;
  bool modified_ = false;
  // Cleared whenever the shown text or the font changes; positions() rebuilds the table on its
  // next call.
  bool positionsValid_ = false;
  std::vector<int> positions_;  // pen x of every caret position, relative to the text start
};

std::u32string EditWindow::shownText() const {
  // Masking keeps one shown character per real character, so caret character indices still index
  // the pen positions.
  if (passwordChar_) return std::u32string(text_.characterCount(), passwordChar_);
  return gdi::decodeUtf8(text_.text());
}

// Rebuilt only when invalidated: one x per laid-out glyph, then the total width, so back() is the
// text width; "ab" with 7-wide glyphs gives {0, 7, 14}.
const std::vector<int>& EditWindow::positions() {
  if (!positionsValid_) {
    const gdi::LineLayout layout = font_.face().layout(shownText());
    positions_.clear();
    for (const gdi::PlacedGlyph& g : layout.glyphs) positions_.push_back(g.x);
    positions_.push_back(layout.width);
    positionsValid_ = true;
  }
  return positions_;
}

gdi::Rect EditWindow::formatRect() const {
  // Without EM_SETRECT the area is the client minus the margins: a 100-wide client with margins 1
  // and 1 gives left 1, right 99, width 98.
  if (customRect_) return *customRect_;
  const gdi::Rect client = desktop().clientRect(hwnd_);
  // The right edge never falls left of the left one, so the width is at least zero: a 1-wide
  // client gives right max(1, 0) = 1.
  return {leftMargin_, 0, std::max(leftMargin_, client.right - rightMargin_), client.bottom};
}

// Client x of the text start: left-aligned and shifted by scrollX_ when the text fills the area,
// otherwise placed by the alignment style with no scrolling.
int EditWindow::textOriginX() {
  const gdi::Rect r = formatRect();
  const int width = positions().back();
  const int room = r.width();
  if (width >= room) return r.left - scrollX_;
  // ES_CENTER and ES_RIGHT together give 3, which matches no case, so the text stays left-aligned.
  switch (style() & (ES_CENTER | ES_RIGHT)) {
    // With left 1, room 98 and width 40: 1 + 58 / 2 = 30.
    case ES_CENTER: return r.left + (room - width) / 2;
    // With right 99 and width 40 the text starts at 58, so the end caret sits at 98, the last
    // column inside.
    case ES_RIGHT: return r.right - width - 1;  // the caret at the end stays inside
    default: return r.left;
  }
}

// Maps a client x to the byte offset of the nearest caret position; x left of the text gives 0 and
// x past its end gives the last position.
std::size_t EditWindow::offsetFromX(int x) {
  const std::vector<int>& pos = positions();
  const int local = x - textOriginX();
  // The nearest caret position: past the middle of a character counts as after it.
  std::size_t index = 0;
  for (std::size_t i = 0; i + 1 < pos.size(); ++i) {
    // Midpoints round up: with positions {0, 8, 16}, local 4 reaches (0 + 8 + 1) / 2 = 4 and gives
    // index 1, while local 11 stays below 12 and also gives 1.
    if (local >= (pos[i] + pos[i + 1] + 1) / 2) index = i + 1;
    else break;
  }
  return text_.byteOffset(index);
}

// Adjusts scrollX_ so the caret lies inside the visible part; text that fits is never scrolled.
void EditWindow::scrollToCaret() {
  const gdi::Rect r = formatRect();
  const int width = positions().back();
  const int room = r.width();
  if (width < room) {
    scrollX_ = 0;
    return;
  }
  const int caret = positions()[text_.characterIndex(text_.caret())];
  // Keep the caret inside the visible part; jump a quarter of the width when it leaves.
  if (caret < scrollX_) scrollX_ = std::max(0, caret - room / 4);
  else if (caret >= scrollX_ + room) scrollX_ = std::min(caret - room + 1 + room / 4, width - room + 1);
  // The +1 leaves a column for the caret after the last character; the clamp also pulls back an
  // offset left too large after the text got shorter.
  scrollX_ = std::clamp(scrollX_, 0, std::max(0, width - room + 1));
}

// Stores the text through the default procedure rather than sending WM_SETTEXT, whose case here
// calls changed() and so this function again; the local string keeps the lParam pointer valid for
// the call.
void EditWindow::syncWindowText() {
  const std::string copy = text_.text();
  desktop().defWindowProc(hwnd_, WM_SETTEXT, 0, toLParam(copy.c_str()));
}

// WM_COMMAND carries the control id in the low word of wParam, the code in the high word and the
// handle in lParam; a window without parent sends nothing.
void EditWindow::notifyParent(UINT code) {
  const HWND parent = desktop().parent(hwnd_);
  if (!parent) return;
  const int id = int(desktop().windowLong(hwnd_, GWL_ID));
  desktop().sendMessage(parent, WM_COMMAND, MAKEWPARAM(id, int(code)), toLParam(hwnd_));
}

// Shows the caret at once and sets the blink timer again, so the caret is visible right after each
// move; an unfocused control shows no caret.
void EditWindow::restartCaret() {
  if (!focused()) return;
  caretOn_ = true;
  desktop().setTimer(hwnd_, kCaretTimerId, kCaretBlinkMs);
}

void EditWindow::selectionMoved() {
  scrollToCaret();
  restartCaret();
  desktop().invalidateRect(hwnd_, nullptr, true);
}

// Order matters: the positions are dropped before scrollToCaret measures them, and the window text
// is stored before the parent hears EN_UPDATE and EN_CHANGE, so a parent reading it sees the new
// text.
void EditWindow::changed(bool notify) {
  positionsValid_ = false;
  modified_ = true;
  syncWindowText();
  selectionMoved();
  if (notify) {
    notifyParent(EN_UPDATE);
    notifyParent(EN_CHANGE);
  }
}

bool EditWindow::insert(std::string_view utf8, bool typing) {
  const std::size_t before = utf8Length(utf8);
  // Characters the limit leaves once the selection is replaced; the comparison keeps the unsigned
  // subtraction from wrapping. Limit 10, 8 characters, 2 selected: room 10 - 6 = 4.
  const std::size_t room = text_.limit() > text_.characterCount() - utf8Length(text_.selectedText())
                               ? text_.limit() - (text_.characterCount() - utf8Length(text_.selectedText()))
                               : 0;
  const bool changedText = text_.replaceSelection(utf8, typing);
  // Measured before the replacement: inserting 6 characters into that room of 4 sends EN_MAXTEXT,
  // whether or not any text changed.
  if (before > room) notifyParent(EN_MAXTEXT);
  if (changedText) changed(true);
  return changedText;
}

void EditWindow::copy() {
  // A password field never gives its text to the clipboard; nothing is copied without a selection.
  if (passwordChar_ || !text_.hasSelection()) return;
  desktop().setClipboardText(std::string(text_.selectedText()));
}

void EditWindow::cut() {
  // Read-only and password fields refuse to cut; the selection is copied before it is removed.
  if (readOnly() || passwordChar_ || !text_.hasSelection()) return;
  copy();
  if (text_.replaceSelection({})) changed(true);
}

void EditWindow::paste() {
  if (readOnly()) return;
  const std::string clip = desktop().clipboardText();
  // An empty clipboard changes nothing; endTyping closes the current typing run before the pasted
  // text goes in as a non-typed insert.
  if (clip.empty()) return;
  text_.endTyping();
  insert(clip, false);
}

void EditWindow::clear() {
  if (readOnly() || !text_.hasSelection()) return;
  if (text_.replaceSelection({})) changed(true);
}

void EditWindow::undo() {
  if (readOnly()) return;
  if (text_.undo()) changed(true);
}

void EditWindow::onKeyDown(UINT key) {
  // The high bit of the key state means the key is down.
  const bool shift = desktop().keyState(VK_SHIFT) & 0x8000;
  const bool ctrl = desktop().keyState(VK_CONTROL) & 0x8000;
  const std::size_t caret = text_.caret();
  switch (key) {
    case VK_LEFT:
      // A plain arrow with a selection collapses it to its start (its end for the right arrow);
      // otherwise the caret steps a character, or a word with Ctrl, and Shift extends the
      // selection.
      if (!shift && text_.hasSelection() && !ctrl) text_.moveCaret(text_.selectionStart(), false);
      else text_.moveCaret(ctrl ? text_.wordStartBefore(caret) : text_.previousChar(caret), shift);
      break;
    case VK_RIGHT:
      if (!shift && text_.hasSelection() && !ctrl) text_.moveCaret(text_.selectionEnd(), false);
      else text_.moveCaret(ctrl ? text_.wordEndAfter(caret) : text_.nextChar(caret), shift);
      break;
    case VK_HOME: text_.moveCaret(0, shift); break;
    // EditText offsets are bytes, so the end is the byte size of the text.
    case VK_END: text_.moveCaret(text_.text().size(), shift); break;
    case VK_DELETE:
      // The delete paths return early since changed() already scrolls and repaints; a read-only
      // control ignores both Delete and Shift+Delete.
      if (readOnly()) return;
      if (shift) {
        cut();
        return;
      }
      text_.endTyping();
      if (text_.deleteForward()) changed(true);
      return;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes; neither reaches selectionMoved below.
      if (ctrl) copy();
      else if (shift) paste();
      return;
    default: return;
  }
  selectionMoved();
}

void EditWindow::onChar(char32_t c) {
  switch (c) {
    // Ctrl+letter combinations arrive as character codes 1 to 26 and are handled before the filter
    // below drops control codes.
    case 1: text_.selectAll(); selectionMoved(); return;  // Ctrl+A
    case 3: copy(); return;                               // Ctrl+C
    case 0x16: paste(); return;                           // Ctrl+V
    case 0x18: cut(); return;                             // Ctrl+X
    case 0x1A: undo(); return;                            // Ctrl+Z
    case 8:                                               // Backspace
      if (readOnly()) return;
      text_.endTyping();
      if (text_.deleteBackward()) changed(true);
      return;
    default: break;
  }
  // Other control codes and DEL are never inserted, nor is anything in a read-only control.
  if (c < 0x20 || c == 0x7F || readOnly()) return;
  const DWORD s = style();
  // ES_NUMBER accepts only ASCII digits; other characters are dropped without notice.
  if ((s & ES_NUMBER) && (c < '0' || c > '9')) return;
  // Case styles map ASCII letters only; with both set, upper runs first and lower undoes it, so
  // 'a' becomes 'A' and then 'a'.
  if ((s & ES_UPPERCASE) && c >= 'a' && c <= 'z') c -= 0x20;
  if ((s & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c += 0x20;
  insert(gdi::encodeUtf8(std::u32string(1, c)), true);
}

void EditWindow::paint(HDC dc) {
  const gdi::Rect client = desktop().clientRect(hwnd_);
  // Read-only and disabled controls are painted like static text: button-face background and
  // WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT.
  const bool asStatic = readOnly() || !enabled();
  dc->setFont(font_);
  dc->setTextColor(gdi::sysColor(enabled() ? gdi::COLOR_WINDOWTEXT : gdi::COLOR_GRAYTEXT));
  dc->setBackgroundColor(gdi::sysColor(asStatic ? gdi::COLOR_BTNFACE : gdi::COLOR_WINDOW));
  dc->setBackgroundMode(gdi::BackgroundMode::Opaque);
  HBRUSH brush = nullptr;
  // The parent may answer with its own brush; colours it sets on the device context passed in
  // wParam are kept, as textColor is read afterwards. A null answer or no parent falls back to the
  // system brush.
  if (const HWND parent = desktop().parent(hwnd_)) {
    brush = brushFromAnswer(desktop().sendMessage(parent, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                  toWParam(dc), toLParam(hwnd_)));
  }
  if (!brush) brush = sysColorBrush(asStatic ? gdi::COLOR_BTNFACE : gdi::COLOR_WINDOW);
  // Only a solid brush fills the client; with any other style the background is left as it is,
  // since WM_ERASEBKGND erases nothing.
  if (brush->style == gdi::BrushStyle::Solid) dc->fillRect(client, brush->color);

  const gdi::Rect area = formatRect();
  const gdi::Region oldClip = dc->clipRegion();
  // Text and caret are clipped to the format rectangle; the caller's clip region is put back at
  // the end.
  dc->intersectClipRect(area);
  const std::u32string shown = shownText();
  const std::vector<int>& pos = positions();
  const int x0 = textOriginX();
  const int y0 = area.top;
  const int lineHeight = font_.metrics().height;
  const std::size_t selStart = text_.characterIndex(text_.selectionStart());
  const std::size_t selEnd = text_.characterIndex(text_.selectionEnd());
  // The selection is drawn only while focused, or always with ES_NOHIDESEL.
  const bool showSelection = text_.hasSelection() && (focused() || (style() & ES_NOHIDESEL));
  const gdi::Color textColor = dc->textColor();
  const gdi::BackgroundMode mode = dc->backgroundMode();
  // Draws shown characters [from, to) at their measured pen x, so the runs join without gaps; an
  // empty range draws nothing.
  auto drawRun = [&](std::size_t from, std::size_t to, bool selected) {
    if (from >= to) return;
    const std::string run = gdi::encodeUtf8(std::u32string_view(shown).substr(from, to - from));
    if (selected) {
      dc->fillRect({x0 + pos[from], y0, x0 + pos[to], y0 + lineHeight}, gdi::sysColor(gdi::COLOR_HIGHLIGHT));
      dc->setTextColor(gdi::sysColor(gdi::COLOR_HIGHLIGHTTEXT));
      // Transparent so the run does not paint its own background over the highlight.
      dc->setBackgroundMode(gdi::BackgroundMode::Transparent);
    } else {
      dc->setTextColor(textColor);
      dc->setBackgroundMode(mode);
    }
    dc->textOut(x0 + pos[from], y0, run);
  };
  if (showSelection) {
    drawRun(0, selStart, false);
    drawRun(selStart, selEnd, true);
    drawRun(selEnd, shown.size(), false);
  } else {
    drawRun(0, shown.size(), false);
  }
  dc->setTextColor(textColor);
  dc->setBackgroundMode(mode);
  // The caret is a one-pixel bar in the text colour, drawn only in the visible half of the blink.
  if (focused() && caretOn_) {
    const int x = x0 + pos[text_.characterIndex(text_.caret())];
    dc->fillRect({x, y0, x + 1, y0 + lineHeight}, textColor);
  }
  dc->selectClipRegion(oldClip);
}

LRESULT EditWindow::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  Desktop& d = desktop();
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = fromLParam<const CREATESTRUCT>(lParam);
      // The initial text is the window name from CREATESTRUCT, empty when absent; it bypasses
      // changed(), so no notification is sent and the modify flag stays clear.
      text_.setText(cs && cs->name ? cs->name : "");
      syncWindowText();
      // The password style starts masking with '*'; EM_SETPASSWORDCHAR can change the character
      // later.
      if (style() & ES_PASSWORD) passwordChar_ = U'*';
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      const char* s = fromLParam<const char>(lParam);
      text_.setText(s ? s : "");
      scrollX_ = 0;
      modified_ = false;
      changed(true);
      // changed() sets the modify flag; clearing it afterwards leaves text set this way unmodified
      // while the parent still gets EN_UPDATE and EN_CHANGE.
      modified_ = false;
      return 1;
    }
    case WM_SETFONT:
      // The font is copied, so the caller's font need not outlive the message; a zero wParam
      // restores the default font, and a nonzero lParam repaints.
      font_ = wParam ? *fromWParam<const gdi::Font>(wParam) : gdi::Font();
      positionsValid_ = false;
      scrollToCaret();
      if (lParam) d.invalidateRect(hwnd_, nullptr, true);
      return 0;
    // The address of the control's own copy, which stays in place for the window's life; the next
    // WM_SETFONT changes what it holds.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(&font_);
    case WM_SIZE:
    // A new size or style can change the format rectangle and alignment, and enabling changes the
    // colours, so the control scrolls and paints again.
    case WM_STYLECHANGED:
    case WM_ENABLE:
      scrollToCaret();
      d.invalidateRect(hwnd_, nullptr, true);
      return 0;
    case WM_SETFOCUS:
      restartCaret();
      d.invalidateRect(hwnd_, nullptr, true);
      notifyParent(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing focus stops the blink, hides the caret, ends any drag and closes the typing run
      // before the parent hears EN_KILLFOCUS.
      d.killTimer(hwnd_, kCaretTimerId);
      caretOn_ = false;
      dragging_ = false;
      text_.endTyping();
      d.invalidateRect(hwnd_, nullptr, true);
      notifyParent(EN_KILLFOCUS);
      return 0;
    case WM_TIMER:
      if (wParam != kCaretTimerId) return d.defWindowProc(hwnd_, msg, wParam, lParam);
      // Toggles the blink, but never turns the caret on in an unfocused control.
      caretOn_ = !caretOn_ && focused();
      d.invalidateRect(hwnd_, nullptr, true);
      return 0;
    case WM_ERASEBKGND: return 1;  // the background is painted with the text, from the colour request
    case WM_PAINT:
      // A device context in wParam is painted into directly; otherwise painting goes through a
      // PaintDC, and only when one was obtained.
      if (wParam) {
        paint(fromWParam<gdi::DeviceContext>(wParam));
      } else {
        PaintDC dc(d, hwnd_);
        if (dc) paint(dc.hdc());
      }
      return 0;
    case WM_PRINTCLIENT: paint(fromWParam<gdi::DeviceContext>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
      // Focus is taken before the caret moves; Shift+click extends the current selection.
      if (!focused()) d.setFocus(hwnd_);
      const bool shift = wParam & MK_SHIFT;
      text_.moveCaret(offsetFromX(GET_X_LPARAM(lParam)), shift);
      dragging_ = true;
      // Capture keeps WM_MOUSEMOVE coming while the pointer is dragged outside the control.
      d.setCapture(hwnd_);
      selectionMoved();
      return 0;
    }
    // Double clicks arrive only because the class has CS_DBLCLKS; the word around the clicked
    // position is selected.
    case WM_LBUTTONDBLCLK: {
      std::size_t start = 0, end = 0;
      text_.wordAround(offsetFromX(GET_X_LPARAM(lParam)), start, end);
      text_.select(start, end);
      selectionMoved();
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        text_.moveCaret(offsetFromX(GET_X_LPARAM(lParam)), true);
        selectionMoved();
      }
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        if (d.capture() == hwnd_) d.releaseCapture();
      }
      return 0;
    // If another window takes the capture the drag ends, so later moves no longer extend the
    // selection.
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
    case WM_KEYDOWN: onKeyDown(UINT(wParam)); return 0;
    case WM_CHAR: onChar(char32_t(wParam)); return 0;
    case WM_CUT: cut(); return 0;
    case WM_COPY: copy(); return 0;
    case WM_PASTE: paste(); return 0;
    case WM_CLEAR: clear(); return 0;
    case WM_UNDO:
    // The answer is whether undo is still possible after this one, not whether this one changed
    // the text.
    case EM_UNDO: undo(); return text_.canUndo() ? 1 : 0;
    case EM_CANUNDO: return text_.canUndo() ? 1 : 0;
    case EM_EMPTYUNDOBUFFER: text_.emptyUndo(); return 0;
    case EM_GETMODIFY: return modified_ ? 1 : 0;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    // A single-line control: one line, and the first visible line is always 0.
    case EM_GETLINECOUNT: return 1;
    case EM_GETFIRSTVISIBLELINE: return 0;
    case EM_GETSEL: {
      // EditText's byte offsets become character indices; the optional DWORD pointers in wParam
      // and lParam receive them too, and the answer packs start low and end high.
      const int start = int(text_.characterIndex(text_.selectionStart()));
      const int end = int(text_.characterIndex(text_.selectionEnd()));
      if (auto* p = fromWParam<DWORD>(wParam)) *p = DWORD(start);
      if (auto* p = fromLParam<DWORD>(lParam)) *p = DWORD(end);
      return makeLResult(start, end);
    }
    case EM_SETSEL: {
      const auto start = std::intptr_t(wParam);
      const auto end = std::intptr_t(lParam);
      // Start -1 drops the selection and leaves the caret; a negative end selects to the end of
      // the text, so EM_SETSEL(0, -1) selects all. Indices are characters, converted to bytes.
      if (start == -1) {
        text_.moveCaret(text_.caret(), false);  // removes the selection, the caret stays
      } else {
        const std::size_t a = text_.byteOffset(std::size_t(start));
        const std::size_t b = end < 0 ? text_.text().size() : text_.byteOffset(std::size_t(end));
        text_.select(a, b);
      }
      selectionMoved();
      return 0;
    }
    case EM_REPLACESEL: {
      const char* s = fromLParam<const char>(lParam);
      text_.endTyping();
      if (text_.replaceSelection(s ? s : "")) changed(true);
      // wParam 0 makes the replacement final by emptying the undo buffer; Edit::replaceSelection
      // passes 1.
      if (!wParam) text_.emptyUndo();
      return 0;
    }
    case EM_SCROLLCARET: scrollToCaret(); d.invalidateRect(hwnd_, nullptr, true); return 1;
    case EM_LIMITTEXT: text_.setLimit(std::size_t(wParam)); return 0;
    case EM_GETLIMITTEXT: return LRESULT(text_.limit());
    case EM_SETMARGINS: {
      int left = LOWORD(std::uintmax_t(lParam));
      int right = HIWORD(std::uintmax_t(lParam));
      // EC_USEFONTINFO sets both margins to half the font's average character width, at least 1;
      // since 0xFFFF holds both flag bits, both margins change.
      if (LOWORD(wParam) == EC_USEFONTINFO) left = right = std::max(1, font_.metrics().averageCharWidth / 2);
      // Words are read as signed 16-bit values, so 0xFFFF becomes -1.
      if (wParam & EC_LEFTMARGIN) leftMargin_ = std::int16_t(left);
      if (wParam & EC_RIGHTMARGIN) rightMargin_ = std::int16_t(right);
      scrollToCaret();
      d.invalidateRect(hwnd_, nullptr, true);
      return 0;
    }
    case EM_GETMARGINS: return makeLResult(leftMargin_, rightMargin_);
    case EM_GETRECT:
      if (auto* r = fromLParam<gdi::Rect>(lParam)) *r = formatRect();
      return 0;
    case EM_SETRECT:
      if (const auto* r = fromLParam<const gdi::Rect>(lParam)) customRect_ = *r;
      else customRect_.reset();
      scrollToCaret();
      d.invalidateRect(hwnd_, nullptr, true);
      return 0;
    case EM_SETPASSWORDCHAR:
      passwordChar_ = char32_t(wParam);
      // The ES_PASSWORD style bit follows the character: zero clears it and shows the text again,
      // and the pen positions are remeasured for the new shown text.
      d.setStyle(hwnd_, passwordChar_ ? (style() | ES_PASSWORD) : (style() & ~ES_PASSWORD));
      positionsValid_ = false;
      scrollToCaret();
      d.invalidateRect(hwnd_, nullptr, true);
      return 0;
    case EM_GETPASSWORDCHAR: return LRESULT(passwordChar_);
    case EM_SETREADONLY:
      // Only the style bit changes; readOnly() reads it on every check, and the repaint switches
      // to the static colours.
      d.setStyle(hwnd_, wParam ? (style() | ES_READONLY) : (style() & ~ES_READONLY));
      d.invalidateRect(hwnd_, nullptr, true);
      return 1;
    case EM_POSFROMCHAR: {
      // An index past the end is clamped to the end, so the answer is the x after the last
      // character, with the format rectangle's top as y.
      const std::size_t index = std::min<std::size_t>(std::size_t(wParam), text_.characterCount());
      return makeLResult(textOriginX() + positions()[index], formatRect().top);
    }
    case EM_CHARFROMPOS:
      return makeLResult(int(text_.characterIndex(offsetFromX(GET_X_LPARAM(lParam)))), 0);
    default: return d.defWindowProc(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace

void registerEditClass(Desktop& desktop) {
  WindowClass cls;
  cls.name = kEditClass;
  cls.style = CS_DBLCLKS;
  cls.cursor = IDC_IBEAM;
  cls.proc = stateWindowProc<EditWindow>();
  desktop.registerClass(std::move(cls));
}

// ---- Edit ----

Edit Edit::create(HWND parent, const gdi::Rect& bounds, DWORD style, std::intptr_t id, std::string_view text) {
  Desktop& d = Desktop::current();
  // The class is registered on first use, so create works without registerControlClasses having
  // run; the window is always a visible tab-stop child, whatever style is passed.
  if (!d.isClassRegistered(kEditClass)) registerEditClass(d);
  return Edit(d.createWindow(0, kEditClass, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, bounds.left, bounds.top,
                             bounds.width(), bounds.height(), parent, id));
}

LRESULT Edit::send(UINT msg, WPARAM w, LPARAM l) const { return Desktop::current().sendMessage(hwnd_, msg, w, l); }

std::string Edit::text() const { return Desktop::current().windowText(hwnd_); }
void Edit::setText(std::string_view utf8) const { Desktop::current().setWindowText(hwnd_, utf8); }
// The start goes through std::intptr_t so -1 survives as the value EM_SETSEL reads as "drop the
// selection".
void Edit::select(int start, int end) const { send(EM_SETSEL, WPARAM(std::intptr_t(start)), LPARAM(end)); }
std::pair<int, int> Edit::selection() const {
  DWORD start = 0, end = 0;
  send(EM_GETSEL, toWParam(&start), toLParam(&end));
  return {int(start), int(end)};
}
void Edit::replaceSelection(std::string_view utf8) const {
  // A std::string supplies the terminating zero that EM_REPLACESEL's const char* needs; wParam 1
  // keeps the replacement undoable.
  const std::string s(utf8);
  send(EM_REPLACESEL, 1, toLParam(s.c_str()));
}
// Negative counts become 0 rather than wrapping to a huge WPARAM.
void Edit::setLimit(int characters) const { send(EM_LIMITTEXT, WPARAM(std::max(0, characters))); }
void Edit::setMargins(int left, int right) const {
  send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}
void Edit::setPasswordChar(char32_t c) const { send(EM_SETPASSWORDCHAR, WPARAM(c)); }
void Edit::setReadOnly(bool on) const { send(EM_SETREADONLY, on ? 1 : 0); }
bool Edit::canUndo() const { return send(EM_CANUNDO) != 0; }
void Edit::undo() const { send(EM_UNDO); }
void Edit::cut() const { send(WM_CUT); }
void Edit::copy() const { send(WM_COPY); }
void Edit::paste() const { send(WM_PASTE); }
void Edit::clear() const { send(WM_CLEAR); }
// lParam 1 asks for a repaint; the control copies the font, so it need not outlive this call.
void Edit::setFont(const gdi::Font& font) const { send(WM_SETFONT, toWParam(&font), 1); }

}  // namespace controls
