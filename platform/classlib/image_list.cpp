/*
 * Keeps an ordered list of bitmaps addressed by index, and publishes the nominal image Width and
 * Height, which default to 16. Added images are not checked against that size. Image and Delete
 * ignore an index out of range instead of failing.
 */
#include "platform/classlib/image_list.h"

#include "platform/classlib/class_builder.h"

namespace classlib {

const ClassInfo& TCustomImageList::ClassType() {
  static const ClassInfo info = ClassBuilder<TCustomImageList>("TCustomImageList", TComponent::ClassType())
                                    .Integer("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight)
                                    .Integer("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth)
                                    .Build();
  return info;
}

const ClassInfo& TImageList::ClassType() {
  static const ClassInfo info = ClassBuilder<TImageList>("TImageList", TCustomImageList::ClassType()).Creatable().Build();
  return info;
}

void TCustomImageList::SetWidth(int width) {
  // A width of zero or less is ignored, so the list size always stays positive; SetHeight below
  // works the same way.
  if (width > 0) width_ = width;
}

void TCustomImageList::SetHeight(int height) {
  if (height > 0) height_ = height;
}

int TCustomImageList::Add(gdi::Bitmap image) {
  images_.push_back(std::move(image));
  // The index is the new last position: adding to an empty list returns 0.
  return Count() - 1;
}

const gdi::Bitmap* TCustomImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &images_[std::size_t(index)];
}

void TCustomImageList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // Later images move down by one: after deleting index 1 of three, the old index 2 becomes 1.
  images_.erase(images_.begin() + index);
}

}  // namespace classlib
