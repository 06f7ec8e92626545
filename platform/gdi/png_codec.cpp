/*
 * Converts between Bitmap and PNG bytes through libpng's simplified png_image interface. PngImage
 * wraps each png_image so that libpng's state is freed however a function ends, including by a
 * throw. Encoding packs the pixels into RGB or RGBA rows, where alpha comes from an optional
 * region, and calls png_image_write_to_memory twice: once to learn the size and once into a vector
 * of that size. Decoding reads the header, refuses sizes beyond the limits before allocating, and
 * has libpng finish into a packed RGB buffer. That buffer is then copied into the Bitmap's pixels.
 */
#include "platform/gdi/png_codec.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <png.h>

#include "platform/system/pending_file.h"
#include "platform/system/utf8_path.h"


namespace gdi {
namespace {

// A png_image that gives back whatever libpng holds for it, however the work ends.
struct PngImage {
  png_image image{};
  // libpng requires the version to be set before the struct is used in any call.
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  // Runs on every exit, so a throw between the begin and end of a libpng call sequence leaves
  // nothing held.
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

// Red, green, blue (and alpha: opaque inside the region, clear outside) of every pixel.
std::vector<std::uint8_t> pixelRows(const Bitmap& bitmap, const Region* opaque) {
  // Rows go top to bottom, packed with no padding, which matches the row stride of 0 passed to
  // libpng.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(bitmap.pixels().size() * (opaque ? 4 : 3));
  for (int y = 0; y < bitmap.height(); ++y) {
    const Pixel* row = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      bytes.push_back(pixelRed(row[x]));
      bytes.push_back(pixelGreen(row[x]));
      bytes.push_back(pixelBlue(row[x]));
      // Alpha is 0xFF where the region contains the pixel and 0x00 elsewhere.
      if (opaque) bytes.push_back(opaque->contains(x, y) ? 0xFF : 0x00);
    }
  }
  return bytes;
}

void describe(PngImage& png, const Bitmap& bitmap, bool alpha) {
  if (bitmap.empty()) throw PngError("cannot write an empty bitmap as PNG");
  png.image.width = png_uint_32(bitmap.width());
  png.image.height = png_uint_32(bitmap.height());
  png.image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PngError("cannot open PNG file " + sys::utf8FromPath(path));
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw PngError("cannot read PNG file " + sys::utf8FromPath(path));
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, const Region* opaque) {
  PngImage png;
  describe(png, bitmap, opaque != nullptr);
  const auto rgb = pixelRows(bitmap, opaque);
  png_alloc_size_t size = 0;
  // The first call, given a null buffer, only stores the needed byte count in size. Stride 0 means
  // packed rows, top first.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    throw PngError(std::string("PNG encoding: ") + png.image.message);
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, rgb.data(), 0, nullptr)) {
    throw PngError(std::string("PNG encoding: ") + png.image.message);
  }
  // Trimmed to the count that the second call reports.
  out.resize(size);
  return out;
}

void writePngFile(const Bitmap& bitmap, const std::filesystem::path& path, const Region* opaque) {
  const auto bytes = encodePng(bitmap, opaque);
  try {
    sys::writeWholeFile(path, bytes);
  } catch (const std::system_error& e) {
    // File errors from sys::writeWholeFile come out as PngError, so callers catch a single type.
    throw PngError(std::string("PNG file: ") + e.what());
  }
}

Bitmap decodePng(std::span<const std::uint8_t> data, std::size_t maxPixels) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) {
    throw PngError(std::string("PNG data: ") + png.image.message);
  }
  const std::size_t width = png.image.width;
  const std::size_t height = png.image.height;
  // Zero sizes and oversize pictures are refused before the buffer of width × height × 3 bytes is
  // allocated. The product is taken only after each side is known to be within kMaxDimension.
  if (width == 0 || height == 0 || width > std::size_t(Bitmap::kMaxDimension) ||
      height > std::size_t(Bitmap::kMaxDimension) || width * height > maxPixels) {
    throw PngError("PNG data: the size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is beyond the limit");
  }
  png.image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(width * height * 3, 0);  // black under transparent parts
  if (!png_image_finish_read(&png.image, nullptr, rgb.data(), 0, nullptr)) {
    throw PngError(std::string("PNG data: ") + png.image.message);
  }
  Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  const std::uint8_t* src = rgb.data();
  // The packed RGB buffer is read three bytes per pixel, in the order of the bitmap's pixels.
  for (Pixel& p : bitmap.pixels()) {
    p = makePixel(src[0], src[1], src[2]);
    src += 3;
  }
  return bitmap;
}

Bitmap readPngFile(const std::filesystem::path& path, std::size_t maxPixels) {
  const auto bytes = readWholeFile(path);
  try {
    return decodePng(bytes, maxPixels);
  } catch (const PngError& e) {
    // The path goes in front of decode errors only; readWholeFile's own errors already name it.
    throw PngError(sys::utf8FromPath(path) + ": " + e.what());
  }
}

}  // namespace gdi
