/*
 * Holds the picture classes: each graphic decodes its file bytes into a gdi::Bitmap through
 * SetPicture, which fires OnChange. TBitmap uses the platform BMP reader and writer. TJPEGImage
 * and TIcon keep the bytes they loaded and give them back when saved. TIcon parses the icon
 * directory, picks one image and rebuilds a BMP-style image as a BMP file, reading its AND mask on
 * the side. TPicture owns one graphic and picks the class by the bytes' signature when its stored
 * Data is set.
 */
#include "platform/classlib/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/streams.h"
#include "platform/gdi/bmp_codec.h"
#include "platform/gdi/jpeg_codec.h"
#include "platform/gdi/png_codec.h"

namespace classlib {

// --- TGraphic ---

void TGraphic::SetTransparent(bool transparent) {
  // Setting the value it already has fires no OnChange, so owners are not repainted for nothing.
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Changed();
}

void TGraphic::Changed() {
  // OnChange may be unset; a graphic that nothing has hooked simply changes silently.
  if (OnChange) OnChange(this);
}

void TGraphic::SetPicture(gdi::Bitmap picture) {
  // Every change of the decoded picture goes through here, so that owners are notified after the
  // new bitmap is in place.
  picture_ = std::move(picture);
  Changed();
}

void TGraphic::LoadFromStream(TStream& stream) {
  // Only the bytes from the current position onward are read; a position past the end gives a
  // negative count, which is clamped to zero, so an empty buffer reaches LoadFromBytes.
  std::int64_t left = stream.Size() - stream.Position();
  std::vector<std::uint8_t> bytes(std::size_t(std::max<std::int64_t>(left, 0)));
  stream.ReadBuffer(bytes.data(), bytes.size());
  LoadFromBytes(bytes);
}

void TGraphic::SaveToStream(TStream& stream) const { stream.WriteBuffer(SaveToBytes()); }

void TGraphic::LoadFromFile(const std::string& path) {
  // The file stream closes when it leaves scope, after LoadFromBytes has already copied or decoded
  // what it needs.
  TFileStream file(path, FileMode::OpenRead);
  LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::string& path) const {
  TFileStream file(path, FileMode::Create);
  SaveToStream(file);
}

// --- TBitmap ---

const ClassInfo& TBitmap::ClassType() {
  // Built once on first call; the class publishes no properties of its own.
  static const ClassInfo info = ClassBuilder<TBitmap>("TBitmap", TPersistent::ClassType()).Build();
  return info;
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  try {
    // A decoding failure leaves the old picture untouched, because SetPicture runs only after
    // readBmp returns.
    SetPicture(gdi::readBmp(bytes).bitmap);
  } catch (const gdi::BmpError& e) {
    throw EInvalidGraphic(std::string("Bitmap image is not valid: ") + e.what());
  }
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  // An empty bitmap saves as no bytes rather than as a BMP with zero size.
  if (picture_.empty()) return {};
  return gdi::writeBmp(picture_);
}

void TBitmap::SetSize(int width, int height) {
  // Either size not positive gives an empty picture, not a zero-sized one.
  if (width <= 0 || height <= 0) {
    SetPicture(gdi::Bitmap());
  } else {
    SetPicture(gdi::Bitmap(width, height));
  }
}

TColor TBitmap::TransparentColor() const {
  // A colour set explicitly wins; otherwise the colour is read from the picture each time, so it
  // follows later pixel edits.
  if (fixedTransparentColor_) return transparentColor_;
  if (picture_.empty()) return clNone;
  // Row height-1 is the last row, so this is the bottom-left pixel.
  return TColor(picture_.colorAt(0, picture_.height() - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
  // Passing clDefault goes back to the automatic bottom-left colour; any other value, including
  // clNone, is fixed.
  fixedTransparentColor_ = color != clDefault;
  transparentColor_ = color;
  Changed();
}

void TBitmap::Assign(const TPersistent& source) {
  if (auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    // transparent_ is written directly so that only the SetPicture call below fires OnChange,
    // once.
    transparent_ = graphic->Transparent();
    SetPicture(graphic->Picture());
    return;
  }
  TPersistent::Assign(source);
}

// --- TJPEGImage ---

const ClassInfo& TJPEGImage::ClassType() {
  static const ClassInfo info = ClassBuilder<TJPEGImage>("TJPEGImage", TPersistent::ClassType()).Build();
  return info;
}

void TJPEGImage::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  try {
    // Decoding first means that bad bytes leave both the stored bytes and the picture unchanged.
    gdi::Bitmap decoded = gdi::decodeJpeg(bytes);
    // The exact input is kept so that SaveToBytes returns it byte for byte and never re-encodes
    // it.
    bytes_.assign(bytes.begin(), bytes.end());
    SetPicture(std::move(decoded));
  } catch (const gdi::JpegError& e) {
    throw EInvalidGraphic(std::string("JPEG image is not valid: ") + e.what());
  }
}

// --- TIcon ---

namespace {

// 256 is the largest side an icon directory entry can state (a stored 0 means 256), and it also
// caps the number of entries.
constexpr int kMaxIconSide = 256;
constexpr std::size_t kMaxIconEntries = 256;

// Icon fields are little-endian: bytes 34 12 at `at` give 0x1234. The caller must have checked
// that `at`+1 (or `at`+3) is in range.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}
// Writes v little-endian into four bytes that already exist; the vector is never grown.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// data views the caller's buffer, so an IconImage is valid only while those bytes live.
struct IconImage {
  TIcon::Entry entry;
  std::span<const std::uint8_t> data;
};

bool IsPng(std::span<const std::uint8_t> data) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The full eight-byte PNG signature must match; shorter data is never taken as PNG.
  return data.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), data.begin());
}

