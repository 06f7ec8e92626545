// TImage: a picture drawn at its natural size, stretched or centred, on its parent's surface.
#pragma once

#include "platform/classlib/control.h"
#include "platform/classlib/graphics.h"

namespace classlib {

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
