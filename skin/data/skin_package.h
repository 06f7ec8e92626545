// The skin package: one byte stream holding the skin's pictures as complete BMP files and the
// description text, kept zlib-compressed by TbsCompressedStoredSkin.
//
// Decompressed layout, integers little-endian: int32 version (up to 3 accepted; 3 written);
// for the main picture, the inactive picture and the mask, a flag byte (0: a BMP file follows,
// anything else: no picture); in version 2 only, two more flag-and-picture pairs that are read
// and discarded; int32 count N of further pictures followed by N BMP files without flags; and
// the description text (lines ending in CR LF) up to the end.
//
// Native higher-resolution art (see NativeArtEntry) follows the description after a NUL byte.
// Every reader of the format ends the description text at its first NUL byte, so a reader that
// knows nothing of native art reads the same description and the same 1x pictures from a
// package that has it. After the NUL: the 8 bytes "SKNATIVE", int32 byte count and that many
// bytes of a zlib stream of its own (so that a skin worn at 1x inflates none of the art)
// holding int32 count N and N entries of int32 picture (0 the frame picture, 1 the inactive
// picture, 2 the mask, 3 + i further picture i), int32 factor (2 or 3) and the picture as a
// BMP file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/component.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_codec.h"
#include "skin/data/skin_zlib.h"

