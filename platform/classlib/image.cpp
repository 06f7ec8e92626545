/*
 * Shows a TPicture inside its control. Any change to the picture invalidates the control. Paint
 * either stretches the graphic over the client area, or draws it at its size scaled to the parent
 * form's DPI, at the top-left corner or centred. Stretch, Center and Transparent are published,
 * together with the Picture object.
 */
#include "platform/classlib/image.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/form.h"
#include "platform/user/dpi.h"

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
  // Loading, clearing or editing the picture repaints the image.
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
  // The flag is passed on to the graphic held now; with no graphic only the control's flag is set.
  if (picture_.Graphic() != nullptr) picture_.Graphic()->SetTransparent(value);
  Invalidate();
}

void TImage::Paint() {
  TGraphic* graphic = picture_.Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  if (stretch_) {
    // Stretching ignores DPI and Center: the graphic fills the client area.
    Canvas().StretchDraw(ClientRect(), *graphic);
    return;
  }
  // A picture keeps its size in logical pixels: on a denser form it is drawn larger.
  const TCustomForm* form = GetParentForm();
  const int dpi = form != nullptr ? form->Dpi() : user::kDefaultDpi;
  // The size is taken in logical pixels and scaled to the form's DPI; with no parent form the
  // default DPI is used.
  const int width = user::ScaleLength(graphic->Width(), dpi), height = user::ScaleLength(graphic->Height(), dpi);
  int x = 0, y = 0;
  if (center_) {
    // Offsets go negative when the picture is larger: a 145-pixel picture in a 105-pixel control
    // gets x = -20, cropped evenly on both sides.
    x = (Width() - width) / 2;
    y = (Height() - height) / 2;
  }
  // At the default DPI the graphic is drawn unscaled; at any other DPI it is stretched to the
  // scaled size.
  if (dpi == user::kDefaultDpi) Canvas().Draw(x, y, *graphic);
  else Canvas().StretchDraw(gdi::Rect::fromSize(x, y, width, height), *graphic);
}

}  // namespace classlib
