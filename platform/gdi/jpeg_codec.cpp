/*
 * Decodes JPEG bytes into a Bitmap, and encodes a Bitmap into JPEG bytes, through libjpeg. Each
 * public entry point fills a job object, installs the error manager and sets cinfo.err, then calls
 * runDecode or runEncode. Failures raised by libjpeg and by this file's own limit checks both land
 * back at the setjmp in that function, which returns false. The entry point then throws JpegError
 * with the text left in the job's message buffer, while the job's destructor frees the libjpeg
 * state and the output buffer. The file wrappers add whole-file reading and writing and put the
 * path in front of the message.
 */
#include "platform/gdi/jpeg_codec.h"
#include "platform/system/utf8_path.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <jpeglib.h>

// libjpeg reports a fatal error by calling the error manager's error_exit, which must not
// return. Ours jumps back with longjmp to the one function that started the libjpeg work.
// That function (runDecode / runEncode) keeps every piece of state in a job object owned by
// its caller and holds no object with a destructor of its own, so the jump skips no
// destructor and leaves no modified local behind; the caller then releases the libjpeg
// state and any buffer, on success and failure alike, and throws.

namespace gdi {
namespace {

// The jpeg_error_mgr that libjpeg reaches through cinfo->err, the jump target armed by runDecode
// or runEncode, and the text of the last failure, which the public functions copy into JpegError.
struct ErrorManager {
  jpeg_error_mgr fields{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
};

// Found through client_data, which runDecode and runEncode set right after creating the libjpeg
// struct.
ErrorManager& errorManagerOf(j_common_ptr cinfo) { return *static_cast<ErrorManager*>(cinfo->client_data); }

// The message is formatted into the manager's buffer before the jump, because after the jump only
// that text is left to describe the failure.
void jumpOnError(j_common_ptr cinfo) {
  ErrorManager& manager = errorManagerOf(cinfo);
  (*cinfo->err->format_message)(cinfo, manager.message);
  std::longjmp(manager.jump, 1);
}

// Warnings (such as data that ends early) are not printed; libjpeg decodes on after them.
void ignoreMessage(j_common_ptr) {}

// jpeg_std_error fills in the library defaults. Its default error_exit prints and ends the
// process, so it is replaced along with the printing of warnings.
void installErrorManager(ErrorManager& manager) {
  jpeg_std_error(&manager.fields);
  manager.fields.error_exit = jumpOnError;
  manager.fields.output_message = ignoreMessage;
}

// This file's own checks take the same jump as libjpeg errors, so cleanup stays in one place; "%s"
// with snprintf cuts the text to the buffer size.
[[noreturn]] void failWith(ErrorManager& manager, const char* message) {
  std::snprintf(manager.message, sizeof manager.message, "%s", message);
  std::longjmp(manager.jump, 1);
}

// Progress hook that stops a decode whose progressive scans never end.
struct ScanWatch {
  jpeg_progress_mgr fields{};  // first member: libjpeg's pointer to it is a pointer to the watch
  int maxScans = 0;
  ErrorManager* errors = nullptr;
};

// libjpeg calls this hook now and then while it works. input_scan_number counts the scans read so
// far, so with maxScans 1000 the 1001st scan aborts the decode.
void watchScans(j_common_ptr cinfo) {
  auto* watch = reinterpret_cast<ScanWatch*>(cinfo->progress);
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > watch->maxScans) {
    failWith(*watch->errors, "too many progressive scans");
  }
}

// Holds everything runDecode touches, so nothing in that function's own frame needs a destructor
// when longjmp leaves it. created tells the destructor whether libjpeg state exists to destroy.
struct DecodeJob {
  std::span<const std::uint8_t> data;
  JpegLimits limits;
  ErrorManager errors;
  ScanWatch progress;
  jpeg_decompress_struct cinfo{};
  bool created = false;
  Bitmap bitmap;
  std::vector<JSAMPLE> row;

