/*
 * Turns a scale factor written as text into a DPI, refusing text that is not wholly a finite
 * number, or whose DPI is off the quarter steps or out of range.
 */
#include "platform/user/dpi.h"

#include <charconv>

namespace user {

std::optional<int> DpiOfFactorText(std::string_view text) {
  double factor = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, factor);
  if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(factor)) return std::nullopt;
  const double dpi = factor * kDefaultDpi;
  const double steps = dpi / kDpiStep;
  // For example, "1.3" gives 124.8 DPI, 5.2 steps, and is refused; "1.25" gives 120, exactly 5
  // steps.
  if (std::abs(steps - std::round(steps)) > 1e-9) return std::nullopt;
  const int whole = static_cast<int>(std::round(dpi));
  if (whole < kMinimumDpi || whole > kMaximumDpi) return std::nullopt;
  return whole;
}

}  // namespace user
