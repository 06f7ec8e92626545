// TbsSkinLabel: a one-line text control drawn from a label record, which can grow with its
// caption (AutoSize); TbsSkinStatusPanel: a label with a glyph, a cell of a status bar.
#pragma once

#include <string>

#include "platform/classlib/graphics.h"
#include "skin/controls/skin_control.h"
#include "skin/controls/skin_panel.h"
#include "skin/data/skin_types.h"

namespace skin {

class TbsSkinLabel : public TbsSkinCustomControl {
 public:
  explicit TbsSkinLabel(classlib::TComponent* owner);
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool value) { useSkinSize_ = value; }
  TbsSkinBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TbsSkinBorderStyle value);

  void LookupSkinRecord() override;
  void WndProc(classlib::TMessage& message) override;
  // How much wider the control must be to show its caption whole (negative: room to spare).
  virtual int CaptionOverflow();

 protected:
  void DescribeAccessible(classlib::AccessibleElement& element) override;
  void CalcSkinGeometry(int& width, int& height) override;
  void UpdateSkinRegion() override;
  void DrawDefaultImage(gdi::DeviceContext& dc) override;
  void DrawSkinImage(gdi::DeviceContext& dc) override;
  // The caption in r by Alignment, in the font and colour of the look.
  void DrawLabelText(gdi::DeviceContext& dc, const Rect& r);
  // The font of the current look (the record's with UseSkinFont, else DefaultFont).
  gdi::FontSpec TextFont() const;
  void AdjustWidth();

 private:
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = false;
  bool useSkinSize_ = true;
  TbsSkinBorderStyle borderStyle_ = bvFrame;
  bool adjusting_ = false;

  // The label record LookupSkinRecord last found; its font is the skinned text's. Until one is
  // found it holds the record class's defaults, and a record of another class leaves it as it is.
  TbsDataSkinLabelControl record_{""};
};

class TbsSkinStatusPanel : public TbsSkinLabel {
 public:
  explicit TbsSkinStatusPanel(classlib::TComponent* owner);
  ~TbsSkinStatusPanel() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  classlib::TBitmap& Glyph() { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  int CaptionOverflow() override;
  void WndProc(classlib::TMessage& message) override;

 protected:
  void DrawDefaultImage(gdi::DeviceContext& dc) override;
  void DrawSkinImage(gdi::DeviceContext& dc) override;

 private:
  // Draws the glyph at the left of r and returns r without it.
  Rect DrawGlyph(gdi::DeviceContext& dc, Rect r);
  classlib::TBitmap glyph_;
  int numGlyphs_ = 1;
};

}  // namespace skin