std::vector<IconImage> ReadIconDirectory(std::span<const std::uint8_t> bytes) {
  // The six-byte header holds a reserved zero, type 1 for icons, and the image count.
  if (bytes.size() < 6 || U16(bytes, 0) != 0 || U16(bytes, 2) != 1) throw EInvalidGraphic("Icon image is not valid");
  std::size_t count = U16(bytes, 4);
  // Each entry takes 16 bytes after the header, so two images need at least 6 + 32 = 38 bytes.
  if (count == 0 || count > kMaxIconEntries || 6 + 16 * count > bytes.size()) {
    throw EInvalidGraphic("Icon image is not valid: bad directory");
  }
  std::vector<IconImage> images;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = 6 + 16 * i;
    std::uint64_t size = U32(bytes, at + 8);
    std::uint64_t offset = U32(bytes, at + 12);
    // The offset is tested first so that bytes.size() - offset cannot wrap. An image must lie
    // wholly inside the file and hold at least 8 bytes, enough for IsPng to look at.
    if (offset > bytes.size() || size > bytes.size() - offset || size < 8) {
      throw EInvalidGraphic("Icon image is not valid: entry outside the file");
    }
    IconImage image;
    // A width or height byte of 0 means 256, so entry sides always lie in 1..256.
    image.entry.width = bytes[at] == 0 ? 256 : bytes[at];
    image.entry.height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
    image.entry.bitCount = U16(bytes, at + 6);
    image.data = bytes.subspan(std::size_t(offset), std::size_t(size));
    image.entry.png = IsPng(image.data);
    images.push_back(image);
  }
  return images;
}

