/*
 * Holds a skin picture either as a finished bitmap or as a size, depth and maker run on first use.
 * Copies share one State, so the first Bitmap() call on any copy stores the result for all of
 * them.
 */
#include "skin/data/skin_picture.h"

#include <stdexcept>

namespace skin {

SkinPicture::SkinPicture(gdi::Bitmap made) {
  // An empty bitmap leaves state_ null, so size() reports 0x0 and Bitmap() returns an empty
  // bitmap.
  if (made.empty()) return;
  state_ = std::make_shared<State>();
  state_->size = made.size();
  state_->bitsPerPixel = made.bitsPerPixel();
  state_->made = std::move(made);
}

SkinPicture::SkinPicture(gdi::Size size, int bitsPerPixel, std::function<gdi::Bitmap()> make) {
  if (size.cx <= 0 || size.cy <= 0) return;
  state_ = std::make_shared<State>();
  state_->size = size;
  state_->bitsPerPixel = bitsPerPixel;
  state_->make = std::move(make);
}

const gdi::Bitmap& SkinPicture::Bitmap() const {
  static const gdi::Bitmap kNone;
  if (!state_) return kNone;
  // The maker must match the promised size, because that size was already used for layout before
  // anything was made.
  if (!state_->made) {
    gdi::Bitmap made = state_->make();
    if (!(made.size() == state_->size)) throw std::logic_error("a skin picture was made at another size than it said");
    state_->made = std::move(made);
    // What it was made from (the package, the 1x picture) is no longer held for it.
    state_->make = nullptr;
  }
  return *state_->made;
}

}  // namespace skin
