// TFont: the font object components publish (Font, DefaultFont): name, height (negative: the
// character height, positive: the cell height), colour, style and character set. Any change
// fires OnChange, so the owning component can repaint.
#pragma once

#include <string>

#include "platform/classlib/colors.h"
#include "platform/classlib/persistent.h"
#include "platform/classlib/set.h"
#include "platform/gdi/font.h"

namespace classlib {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
const EnumInfo& FontStyleInfo();

class TFont : public TPersistent {
 public:
  TFont() = default;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  int Charset() const { return charset_; }
  void SetCharset(int charset);

  // Copies every value of another TFont and fires OnChange once.
  void Assign(const TPersistent& source) override;
  bool SameAs(const TFont& other) const;

  // The logical font the drawing layer resolves.
  gdi::FontSpec LogicalFont() const;

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
  int charset_ = gdi::kDefaultCharset;
};

}  // namespace classlib
