/*
 * Keeps one running total of a skin's picture sizes and throws with a readable message once it
 * passes kMaxSkinPixels.
 */
#include "skin/data/skin_budget.h"

namespace skin {

// Example: a 100 x 50 picture adds 5000 x (1 + 3 x 3) = 50000 to the total.
void SkinPixelBudget::AddPicture(std::size_t pixels, const std::string& what) {
  // Pictures are at most 2^28 pixels each (the BMP reader's limit): no overflow below.
  Add(pixels * (1 + kLargestSkinFactor * kLargestSkinFactor), what);
}

void SkinPixelBudget::AddNativeArt(std::size_t pixels, const std::string& what) { Add(pixels, what); }

// used_ grows before the check, so after a throw Used() still includes the picture that broke the
// budget.
void SkinPixelBudget::Add(std::size_t pixels, const std::string& what) {
  used_ += pixels;
  if (used_ > kMaxSkinPixels) {
    throw ESkinBudgetError("the skin's pictures need more than the " + std::to_string(kMaxSkinPixels) +
                           " pixels a skin may take (each picture counted with its copy scaled " +
                           std::to_string(kLargestSkinFactor) + " times; " + what + " brings the total to " +
                           std::to_string(used_) + ")");
  }
}

}  // namespace skin
