// The memory a skin may take: one budget of pixels for all its pictures together, every copy
// scaled for a high-density display and its native art included. It is checked from the BMP
// headers before any picture is decoded, so a small file that claims large pictures (run-length
// data that ends at once, a header that lies) fails at once with the reason instead of taking
// gigabytes.
//
// Why 32 Mi pixels: at 4 bytes a pixel that is 128 MiB, so a skin at the budget keeps the whole
// program below 256 MiB even when every picture and every scaled copy is drawn. The default skin
// takes 3.0 Mi pixels by the same count (1x pictures ten times, 2x art once), the dark one 1.3
// Mi, so an author has ten times the largest shipped skin's room: a 1920 x 1080 background
// picture (2 Mi pixels, 20 Mi counted) fits.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace skin {

inline constexpr std::size_t kMaxSkinPixels = std::size_t(32) << 20;
// The largest factor a skin is worn at; every 1x picture counts once more at it.
inline constexpr int kLargestSkinFactor = 3;

// A skin's pictures need more pixels than kMaxSkinPixels; the message says how many.
class ESkinBudgetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Adds up what a skin's pictures take: each 1x picture with its copy scaled to the largest
// factor (10 times its pixels), each picture of native art once.
class SkinPixelBudget {
 public:
  // Throws ESkinBudgetError as soon as the total passes the budget; what names the picture.
  void AddPicture(std::size_t pixels, const std::string& what);
  void AddNativeArt(std::size_t pixels, const std::string& what);
  std::size_t Used() const { return used_; }

 private:
  void Add(std::size_t pixels, const std::string& what);
  std::size_t used_ = 0;
};

}  // namespace skin
