// The faces that draw one logical font: the main face that fontconfig resolved the font name
// to, a Chinese face for the characters it lacks, and further faces found per character.
// Glyphs are rendered once (grey-scale coverage, whole-pixel advances) and kept; lookups are
// thread-safe. Measuring and drawing both go through layout(), so a measured width is always
// the advance that drawing moves by.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/font_resolver.h"

namespace gdi {

class FontLibrary;

// One rendered glyph: coverage rows placed relative to the pen position on the baseline.
struct GlyphImage {
  int left = 0;     // columns from the pen position to the first coverage column
  int top = 0;      // rows from the first coverage row down to the baseline
  int width = 0;
  int height = 0;
  int advance = 0;  // whole pixels
  std::vector<std::uint8_t> coverage;  // width * height values, row by row; 255 = fully covered
};

struct PlacedGlyph {
  const GlyphImage* image = nullptr;  // never null in a layout
  int x = 0;                          // pen position from the start of the line
};

// One line laid out: one glyph per code point, no kerning, so the width of a text is the sum
// of the widths of its characters. Control characters take no room and draw nothing.
struct LineLayout {
  std::vector<PlacedGlyph> glyphs;
  int width = 0;
};

// A horizontal line of the cell (underline, strike-out): its first row from the cell top.
struct CellLine {
  int top = 0;
  int thickness = 1;
};

class FontFace {
 public:
  // Heights beyond this many pixels are drawn at this size (hostile skin values).
  static constexpr int kMaxPixelHeight = 512;
  // The height a FontSpec height of 0 stands for.
  static constexpr int kDefaultHeight = -11;

  // The shared face of a font: fonts that differ only in underline, strike-out or character
  // set share one. Without any usable font file the face keeps a plausible cell and draws
  // nothing; it throws std::runtime_error only when FreeType or fontconfig cannot start.
  static std::shared_ptr<const FontFace> forSpec(const FontSpec& fontSpec);

  // Resolves and opens the faces; forSpec() caches these.
  explicit FontFace(const FontSpec& fontSpec);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const TextMetrics& metrics() const { return metrics_; }
  int pixelsPerEm() const { return pixelsPerEm_; }
  CellLine underline() const { return underline_; }
  CellLine strikeOut() const { return strikeOut_; }

  LineLayout layout(std::u32string_view text) const;
  // The same width layout(text).width gives, without keeping the positions.
  int width(std::u32string_view text) const;
  // The glyph drawn for c (the main face's missing-glyph box when no face has c). The
  // reference stays valid as long as the face.
  const GlyphImage& glyph(char32_t c) const;

  // Which file draws what, with any style made up by the renderer.
  struct Source {
    std::string path;
    std::string family;
    bool syntheticBold = false;
    bool syntheticItalic = false;
  };
  // The main face; std::nullopt when no font file could be opened at all.
  std::optional<Source> primary() const;
  // The face that draws c; std::nullopt when none has it and the missing-glyph box is drawn.
  std::optional<Source> sourceFor(char32_t c) const;

 private:
  struct Slot;
  struct CharEntry {
    const GlyphImage* image = nullptr;
    int slot = -1;  // -1: no face has the character
  };

  void addSlot(const std::optional<ResolvedFace>& resolved, bool bold, bool italic) const;
  void computeMetrics(int height);
  const CharEntry& entryLocked(char32_t c) const;
  const GlyphImage* renderLocked(int slot, unsigned glyphIndex) const;

  std::shared_ptr<FontLibrary> library_;
  bool bold_ = false;
  bool italic_ = false;
  int pixelsPerEm_ = 11;
  TextMetrics metrics_;
  CellLine underline_;
  CellLine strikeOut_;

  mutable std::mutex mutex_;  // guards everything below
  mutable std::vector<std::unique_ptr<Slot>> slots_;
  mutable std::unordered_map<char32_t, CharEntry> chars_;
  mutable std::unordered_map<std::uint64_t, std::unique_ptr<GlyphImage>> glyphs_;
};

}  // namespace gdi
