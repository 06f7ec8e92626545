#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/gdi/font_library.h"

namespace gdi {

namespace {

// Light hinting: TrueType faces with their own hints use them (vertical snapping), faces
// without get the auto-hinter's light mode. Embedded bitmaps are skipped so that every glyph
// is an outline that can be made bold or oblique.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

// At most this many faces per font (main, Chinese, and ones found per character).
constexpr std::size_t kMaxSlots = 12;

// Positions past this are not drawable anyway; keeps sums of advances from overflowing.
constexpr int kMaxLineWidth = 1 << 28;

int ceilDiv(long long numerator, long long denominator) {
  return static_cast<int>((numerator + denominator - 1) / denominator);
}

int roundDiv(long long numerator, long long denominator) {
  return static_cast<int>((numerator + denominator / 2) / denominator);
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The vertical extent the platform's cell uses: the OS/2 table's Windows ascent and descent,
// or the horizontal header's when there is no usable OS/2 table.
struct VerticalMetrics {
  long ascent;
  long descent;
  long lineGap;  // beyond the cell
};

VerticalMetrics verticalMetrics(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  VerticalMetrics m{face->ascender, -face->descender, 0};
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    m.ascent = os2->usWinAscent;
    m.descent = os2->usWinDescent;
  }
  if (hhea != nullptr) {
    // The part of the header's line spacing that the cell does not already cover.
    const long hheaSpan = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
    m.lineGap = std::max(0L, hheaSpan - (m.ascent + m.descent));
  }
  if (m.ascent + m.descent <= 0) {
    m.ascent = face->units_per_EM * 9 / 10;
    m.descent = face->units_per_EM / 4;
  }
  return m;
}

// The average width of running text in font units: the lower-case letters and the space
// weighted by how often they occur in English text (the classic OS/2 weighting, which newer
// fonts no longer use for their own xAvgCharWidth: that averages over every glyph and comes
// out far wider). Falls back to the OS/2 value, then to half an em.
long averageLetterWidth(FT_Face face) {
  static constexpr std::array<int, 26> kLetterWeights{64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                                      56, 56, 17, 4,  49, 56, 71, 31, 10, 18, 3,  18, 2};
  constexpr int kSpaceWeight = 166;
  auto advanceOf = [face](char32_t c) -> long {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    FT_Fixed advance = 0;
    if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) return -1;
    return static_cast<long>(advance);
  };
  long sum = 0;
  bool complete = true;
  for (std::size_t i = 0; i < kLetterWeights.size() && complete; ++i) {
    const long advance = advanceOf(U'a' + static_cast<char32_t>(i));
    complete = advance > 0;
    sum += kLetterWeights[i] * advance;
  }
  const long space = advanceOf(U' ');
  if (complete && space > 0) return (sum + kSpaceWeight * space) / 1000;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) return os2->xAvgCharWidth;
  return face->units_per_EM / 2;
}

const GlyphImage& emptyGlyph() {
  static const GlyphImage empty{};
  return empty;
}

// The faces' shared cache, keyed by what changes the glyphs.
struct FaceCache {
  using Key = std::tuple<std::string, int, bool, bool>;
  std::mutex mutex;
  std::map<Key, std::shared_ptr<const FontFace>> faces;
};

FaceCache& faceCache() {
  static FaceCache cache;
  return cache;
}

int normalisedHeight(int height) {
  if (height == 0) return FontFace::kDefaultHeight;
  return std::clamp(height, -FontFace::kMaxPixelHeight, FontFace::kMaxPixelHeight);
}

}  // namespace

struct FontFace::Slot {
  ResolvedFace source;
  FT_Face face = nullptr;
  FT_Size size = nullptr;
  bool embolden = false;
  bool oblique = false;
};

std::shared_ptr<const FontFace> FontFace::forSpec(const FontSpec& fontSpec) {
  FaceCache& cache = faceCache();
  const FaceCache::Key key{fontSpec.name, normalisedHeight(fontSpec.height), fontSpec.bold, fontSpec.italic};
  std::lock_guard lock(cache.mutex);
  auto& slot = cache.faces[key];
  if (!slot) slot = std::make_shared<const FontFace>(fontSpec);
  return slot;
}

FontFace::FontFace(const FontSpec& fontSpec)
    : library_(FontLibrary::instance()), bold_(fontSpec.bold), italic_(fontSpec.italic) {
  const int height = normalisedHeight(fontSpec.height);
  std::lock_guard libraryLock(library_->mutex());
  FontResolver& resolver = library_->resolver();
  const auto families = resolver.candidateFamilies(fontSpec.name);
  auto main = resolver.findFamily(families, bold_, italic_);
  if (!main) main = resolver.bestMatch(families.empty() ? std::string() : families.front(), bold_, italic_);
  addSlot(main, bold_, italic_);
  if (slots_.empty()) addSlot(resolver.bestMatch("sans-serif", bold_, italic_), bold_, italic_);
  computeMetrics(height);
  // Chinese text in a Latin font: the characters come from a Chinese face at the same em size.
  addSlot(resolver.findFamily(cjkFamilies(), bold_, italic_), bold_, italic_);
}

