// Panels and pictures: TPanel (a bevelled area with a caption that holds controls) and TImage
// (a picture drawn at its natural size, stretched or centred, on its parent's surface).
#pragma once

#include "platform/classlib/control.h"
#include "platform/classlib/graphics.h"
#include "platform/classlib/stdctrls.h"
#include "platform/classlib/win_control.h"

namespace classlib {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
const EnumInfo& BevelCutInfo();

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
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  TAlignment alignment_ = taCenter;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TPicture& Picture() { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  void Paint() override;

 private:
  TPicture picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

}  // namespace classlib
