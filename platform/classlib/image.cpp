#include "platform/classlib/image.h"

#include "platform/classlib/class_builder.h"

namespace classlib {

const ClassInfo& TImage::ClassType() {
  static const ClassInfo info = ClassBuilder<TImage>("TImage", TGraphicControl::ClassType())
                                    .Object("Picture", [](TImage& i) -> TPicture& { return i.Picture(); })
                                    .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch)
                                    .Boolean("Center", &TImage::Center, &TImage::SetCenter)
                                    .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent)
                                    .Creatable()
                                    .Build();
  return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  picture_.OnChange = [this](TObject*) { Invalidate(); };
}

void TImage::SetStretch(bool value) {
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  transparent_ = value;
  if (picture_.Graphic() != nullptr) picture_.Graphic()->SetTransparent(value);
  Invalidate();
}

void TImage::Paint() {
  TGraphic* graphic = picture_.Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  if (stretch_) {
    Canvas().StretchDraw(ClientRect(), *graphic);
    return;
  }
  int x = 0, y = 0;
  if (center_) {
    x = (Width() - graphic->Width()) / 2;
    y = (Height() - graphic->Height()) / 2;
  }
  Canvas().Draw(x, y, *graphic);
}

}  // namespace classlib