  DecodeJob(std::span<const std::uint8_t> bytes, const JpegLimits& l) : data(bytes), limits(l) {}
  ~DecodeJob() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  DecodeJob(const DecodeJob&) = delete;
  DecodeJob& operator=(const DecodeJob&) = delete;
};

// For CMYK, each colour channel is its ink's complement times the black complement over 255. Files
// with an Adobe marker already store complements; others store ink amounts. In a plain file, C=0
// M=255 Y=255 K=0 gives c=255 m=0 yl=0 k=255, so the pixel is pure red.
void convertRow(DecodeJob& job, int y) {
  const JSAMPLE* src = job.row.data();
  Pixel* dst = job.bitmap.row(y);
  const int width = int(job.cinfo.output_width);
  if (job.cinfo.out_color_space == JCS_CMYK) {
    // Adobe's files store the inks inverted (0 = full ink), others store them plainly.
    const bool inverted = job.cinfo.saw_Adobe_marker;
    for (int x = 0; x < width; ++x, src += 4) {
      const unsigned c = inverted ? src[0] : 255u - src[0];
      const unsigned m = inverted ? src[1] : 255u - src[1];
      const unsigned yl = inverted ? src[2] : 255u - src[2];
      const unsigned k = inverted ? src[3] : 255u - src[3];
      dst[x] = makePixel(std::uint8_t(c * k / 255), std::uint8_t(m * k / 255), std::uint8_t(yl * k / 255));
    }
  } else {
    for (int x = 0; x < width; ++x, src += 3) dst[x] = makePixel(src[0], src[1], src[2]);
  }
}

// Order matters: the setjmp comes first, and the header is read and the size checked before
// jpeg_start_decompress allocates buffers for the whole width. setjmp gives 0 when first called
// and nonzero after a jump, which turns into false.
bool runDecode(DecodeJob& job) {
  if (setjmp(job.errors.jump)) return false;
  jpeg_create_decompress(&job.cinfo);
  job.created = true;
  job.cinfo.client_data = &job.errors;
  job.progress.fields.progress_monitor = watchScans;
  job.progress.maxScans = job.limits.maxScans;
  job.progress.errors = &job.errors;
  job.cinfo.progress = &job.progress.fields;
  jpeg_mem_src(&job.cinfo, job.data.data(), static_cast<unsigned long>(job.data.size()));
  jpeg_read_header(&job.cinfo, TRUE);
  // Each side is checked before the product, and the product is taken in size_t, so a header
  // claiming a huge picture is refused before any pixel memory is taken.
  if (job.cinfo.image_width > unsigned(Bitmap::kMaxDimension) ||
      job.cinfo.image_height > unsigned(Bitmap::kMaxDimension) ||
      std::size_t(job.cinfo.image_width) * job.cinfo.image_height > job.limits.maxPixels) {
    failWith(job.errors, "the picture is larger than allowed");
  }
  const bool cmyk = job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK;
  // libjpeg can turn YCCK into CMYK but not into RGB, so those two spaces are asked for as CMYK.
  // Grey, YCbCr and RGB are asked for as RGB.
  job.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&job.cinfo);
  // convertRow reads exactly 3 or 4 bytes per pixel, so any other count is refused here.
  if (job.cinfo.output_components != (cmyk ? 4 : 3)) failWith(job.errors, "unexpected colour components");
  job.bitmap.reset(int(job.cinfo.output_width), int(job.cinfo.output_height));
  job.row.resize(std::size_t(job.cinfo.output_width) * std::size_t(job.cinfo.output_components));
  while (job.cinfo.output_scanline < job.cinfo.output_height) {
    JSAMPROW rows[1] = {job.row.data()};
    // The row number is taken before reading, because jpeg_read_scanlines advances
    // output_scanline.
    const int y = int(job.cinfo.output_scanline);
    // A call that returns no row becomes a failure instead of repeating the loop forever.
    if (jpeg_read_scanlines(&job.cinfo, rows, 1) != 1) failWith(job.errors, "no scan line was decoded");
    convertRow(job, y);
  }
  jpeg_finish_decompress(&job.cinfo);
  return true;
}

struct EncodeJob {
  const Bitmap* bitmap = nullptr;
  JpegEncodeOptions options;
  ErrorManager errors;
  jpeg_compress_struct cinfo{};
  bool created = false;
  // Freed in the destructor with std::free, after libjpeg's state is destroyed.
  unsigned char* buffer = nullptr;  // allocated by libjpeg's memory destination with malloc
  unsigned long size = 0;
  std::vector<JSAMPLE> row;