// Decodes one icon image: a PNG file, or a BMP-style image (info header, colour table, colour
// rows and AND-mask rows, both bottom-up, with the height counting both).
gdi::Bitmap DecodeIconImage(std::span<const std::uint8_t> data, gdi::Bitmap* mask) {
  // The mask starts empty, so a caller sees no stale mask when there is a PNG, a failure or a
  // truncated AND mask.
  if (mask != nullptr) *mask = gdi::Bitmap();
  try {
    // A PNG image is decoded as it is, with a limit of 256 × 256 = 65536.
    if (IsPng(data)) return gdi::decodePng(data, std::size_t(kMaxIconSide) * kMaxIconSide);
    if (data.size() < 40) throw EInvalidGraphic("Icon image is not valid: short image");
    std::uint32_t headerSize = U32(data, 0);
    auto width = std::int32_t(U32(data, 4));
    auto doubledHeight = std::int32_t(U32(data, 8));
    int bitCount = U16(data, 14);
    std::uint32_t compression = U32(data, 16);
    std::uint32_t colorsUsed = U32(data, 32);
    // The header must fit in the data. The stored height counts colour and mask rows together,
    // hence the range 2..512, and only the standard BMP bit depths are accepted.
    if (headerSize < 40 || headerSize > data.size() || width < 1 || width > kMaxIconSide || doubledHeight < 2 ||
        doubledHeight > 2 * kMaxIconSide || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 &&
                                             bitCount != 24 && bitCount != 32)) {
      throw EInvalidGraphic("Icon image is not valid: bad image header");
    }
    // An odd stored height loses its last row: 65 gives 32.
    int height = doubledHeight / 2;
    std::uint64_t paletteBytes = 0;
    if (bitCount <= 8) {
      // With no count given, a palette has 2^bitCount entries: 16 colours of 4 bytes each, 64
      // bytes, at 4 bits.
      std::uint64_t colors = colorsUsed != 0 ? colorsUsed : (std::uint64_t(1) << bitCount);
      if (colors > 256) throw EInvalidGraphic("Icon image is not valid: bad colour table");
      paletteBytes = colors * 4;
    } else if (compression == 3) {
      paletteBytes = 12;
    }
    std::uint64_t pixelStart = headerSize + paletteBytes;
    // Rows are padded to 4 bytes: width 20 at 4 bits is 80 bits, so (80 + 31) / 32 * 4 = 12 bytes.
    std::uint64_t colorRowBytes = ((std::uint64_t(width) * std::uint64_t(bitCount) + 31) / 32) * 4;
    // The AND mask follows the colour rows; the colour rows must be complete or the image is
    // rejected.
    std::uint64_t maskStart = pixelStart + colorRowBytes * std::uint64_t(height);
    if (maskStart > data.size()) throw EInvalidGraphic("Icon image is not valid: image data missing");
    // Give the platform BMP reader a BMP file: a file header and the image with its own height.
    std::vector<std::uint8_t> file(14 + data.size());
    // The 14-byte file header is prepended: the total size at 2 and the pixel offset at 10. With a
    // 40-byte header and a 64-byte palette the offset is 14 + 104 = 118.
    file[0] = 'B';
    file[1] = 'M';
    PutU32(file, 2, std::uint32_t(file.size()));
    PutU32(file, 10, std::uint32_t(14 + pixelStart));
    std::memcpy(file.data() + 14, data.data(), data.size());
    // The copied header's height is overwritten with the real height, so the reader reads only the
    // colour rows and not the mask.
    PutU32(file, 14 + 8, std::uint32_t(height));
    PutU32(file, 14 + 20, 0);  // image size: let the reader work it out
    gdi::Bitmap picture = gdi::readBmp(file).bitmap;
    // The mask is 1 bit per pixel, padded to 4 bytes: width 32 needs 4 bytes and width 33 needs 8.
    std::uint64_t maskRowBytes = ((std::uint64_t(width) + 31) / 32) * 4;
    // The mask is built only when asked for and only if every one of its rows is present;
    // otherwise it stays empty.
    if (mask != nullptr && maskStart + maskRowBytes * std::uint64_t(height) <= data.size()) {
      gdi::Bitmap bits(width, height);
      for (int y = 0; y < height; ++y) {
        // Mask rows are stored bottom-up, so the output row y reads the stored row height-1-y.
        const std::uint8_t* row = data.data() + maskStart + maskRowBytes * std::uint64_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
          // The most significant bit is the leftmost pixel; a set bit marks a see-through pixel
          // with value 1.
          if ((row[x / 8] >> (7 - x % 8)) & 1) bits.setPixelAt(x, y, 1);
        }
      }
      *mask = std::move(bits);
    }
    return picture;
  } catch (const gdi::BmpError& e) {
    throw EInvalidGraphic(std::string("Icon image is not valid: ") + e.what());
  } catch (const std::runtime_error& e) {
    // An error that is already a classlib Exception, such as the EInvalidGraphic thrown above, is
    // rethrown unchanged; any other runtime_error gets the icon prefix.
    if (dynamic_cast<const Exception*>(&e) != nullptr) throw;
    throw EInvalidGraphic(std::string("Icon image is not valid: ") + e.what());
  }
}

}  // namespace

