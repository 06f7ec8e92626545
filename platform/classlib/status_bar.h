// The status bar with its panels.
#pragma once

#include <string>

#include "platform/classlib/alignment.h"
#include "platform/classlib/collection.h"
#include "platform/classlib/win_control.h"

namespace classlib {

class TStatusPanel : public TCollectionItem {
 public:
  explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 private:
  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

// A bar along the bottom of its form: a row of panels (the last one takes the rest of the
// width), or its caption alone when SimplePanel is set. Controls may also be placed on it.
class TStatusBar : public TCustomControl {
 public:
  explicit TStatusBar(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TOwnedCollection<TStatusPanel>& Panels() { return panels_; }
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& text);
  // The rectangle of a panel in client coordinates.
  gdi::Rect PanelRect(int index) const;

 protected:
  void Paint() override;
  void DescribeAccessible(AccessibleElement& element) override;
  // Each panel as static text (or the simple text).
  void FillAccessibleParts(AccessibleBuilder& builder, int self) override;

 private:
  TOwnedCollection<TStatusPanel> panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
};

}  // namespace classlib
