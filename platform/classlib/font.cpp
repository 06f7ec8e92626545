#include "platform/classlib/font.h"

#include "platform/classlib/class_builder.h"

namespace classlib {

const EnumInfo& FontStyleInfo() {
  static const EnumInfo info{"TFontStyle", {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}}};
  return info;
}

const ClassInfo& TFont::ClassType() {
  static const ClassInfo info = ClassBuilder<TFont>("TFont", TPersistent::ClassType())
                                    .Integer("Charset", &TFont::Charset, &TFont::SetCharset, &CharsetConstants())
                                    .Integer("Color", &TFont::Color, &TFont::SetColor, &ColorConstants())
                                    .Length("Height", &TFont::Height, &TFont::SetHeight)
                                    .String("Name", &TFont::Name, &TFont::SetName)
                                    .SetOf("Style", FontStyleInfo(), &TFont::Style, &TFont::SetStyle)
                                    .Build();
  return info;
}

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

void TFont::SetName(const std::string& name) {
  if (name == name_ || name.empty()) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::Assign(const TPersistent& source) {
  if (auto* other = dynamic_cast<const TFont*>(&source)) {
    if (SameAs(*other)) return;
    name_ = other->name_;
    height_ = other->height_;
    color_ = other->color_;
    style_ = other->style_;
    charset_ = other->charset_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ && style_ == other.style_ &&
         charset_ == other.charset_;
}

gdi::FontSpec TFont::LogicalFont() const {
  gdi::FontSpec fontSpec;
  fontSpec.name = name_;
  fontSpec.height = height_;
  fontSpec.bold = style_.Contains(fsBold);
  fontSpec.italic = style_.Contains(fsItalic);
  fontSpec.underline = style_.Contains(fsUnderline);
  fontSpec.strikeOut = style_.Contains(fsStrikeOut);
  fontSpec.charset = charset_;
  return fontSpec;
}

}  // namespace classlib