FontFace::~FontFace() {
  std::lock_guard libraryLock(library_->mutex());
  for (auto& slot : slots_) FT_Done_Size(slot->size);
}

void FontFace::addSlot(const std::optional<ResolvedFace>& resolved, bool bold, bool italic) const {
  if (!resolved || slots_.size() >= kMaxSlots) return;
  for (const auto& slot : slots_) {
    if (slot->source.path == resolved->path && slot->source.index == resolved->index) return;
  }
  FT_Face face = library_->face(*resolved);
  if (face == nullptr) return;
  auto slot = std::make_unique<Slot>();
  slot->source = *resolved;
  slot->face = face;
  if (FT_New_Size(face, &slot->size) != 0) return;
  FT_Activate_Size(slot->size);
  // Every face draws at the main face's em size (computeMetrics sizes the main face again).
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm_)) != 0) {
    FT_Done_Size(slot->size);
    return;
  }
  // The file's own style decides what has to be made up: fontconfig's answer describes the
  // requested style once its configuration has asked for synthetic bold or slant.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const bool fileBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ||
                        (os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= 600);
  const bool fileItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  slot->source.bold = fileBold;
  slot->source.italic = fileItalic;
  slot->embolden = bold && !fileBold;
  slot->oblique = italic && !fileItalic;
  slots_.push_back(std::move(slot));
}

void FontFace::computeMetrics(int height) {
  if (slots_.empty()) {
    // No font at all: a plausible cell so that layouts keep their shape; nothing is drawn.
    pixelsPerEm_ = height < 0 ? -height : std::max(1, height * 4 / 5);
    metrics_.ascent = ceilDiv(pixelsPerEm_ * 9LL, 10);
    metrics_.descent = ceilDiv(pixelsPerEm_, 4);
  } else {
    Slot& main = *slots_.front();
    const VerticalMetrics v = verticalMetrics(main.face);
    const long units = main.face->units_per_EM;
    if (height < 0) {
      // Character height: the em is the height, the cell covers the font's full extent.
      pixelsPerEm_ = -height;
      metrics_.ascent = ceilDiv(v.ascent * pixelsPerEm_, units);
      metrics_.descent = ceilDiv(v.descent * pixelsPerEm_, units);
    } else {
      // Cell height: the em is what makes ascent + descent that height.
      pixelsPerEm_ = std::max(1, roundDiv(static_cast<long long>(height) * units, v.ascent + v.descent));
      metrics_.ascent = roundDiv(static_cast<long long>(height) * v.ascent, v.ascent + v.descent);
      metrics_.descent = height - metrics_.ascent;
    }
    FT_Activate_Size(main.size);
    FT_Set_Pixel_Sizes(main.face, 0, static_cast<FT_UInt>(pixelsPerEm_));
    metrics_.externalLeading = roundDiv(v.lineGap * pixelsPerEm_, units);

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(main.face, FT_SFNT_OS2));
    const int boldExtra = main.embolden ? 1 : 0;
    metrics_.averageCharWidth = roundDiv(averageLetterWidth(main.face) * pixelsPerEm_, units);
    metrics_.maxCharWidth = ceilDiv(static_cast<long long>(main.face->max_advance_width) * pixelsPerEm_, units);
    metrics_.averageCharWidth += boldExtra;
    metrics_.maxCharWidth += boldExtra;

    // Underline: the face's suggested line, kept in the cell. FreeType reports the line's
    // centre; the font's own value, the depth of the line's top below the baseline, is what
    // places it a clear pixel under the letters at small sizes.
    const long underlineThickness = std::max<long>(main.face->underline_thickness, 1);
    const long underlineDepth = std::max(0L, -main.face->underline_position + underlineThickness / 2);
    underline_.thickness = std::max(1, roundDiv(underlineThickness * pixelsPerEm_, units));
    underline_.top = metrics_.ascent + roundDiv(underlineDepth * pixelsPerEm_, units);
    // Strike-out: the OS/2 table's line, or a line through the middle of the lower-case letters.
    long strikePosition = units / 4;
    long strikeSize = underlineThickness;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
      strikePosition = os2->yStrikeoutPosition;
      strikeSize = os2->yStrikeoutSize;
    }
    strikeOut_.thickness = std::max(1, roundDiv(strikeSize * pixelsPerEm_, units));
    strikeOut_.top = metrics_.ascent - roundDiv(strikePosition * pixelsPerEm_, units);
  }
  metrics_.height = metrics_.ascent + metrics_.descent;
  metrics_.internalLeading = std::max(0, metrics_.height - pixelsPerEm_);
  if (metrics_.averageCharWidth <= 0) metrics_.averageCharWidth = std::max(1, pixelsPerEm_ / 2);
  if (metrics_.maxCharWidth < metrics_.averageCharWidth) metrics_.maxCharWidth = metrics_.averageCharWidth;
  underline_.thickness = std::min(underline_.thickness, std::max(1, metrics_.descent));
  underline_.top = std::clamp(underline_.top, metrics_.ascent, std::max(metrics_.ascent, metrics_.height - underline_.thickness));
  strikeOut_.thickness = std::min(strikeOut_.thickness, std::max(1, metrics_.ascent));
  strikeOut_.top = std::clamp(strikeOut_.top, 0, std::max(0, metrics_.ascent - strikeOut_.thickness));
}

