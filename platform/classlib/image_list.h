// TCustomImageList / TImageList: a list of equally sized small pictures (menu item images),
// addressed by index.
#pragma once

#include <vector>

#include "platform/classlib/component.h"
#include "platform/gdi/bitmap.h"

namespace classlib {

class TCustomImageList : public TComponent {
 public:
  explicit TCustomImageList(TComponent* owner) : TComponent(owner) {}

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  int Width() const { return width_; }
  void SetWidth(int width);
  int Height() const { return height_; }
  void SetHeight(int height);

  int Count() const { return int(images_.size()); }
  // Adds a picture (it should have the list's size); returns its index.
  int Add(gdi::Bitmap image);
  const gdi::Bitmap* Image(int index) const;  // nullptr when out of range
  void Delete(int index);
  void Clear() { images_.clear(); }

 private:
  int width_ = 16;
  int height_ = 16;
  std::vector<gdi::Bitmap> images_;
};

class TImageList : public TCustomImageList {
 public:
  explicit TImageList(TComponent* owner) : TCustomImageList(owner) {}
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }
};

}  // namespace classlib
