// TPanel: a bevelled area with a caption that holds controls.
#pragma once

#include "platform/classlib/alignment.h"
#include "platform/classlib/win_control.h"

namespace classlib {

// The values 0 to 3 match the numbers that BevelCutInfo gives each word.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
const EnumInfo& BevelCutInfo();

// A custom control whose children are laid out inside the bevels: AlignRect excludes BorderDepth
// pixels on each side.
class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  gdi::Rect AlignRect() const override;

 private:
  int BorderDepth() const;
  // By default there is one raised one-pixel bevel and a centred caption, and the constructor
  // sizes the panel 185 by 41.
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  TAlignment alignment_ = taCenter;
};

}  // namespace classlib