const FontFace::CharEntry& FontFace::entryLocked(char32_t c) const {
  if (auto it = chars_.find(c); it != chars_.end()) return it->second;
  CharEntry entry;
  if (isControl(c) || slots_.empty()) {
    entry.image = &emptyGlyph();
    return chars_.emplace(c, entry).first->second;
  }
  std::lock_guard libraryLock(library_->mutex());
  FT_UInt index = 0;
  for (std::size_t i = 0; i < slots_.size() && index == 0; ++i) {
    index = FT_Get_Char_Index(slots_[i]->face, c);
    if (index != 0) entry.slot = static_cast<int>(i);
  }
  if (index == 0 && slots_.size() < kMaxSlots) {
    // Ask the system for any face with the character (the main face's links first).
    auto found = library_->resolver().faceWithCharacter(c, bold_, italic_, slots_.front()->source.family);
    const std::size_t before = slots_.size();
    addSlot(found, bold_, italic_);
    if (slots_.size() > before) {
      index = FT_Get_Char_Index(slots_.back()->face, c);
      if (index != 0) entry.slot = static_cast<int>(before);
    }
  }
  entry.image = renderLocked(entry.slot < 0 ? 0 : entry.slot, index);
  return chars_.emplace(c, entry).first->second;
}

const GlyphImage* FontFace::renderLocked(int slotIndex, unsigned glyphIndex) const {
  const std::uint64_t key = (std::uint64_t(unsigned(slotIndex)) << 32) | glyphIndex;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
  auto image = std::make_unique<GlyphImage>();
  Slot& slot = *slots_[std::size_t(slotIndex)];
  FT_Activate_Size(slot.size);
  if (FT_Load_Glyph(slot.face, glyphIndex, kLoadFlags) == 0) {
    FT_GlyphSlot g = slot.face->glyph;
    int extraAdvance = 0;
    if (g->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (slot.embolden) {
        // Thicker strokes, the advance grown by the same whole number of pixels.
        const FT_Pos strength = std::max<FT_Pos>(64, (pixelsPerEm_ * 64 / 24 + 32) & ~63);
        FT_Outline_EmboldenXY(&g->outline, strength, strength / 2);
        extraAdvance = static_cast<int>(strength / 64);
      }
      if (slot.oblique) {
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // x += 0.2126 y
        FT_Outline_Transform(&g->outline, &shear);
      }
    }
    if (FT_Render_Glyph(g, FT_RENDER_MODE_LIGHT) == 0 && g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const FT_Bitmap& bitmap = g->bitmap;
      image->left = g->bitmap_left;
      image->top = g->bitmap_top;
      image->width = static_cast<int>(bitmap.width);
      image->height = static_cast<int>(bitmap.rows);
      image->coverage.resize(std::size_t(image->width) * std::size_t(image->height));
      for (int y = 0; y < image->height; ++y) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        if (bitmap.pitch < 0) source = bitmap.buffer + static_cast<std::ptrdiff_t>(image->height - 1 - y) * -bitmap.pitch;
        std::copy_n(source, image->width, image->coverage.begin() + std::ptrdiff_t(y) * image->width);
      }
    }
    image->advance = static_cast<int>((g->advance.x + 32) >> 6) + extraAdvance;
  }
  const GlyphImage* result = image.get();
  glyphs_.emplace(key, std::move(image));
  return result;
}

LineLayout FontFace::layout(std::u32string_view text) const {
  LineLayout line;
  line.glyphs.reserve(text.size());
  std::lock_guard lock(mutex_);
  int x = 0;
  for (char32_t c : text) {
    const GlyphImage* image = entryLocked(c).image;
    line.glyphs.push_back({image, x});
    x = std::min(kMaxLineWidth, x + image->advance);
  }
  line.width = x;
  return line;
}

int FontFace::width(std::u32string_view text) const {
  std::lock_guard lock(mutex_);
  int x = 0;
  for (char32_t c : text) x = std::min(kMaxLineWidth, x + entryLocked(c).image->advance);
  return x;
}

const GlyphImage& FontFace::glyph(char32_t c) const {
  std::lock_guard lock(mutex_);
  return *entryLocked(c).image;
}

std::optional<FontFace::Source> FontFace::primary() const {
  std::lock_guard lock(mutex_);
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = *slots_.front();
  return Source{slot.source.path, slot.source.family, slot.embolden, slot.oblique};
}

std::optional<FontFace::Source> FontFace::sourceFor(char32_t c) const {
  std::lock_guard lock(mutex_);
  const CharEntry& entry = entryLocked(c);
  if (entry.slot < 0) return std::nullopt;
  const Slot& slot = *slots_[std::size_t(entry.slot)];
  return Source{slot.source.path, slot.source.family, slot.embolden, slot.oblique};
}

}  // namespace gdi