const ClassInfo& TIcon::ClassType() {
  static const ClassInfo info = ClassBuilder<TIcon>("TIcon", TPersistent::ClassType()).Build();
  return info;
}

void TIcon::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  std::vector<IconImage> images = ReadIconDirectory(bytes);
  // The largest area wins, and a tie goes to the higher bit count: 48x48 at 8 bits beats 32x32 at
  // 32 bits. On a full tie the earlier entry stays.
  const IconImage* best = &images.front();
  for (const IconImage& image : images) {
    long area = long(image.entry.width) * image.entry.height;
    long bestArea = long(best->entry.width) * best->entry.height;
    if (area > bestArea || (area == bestArea && image.entry.bitCount > best->entry.bitCount)) best = &image;
  }
  gdi::Bitmap mask;
  // The image is decoded before any member changes, so a failure keeps the previous icon, bytes,
  // entries and mask.
  gdi::Bitmap picture = DecodeIconImage(best->data, &mask);
  bytes_.assign(bytes.begin(), bytes.end());
  entries_.clear();
  for (const IconImage& image : images) entries_.push_back(image.entry);
  mask_ = std::move(mask);
  SetPicture(std::move(picture));
}

gdi::Bitmap TIcon::ImageForSize(int size, gdi::Bitmap* mask) const {
  if (bytes_.empty()) {
    if (mask != nullptr) *mask = gdi::Bitmap();
    return {};
  }
  // The directory is parsed again from the stored bytes; a loaded icon has already passed this
  // parse.
  std::vector<IconImage> images = ReadIconDirectory(bytes_);
  const IconImage* best = &images.front();
  for (const IconImage& image : images) {
    int distance = std::abs(image.entry.width - size);
    int bestDistance = std::abs(best->entry.width - size);
    // The entry closest in width wins, and the higher bit count breaks a tie. For size 20, entries
    // 16 and 32 give 16 (distance 4). For size 24 both are 8 away, so the bit count decides, and
    // the earlier entry wins if it is equal too.
    if (distance < bestDistance || (distance == bestDistance && image.entry.bitCount > best->entry.bitCount)) {
      best = &image;
    }
  }
  return DecodeIconImage(best->data, mask);
}

// --- TPicture ---

const ClassInfo& TPicture::ClassType() {
  // Only Data is published: a stored layout writes and reads the graphic as its file bytes.
  static const ClassInfo info =
      ClassBuilder<TPicture>("TPicture", TPersistent::ClassType()).Binary("Data", &TPicture::Data, &TPicture::SetData).Build();
  return info;
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  // The previous graphic is destroyed here; OnChange fires even when the new one is null.
  graphic_ = std::move(graphic);
  Changed();
}

// No graphic gives no bytes, which SetData turns back into no graphic.
std::vector<std::uint8_t> TPicture::Data() const { return graphic_ ? graphic_->SaveToBytes() : std::vector<std::uint8_t>{}; }

void TPicture::SetData(std::span<const std::uint8_t> bytes) {
  // Empty bytes clear the picture rather than failing as an unknown format.
  if (bytes.empty()) {
    SetGraphic(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> graphic;
  // The signatures are checked in order: "BM", then JPEG FF D8 FF, then an icon directory
  // (reserved 0, type 1, little-endian).
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    graphic = std::make_unique<TBitmap>();
  } else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    graphic = std::make_unique<TJPEGImage>();
  } else if (bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0) {
    graphic = std::make_unique<TIcon>();
  } else {
    throw EInvalidGraphic("Unknown picture format");
  }
  // The new graphic loads before it replaces the old one, so a load that throws leaves the current
  // graphic in place and fires no OnChange.
  graphic->LoadFromBytes(bytes);
  SetGraphic(std::move(graphic));
}

void TPicture::LoadFromFile(const std::string& path) {
  TMemoryStream stream;
  // The whole file is read into memory and the format is taken from its signature, not from the
  // file name.
  stream.LoadFromFile(path);
  SetData(stream.Content());
}

void TPicture::Assign(const TPersistent& source) {
  if (auto* picture = dynamic_cast<const TPicture*>(&source)) {
    // Only the bytes travel, so the copy is a new graphic of the same kind, but the source's
    // Transparent flag and a TBitmap's chosen transparent colour are not copied.
    SetData(picture->Data());
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace classlib
