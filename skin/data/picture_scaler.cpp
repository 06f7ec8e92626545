#include "skin/data/picture_scaler.h"

#include <algorithm>
#include <cstdint>

#include "skin/data/skin_scaling.h"

namespace skin {

namespace {

// The source pixels under each target pixel of one axis, with their overlap weights. For a
// span of L source and T target pixels, counted in units of 1/T of a source pixel (1/L of a
// target pixel), target pixel j covers [j*L, (j+1)*L) and source pixel i covers
// [i*T, (i+1)*T): the weights are whole numbers summing to L for every target pixel.
struct AxisTaps {
  struct Tap {
    int first = 0;      // index into weights
    int count = 0;
    int source = 0;     // first source pixel
  };
  std::vector<int> target;  // target pixel of each tap
  std::vector<Tap> taps;
  std::vector<std::int64_t> weights;
};

constexpr std::int64_t kLongestSpan = std::int64_t(1) << 16;

AxisTaps BuildTaps(const std::vector<SpanMapping>& spans, int sourceLength, int targetLength) {
  AxisTaps axis;
  for (const SpanMapping& s : spans) {
    const std::int64_t L = std::int64_t(s.fromEnd) - s.from;
    const std::int64_t T = std::int64_t(s.toEnd) - s.to;
    // No picture is longer than a few thousand pixels: longer spans come of hostile values
    // only, and are left out (so weights and their sums stay small).
    if (L <= 0 || T <= 0 || L > kLongestSpan || T > kLongestSpan) continue;
    // Only the target pixels inside the target, and for each only the source pixels inside
    // the source (a span of a hostile record may reach far outside both).
    const std::int64_t firstJ = std::max<std::int64_t>(0, -std::int64_t(s.to));
    const std::int64_t endJ = std::min<std::int64_t>(T, std::int64_t(targetLength) - s.to);
    const std::int64_t firstI = std::max<std::int64_t>(0, -std::int64_t(s.from));
    const std::int64_t endI = std::min<std::int64_t>(L, std::int64_t(sourceLength) - s.from);
    for (std::int64_t j = firstJ; j < endJ; ++j) {
      const std::int64_t begin = j * L, end = (j + 1) * L;  // in units where a source pixel is T long
      const std::int64_t i0 = std::max(begin / T, firstI);
      const std::int64_t i1 = std::min((end + T - 1) / T, endI);
      if (i0 >= i1) continue;
      AxisTaps::Tap tap;
      tap.first = int(axis.weights.size());
      tap.source = int(s.from + i0);
      for (std::int64_t i = i0; i < i1; ++i) {
        const std::int64_t overlap = std::min(end, (i + 1) * T) - std::max(begin, i * T);
        axis.weights.push_back(overlap);
        ++tap.count;
      }
      axis.target.push_back(int(s.to + j));
      axis.taps.push_back(tap);
    }
  }
  return axis;
}

constexpr gdi::Pixel kRgb = 0xFFFFFF;

struct Sums {
  std::int64_t r = 0, g = 0, b = 0, weight = 0;
  void Add(gdi::Pixel p, std::int64_t w) {
    r += w * gdi::pixelRed(p);
    g += w * gdi::pixelGreen(p);
    b += w * gdi::pixelBlue(p);
    weight += w;
  }
  gdi::Pixel Average() const {
    auto channel = [&](std::int64_t sum) { return std::uint8_t((sum + weight / 2) / weight); };
    return gdi::makePixel(channel(r), channel(g), channel(b));
  }
};

gdi::Pixel Reduce(const gdi::Bitmap& source, const AxisTaps& xs, const AxisTaps::Tap& x, const AxisTaps& ys,
                  const AxisTaps::Tap& y, const PicturePiece& piece) {
  Sums all, keyed;
  for (int v = 0; v < y.count; ++v) {
    const std::int64_t wy = ys.weights[std::size_t(y.first + v)];
    if (wy == 0) continue;
    const gdi::Pixel* row = source.row(y.source + v);
    for (int u = 0; u < x.count; ++u) {
      const std::int64_t w = wy * xs.weights[std::size_t(x.first + u)];
      if (w == 0) continue;
      const gdi::Pixel p = row[x.source + u] & kRgb;
      switch (piece.filter) {
        case PieceFilter::Colour: all.Add(p, w); break;
        case PieceFilter::KeyedColour: (p == (piece.key & kRgb) ? keyed : all).Add(p, w); break;
        case PieceFilter::Mask: (p == 0 ? keyed : all).Add(p, w); break;
      }
    }
  }
  switch (piece.filter) {
    case PieceFilter::Colour: return all.Average();
    case PieceFilter::Mask: return keyed.weight * 2 >= keyed.weight + all.weight ? 0 : kRgb;
    case PieceFilter::KeyedColour: {
      const gdi::Pixel key = piece.key & kRgb;
      if (keyed.weight * 2 >= keyed.weight + all.weight) return key;
      gdi::Pixel p = all.Average();
      // An average of other colours that happens to equal the key would turn transparent.
      if (p == key) p ^= 1;
      return p;
    }
  }
  return 0;
}

// The plain area average, the common case, without the per-pixel choices of Reduce.
gdi::Pixel Average(const gdi::Bitmap& source, const AxisTaps& xs, const AxisTaps::Tap& x, const AxisTaps& ys,
                   const AxisTaps::Tap& y) {
  std::int64_t r = 0, g = 0, b = 0, weight = 0;
  for (int v = 0; v < y.count; ++v) {
    const std::int64_t wy = ys.weights[std::size_t(y.first + v)];
    const gdi::Pixel* row = source.row(y.source + v) + x.source;
    const std::int64_t* wx = &xs.weights[std::size_t(x.first)];
    for (int u = 0; u < x.count; ++u) {
      const std::int64_t w = wy * wx[u];
      const gdi::Pixel p = row[u];
      r += w * gdi::pixelRed(p);
      g += w * gdi::pixelGreen(p);
      b += w * gdi::pixelBlue(p);
      weight += w;
    }
  }
  const std::int64_t half = weight / 2;
  return gdi::makePixel(std::uint8_t((r + half) / weight), std::uint8_t((g + half) / weight),
                        std::uint8_t((b + half) / weight));
}

}  // namespace

void ScalePiece(const gdi::Bitmap& source, const PicturePiece& piece, gdi::Bitmap& target,
                const std::vector<std::uint8_t>* skip) {
  if (source.empty() || target.empty()) return;
  if (skip != nullptr && skip->size() != target.pixels().size()) skip = nullptr;
  const AxisTaps xs = BuildTaps(piece.columns, source.width(), target.width());
  const AxisTaps ys = BuildTaps(piece.rows, source.height(), target.height());
  const bool plain = piece.filter == PieceFilter::Colour;
  for (std::size_t b = 0; b < ys.taps.size(); ++b) {
    gdi::Pixel* out = target.row(ys.target[b]);
    const std::uint8_t* skipRow =
        skip != nullptr ? skip->data() + std::size_t(ys.target[b]) * std::size_t(target.width()) : nullptr;
    const AxisTaps::Tap& y = ys.taps[b];
    const gdi::Pixel* sourceRow = source.row(y.source);
    for (std::size_t a = 0; a < xs.taps.size(); ++a) {
      const AxisTaps::Tap& x = xs.taps[a];
      if (skipRow != nullptr && skipRow[xs.target[a]] != 0) continue;
      if (!plain) {
        out[xs.target[a]] = Reduce(source, xs, x, ys, y, piece);
      } else if (x.count == 1 && y.count == 1) {
        out[xs.target[a]] = sourceRow[x.source];  // replication: the pixel itself
      } else {
        out[xs.target[a]] = Average(source, xs, x, ys, y);
      }
    }
  }
}

std::vector<SpanMapping> SplitSpansAtLines(const std::vector<SpanMapping>& spans, std::vector<int> lines) {
  std::sort(lines.begin(), lines.end());
  std::vector<SpanMapping> out;
  for (const SpanMapping& s : spans) {
    const std::int64_t L = std::int64_t(s.fromEnd) - s.from, T = std::int64_t(s.toEnd) - s.to;
    SpanMapping rest = s;
    if (L > 0 && T > 0) {
      for (auto line = std::upper_bound(lines.begin(), lines.end(), s.from); line != lines.end() && *line < s.fromEnd;
           ++line) {
        // round((line - from) * T / L) in whole numbers
        const int to = int(s.to + (2 * (std::int64_t(*line) - s.from) * T + L) / (2 * L));
        out.push_back({rest.from, *line, rest.to, to});
        rest.from = *line;
        rest.to = to;
      }
    }
    out.push_back(rest);
  }
  return out;
}

std::vector<SpanMapping> GridSpans(int length, std::vector<int> lines, double factor, int sourceFactor) {
  lines.push_back(0);
  lines.push_back(length);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::vector<SpanMapping> spans;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const int a = lines[i], b = lines[i + 1];
    if (a < 0 || b > length) continue;
    spans.push_back({a * sourceFactor, b * sourceFactor, ScaleSkinCoordinate(a, factor), ScaleSkinCoordinate(b, factor)});
  }
  return spans;
}

}  // namespace skin