namespace skin {

inline constexpr std::int32_t kSkinPackageVersion = 3;
// The largest picture a package may hold (4096 x 4096 pixels).
inline constexpr std::size_t kMaxPackagePicturePixels = std::size_t(4096) * 4096;

// One picture of native art: the picture it belongs to (kNativeArtFrame, ... or
// kNativeArtFurther + i) drawn at a whole factor.
inline constexpr std::int32_t kNativeArtFrame = 0;
inline constexpr std::int32_t kNativeArtInactive = 1;
inline constexpr std::int32_t kNativeArtMask = 2;
inline constexpr std::int32_t kNativeArtFurther = 3;
inline constexpr std::string_view kNativeArtTag = "SKNATIVE";
struct NativeArtEntry {
  std::int32_t picture = 0;
  std::int32_t factor = 2;
  gdi::Bitmap art;
};

// The [PICTURES] key of the picture a native art entry belongs to: "picture",
// "inactivepicture", "mask" or a further picture's number.
std::string NativeArtPictureKey(std::int32_t picture);

// The package (or a compressed skin file) ends before a field it must hold.
class ESkinReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One BMP file of a package, checked whole (gdi::checkBmp) but not decoded: its header and
// its bytes.
struct PackedBmp {
  gdi::BmpHeader header;
  std::span<const std::uint8_t> file;
};

// The limits a package's pictures are read with.
gdi::BmpLimits PackagePictureLimits();

// Reads the fields of a decompressed package one after the other.
class TbsSkinPackageReader {
 public:
  explicit TbsSkinPackageReader(std::span<const std::uint8_t> data) : data_(data) {}
  std::int32_t ReadInt32();
  std::uint8_t ReadByte();
  // One complete BMP file; the next field begins right after its file-size field's length.
  gdi::Bitmap ReadBmp();
  // A flag byte and, when it is 0, the BMP file that follows; an empty bitmap otherwise.
  gdi::Bitmap ReadFlaggedBmp();
  // The same fields checked and passed over without decoding: nothing for a flagged absence.
  PackedBmp SkipBmp();
  std::optional<PackedBmp> SkipFlaggedBmp();
  // The rest of the package: the description text (and the native art after its NUL byte).
  std::string_view Rest() const;
  // The compressed native art after the description: empty when the rest holds no NUL byte
  // followed by the tag. Throws ESkinReadError when the byte count reaches beyond the package.
  std::span<const std::uint8_t> NativeArtStream() const;
  // The native art itself (ReadNativeArt of NativeArtStream).
  std::vector<NativeArtEntry> ReadNativeArt() const;
  std::size_t Position() const { return pos_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Tells, as a package is inflated piece by piece, when the bytes so far hold its pictures and
// its description up to the NUL byte that ends it, so that the rest (native art) need not be
// inflated to read the skin at 1x; also at once for a version this reader does not know, and
// for a picture whose length is shorter than a file header (the reader then says what is
// wrong). Reads only the fields' lengths, never throws, and looks at each byte once over all
// the calls for one package (so ask one object for one package, with its bytes growing).
class PackageDescriptionEnd {
 public:
  bool operator()(std::span<const std::uint8_t> start);

 private:
  enum class Step { Version, FlaggedPictures, Count, Pictures, Description };
  Step step_ = Step::Version;
  std::int64_t pictures_ = 0;  // left in this step
  std::size_t pos_ = 0;        // the next field
  std::size_t scanned_ = 0;    // the description looked through so far for its NUL byte
};

// The entries of a compressed native art stream (none for an empty one). Throws
// EDecompressionError for a broken stream, ESkinReadError for an entry cut short or of another
// factor than 2 or 3. With a budget, every entry's header is added to it (ESkinBudgetError)
// before any entry is decoded.
class SkinPixelBudget;
std::vector<NativeArtEntry> ReadNativeArt(std::span<const std::uint8_t> compressedArt, SkinPixelBudget* budget = nullptr);

// One entry of native art, checked but not decoded (see PackedBmp).
struct PackedArtEntry {
  std::int32_t picture = 0;
  std::int32_t factor = 2;
  PackedBmp art;
};
// The entries of an inflated native art stream, checked, in order.
std::vector<PackedArtEntry> SkipNativeArt(std::span<const std::uint8_t> inflatedArt);

// Builds a package in memory.
class TbsSkinPackageWriter {
 public:
  void WriteInt32(std::int32_t value);
  void WriteByte(std::uint8_t value);
  // The picture as a BMP file at the depth it came with.
  void WriteBmp(const gdi::Bitmap& picture);
  // Flag 1 for an empty picture, else flag 0 and the BMP file.
  void WriteFlaggedBmp(const gdi::Bitmap& picture);
  void WriteText(std::string_view text);
  // After the description: the NUL byte, the tag and the entries (nothing for no entries).
  void WriteNativeArt(const std::vector<NativeArtEntry>& entries);
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class TbsSkinData;

// The compressed store of a skin package, kept in the main window's layout as "CompressedData".
// A component a stored layout can create (published: FileName, CompressedFileName, Description
// and the binary CompressedData, which replaces the whole store when read).
class TbsCompressedStoredSkin : public classlib::TComponent {
 public:
  explicit TbsCompressedStoredSkin(classlib::TComponent* owner = nullptr) : classlib::TComponent(owner) {}
  ~TbsCompressedStoredSkin() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
  TbsCompressedStoredSkin(const TbsCompressedStoredSkin&) = delete;
  TbsCompressedStoredSkin& operator=(const TbsCompressedStoredSkin&) = delete;

  // The zlib stream exactly as stored (no header of our own).
  std::vector<std::uint8_t> CompressedStream;
  // Informational texts: the file-name part of the description file and of the compressed
  // skin file the package came from, and a free description.
  std::string FileName;
  std::string CompressedFileName;
  std::string Description;

  // The name of a program resource (classlib/resources.h) that holds the native art of a
  // package whose stream holds none: the compressed art as a package holds it after the tag
  // and its byte count. It is looked up only when a factor above 1 needs the art, so a skin
  // worn at 1x never touches it. Empty: none.
  std::string NativeArtResource;

  bool IsEmpty() const { return CompressedStream.empty(); }
  // Takes the native art out of the stored package: the stream is stored again without it
  // and the art is returned compressed, as NativeArtResource holds it (empty when the package
  // has none).
  std::vector<std::uint8_t> TakeNativeArt();
  // Inflates the whole stored stream and appends the package to dest ("compression error").
  void DecompressTo(std::vector<std::uint8_t>& dest) const;
  // The package, inflated into memory of its own.
  InflatedBytes Decompress() const;

  // Builds a package from a description file and the BMP pictures beside it, and stores it
  // compressed; a picture's native art named in [PICTURES] as "<key>@2x" or "<key>@3x" (key:
  // picture, inactivepicture, mask or a further picture's number) goes after the description. A description missing one of [VERSION], [PICTURES], [FORMINFO], [SKINOBJECTS]
  // or [SKINCONTROLS] is ignored (returns false, the store unchanged). A picture that cannot be
  // read throws and leaves the store empty.
  bool LoadFromSkinFile(const std::filesystem::path& path);
  // Reads a compressed skin file: int32 version; when at most 3, an int32 byte count and that
  // many bytes of zlib stream. A higher version leaves the store empty.
  void LoadFromCompressedFile(const std::filesystem::path& path);
  // Writes a compressed skin file in the form LoadFromCompressedFile reads.
  void SaveToCompressedFile(const std::filesystem::path& path) const;

  // Stores an uncompressed package (compressing it at level 9).
  void StorePackage(std::span<const std::uint8_t> package);

 private:
  friend class TbsSkinData;
  std::vector<TbsSkinData*> referrers_;
};

}  // namespace skin
