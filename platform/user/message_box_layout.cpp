/*
 * Computes a message box's geometry at a DPI. The buttons and the icon kind come from bit fields
 * of the type, every 96-DPI length is scaled to device pixels, and the text is measured wrapped at
 * the maximum width. The window's width is the largest of what the text, the button row, the
 * caption and the minimum need. Rectangles are then placed from top to bottom: border, caption
 * bar, a body with the icon and text centred on its middle, and a strip with the button row
 * against its right margin.
 */
#include "platform/user/message_box_layout.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/user/dpi.h"
#include "platform/user/system_values.h"

namespace user {

namespace {

// Lengths at 96 DPI.
constexpr int kBorder = 1;
constexpr int kCaptionHeight = 24;
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kMaxTextWidth = 420;
constexpr int kMinWidth = 240;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kStripPadding = 10;
constexpr int kTextHeight = 12;  // the character height of the text font
constexpr const char* kFontName = "Segoe UI";

// The low four bits choose the buttons; any value not listed, MB_OK among them, gives OK alone, so
// there is always at least one button.
std::vector<MessageBoxButton> buttonsOf(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK", {}}, {IDCANCEL, "Cancel", {}}};
    case MB_YESNO: return {{IDYES, "Yes", {}}, {IDNO, "No", {}}};
    default: return {{IDOK, "OK", {}}};
  }
}

// Bits 4 to 7 choose the icon; any other value there gives none.
MessageBoxIcon iconOf(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return MessageBoxIcon::Error;
    case MB_ICONWARNING: return MessageBoxIcon::Warning;
    case MB_ICONINFORMATION: return MessageBoxIcon::Information;
    case MB_ICONQUESTION: return MessageBoxIcon::Question;
    default: return MessageBoxIcon::None;
  }
}

// The height is negative, taken as a character height: 12 logical pixels at 144 DPI give -18.
gdi::Font fontAt(int dpi, bool bold) {
  gdi::FontSpec wanted;
  wanted.name = kFontName;
  wanted.height = -ScaleLength(kTextHeight, dpi);
  wanted.bold = bold;
  return gdi::Font(wanted);
}

// The room the text takes when wrapped at width.
gdi::Size measureText(std::string_view text, const gdi::Font& font, int width) {
  // A one-pixel scratch bitmap only supplies a context to measure in; with DT_CALCRECT drawText
  // sets room to the wrapped text's extent instead of drawing.
  gdi::Bitmap scratch(1, 1);
  gdi::DeviceContext dc(scratch);
  dc.setFont(font);
  RECT room{0, 0, width, 0};
  dc.drawText(text, room, kMessageBoxTextFormat | gdi::DT_CALCRECT);
  return {room.width(), room.height()};
}

}  // namespace

int messageBoxCloseAnswer(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

MessageBoxLayout layOutMessageBox(std::string_view text, std::string_view caption, UINT type, int dpi) {
  const auto px = [dpi](int length) { return ScaleLength(length, dpi); };
  MessageBoxLayout box;
  box.textFont = fontAt(dpi, false);
  box.captionFont = fontAt(dpi, true);
  box.iconKind = iconOf(type);
  box.buttons = buttonsOf(type);

  const int border = px(kBorder);
  const int captionHeight = px(kCaptionHeight);
  const int margin = px(kMargin);
  const int iconSize = box.iconKind == MessageBoxIcon::None ? 0 : px(kIconSize);
  // At 96 DPI with an icon the text starts at 1 + 16 + 32 + 12 = 61; without one at 17.
  const int textLeft = border + margin + (iconSize > 0 ? iconSize + px(kIconGap) : 0);
  const gdi::Size textSize = measureText(text, box.textFont, px(kMaxTextWidth));
  const int buttonWidth = px(kButtonWidth), buttonHeight = px(kButtonHeight), gap = px(kButtonGap);
  // There is always at least one button, so size() - 1 does not wrap.
  const int buttonsWidth = int(box.buttons.size()) * buttonWidth + int(box.buttons.size() - 1) * gap;
  const int captionWidth = box.captionFont.measure(caption).cx + captionHeight + 2 * margin;

  // At 96 DPI a Yes/No row needs 2 * 80 + 8 + 2 * 17 = 202, so a short text and caption leave the
  // 240 minimum in force.
  const int width = std::max({textLeft + textSize.cx + margin + border, buttonsWidth + 2 * (margin + border),
                              captionWidth + 2 * border, px(kMinWidth)});
  const int bodyTop = border + captionHeight;
  // The body fits the taller of text and icon, with a margin above and below.
  const int bodyHeight = std::max(textSize.cy, iconSize) + 2 * margin;
  const int stripHeight = buttonHeight + 2 * px(kStripPadding);
  box.size = {width, bodyTop + bodyHeight + stripHeight + border};

  box.caption = {border, border, width - border, bodyTop};
  box.closeButton = {width - border - captionHeight, border, width - border, bodyTop};
  const int bodyMiddle = bodyTop + bodyHeight / 2;
  if (iconSize > 0) box.icon = RECT::fromSize(border + margin, bodyMiddle - iconSize / 2, iconSize, iconSize);
  box.text = RECT::fromSize(textLeft, bodyMiddle - textSize.cy / 2, width - textLeft - margin - border, textSize.cy);
  box.buttonStrip = {border, bodyTop + bodyHeight, width - border, box.size.cy - border};
  // The row starts where it will end one margin inside the right border.
  int x = width - border - margin - buttonsWidth;
  const int y = box.buttonStrip.top + px(kStripPadding);
  for (MessageBoxButton& button : box.buttons) {
    button.rect = RECT::fromSize(x, y, buttonWidth, buttonHeight);
    x += buttonWidth + gap;
  }
  return box;
}

}  // namespace user