  ~EncodeJob() {
    if (created) jpeg_destroy_compress(&cinfo);
    std::free(buffer);
  }
  EncodeJob() = default;
  EncodeJob(const EncodeJob&) = delete;
  EncodeJob& operator=(const EncodeJob&) = delete;
};

// The picture's size and colour space are set before jpeg_set_defaults, which reads in_color_space
// to choose its settings. TRUE in jpeg_set_quality keeps the quantisation tables within baseline
// limits.
bool runEncode(EncodeJob& job) {
  if (setjmp(job.errors.jump)) return false;
  jpeg_create_compress(&job.cinfo);
  job.created = true;
  job.cinfo.client_data = &job.errors;
  jpeg_mem_dest(&job.cinfo, &job.buffer, &job.size);
  job.cinfo.image_width = JDIMENSION(job.bitmap->width());
  job.cinfo.image_height = JDIMENSION(job.bitmap->height());
  const bool grey = job.options.grayscale;
  job.cinfo.input_components = grey ? 1 : 3;
  job.cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&job.cinfo);
  jpeg_set_quality(&job.cinfo, job.options.quality, TRUE);
  if (job.options.progressive) jpeg_simple_progression(&job.cinfo);
  jpeg_start_compress(&job.cinfo, TRUE);
  job.row.resize(std::size_t(job.bitmap->width()) * std::size_t(job.cinfo.input_components));
  while (job.cinfo.next_scanline < job.cinfo.image_height) {
    const Pixel* src = job.bitmap->row(int(job.cinfo.next_scanline));
    for (std::size_t x = 0; x < std::size_t(job.bitmap->width()); ++x) {
      if (grey) {
        // Luma with weights 299, 587 and 114 out of 1000, with +500 to round. Pure red 255 gives
        // (76245 + 500) / 1000 = 76, and white gives 255.
        job.row[x] = JSAMPLE((pixelRed(src[x]) * 299 + pixelGreen(src[x]) * 587 + pixelBlue(src[x]) * 114 + 500) / 1000);
      } else {
        job.row[3 * x] = pixelRed(src[x]);
        job.row[3 * x + 1] = pixelGreen(src[x]);
        job.row[3 * x + 2] = pixelBlue(src[x]);
      }
    }
    JSAMPROW rows[1] = {job.row.data()};
    jpeg_write_scanlines(&job.cinfo, rows, 1);
  }
  // Writes the closing marker; only after this do buffer and size describe the complete file.
  jpeg_finish_compress(&job.cinfo);
  return true;
}

// in.bad() is set only by a real read error; reaching the end of the file sets only eofbit and
// failbit, so a complete read passes.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw JpegError("cannot open JPEG file " + sys::utf8FromPath(path));
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw JpegError("cannot read JPEG file " + sys::utf8FromPath(path));
  return bytes;
}

}  // namespace

// The error manager must be in place before runDecode, because jpeg_create_decompress already
// reports through cinfo.err. The bitmap is moved out before the job's destructor runs.
Bitmap decodeJpeg(std::span<const std::uint8_t> data, const JpegLimits& limits) {
  DecodeJob job(data, limits);
  installErrorManager(job.errors);
  job.cinfo.err = &job.errors.fields;
  if (!runDecode(job)) throw JpegError(std::string("JPEG data: ") + job.errors.message);
  return std::move(job.bitmap);
}

// Decode errors get the path in front; open and read errors already name it, so readWholeFile
// stays outside the try.
Bitmap readJpegFile(const std::filesystem::path& path, const JpegLimits& limits) {
  const auto bytes = readWholeFile(path);
  try {
    return decodeJpeg(bytes, limits);
  } catch (const JpegError& e) {
    throw JpegError(sys::utf8FromPath(path) + ": " + e.what());
  }
}

std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality) {
  JpegEncodeOptions options;
  options.quality = quality;
  return encodeJpeg(bitmap, options);
}

// Quality and emptiness are checked before libjpeg runs. The result copies the malloc'd buffer,
// which the job's destructor then frees.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, const JpegEncodeOptions& options) {
  if (bitmap.empty()) throw JpegError("cannot encode an empty bitmap as JPEG");
  if (options.quality < 1 || options.quality > 100) {
    throw JpegError("JPEG quality " + std::to_string(options.quality) + " is not in 1..100");
  }
  EncodeJob job;
  job.bitmap = &bitmap;
  job.options = options;
  installErrorManager(job.errors);
  job.cinfo.err = &job.errors.fields;
  if (!runEncode(job)) throw JpegError(std::string("JPEG encoding: ") + job.errors.message);
  return {job.buffer, job.buffer + job.size};
}

// Always writes a baseline colour JPEG, since only quality is passed on. Flushing is what reveals
// a failed write.
void writeJpegFile(const Bitmap& bitmap, const std::filesystem::path& path, int quality) {
  const auto bytes = encodeJpeg(bitmap, quality);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw JpegError("cannot create JPEG file " + sys::utf8FromPath(path));
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out.flush()) throw JpegError("cannot write JPEG file " + sys::utf8FromPath(path));
}

}  // namespace gdi
