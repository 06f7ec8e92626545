/*
 * Reads and writes the skin package byte stream and keeps it zlib-compressed. TbsSkinPackageReader
 * walks a decompressed package field by field and throws ESkinReadError where a field would run
 * past the end, while TbsSkinPackageWriter appends the same fields in the same order. Native art
 * sits after the description's NUL byte in a zlib stream of its own, so ReadNativeArt and
 * TakeNativeArt inflate it only on request, and each art picture's header is checked and counted
 * against a pixel budget before any is decoded. PackageDescriptionEnd decides, from a growing
 * prefix of an inflated package, when the 1x part is complete. TbsCompressedStoredSkin builds a
 * package from a description file and its BMP files, loads and saves compressed skin files, and
 * tells its referring skin data when it is destroyed.
 */
#include "skin/data/skin_package.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "platform/gdi/bmp_codec.h"
#include "platform/system/pending_file.h"
#include "platform/system/utf8_path.h"
#include "skin/data/skin_budget.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_description.h"
#include "skin/data/skin_picture_file.h"
#include "skin/data/skin_values.h"
#include "skin/data/skin_zlib.h"

namespace skin {

namespace {

constexpr std::string_view kReadErrorMessage = "Stream read error";

// Little-endian with no bounds check, so the caller must know four bytes exist at pos: bytes 01 02
// 00 00 give 0x201 = 513.
std::int32_t Int32At(std::span<const std::uint8_t> data, std::size_t pos) {
  std::uint32_t v = std::uint32_t(data[pos]) | (std::uint32_t(data[pos + 1]) << 8) |
                    (std::uint32_t(data[pos + 2]) << 16) | (std::uint32_t(data[pos + 3]) << 24);
  return static_cast<std::int32_t>(v);
}

void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

}  // namespace

std::int32_t TbsSkinPackageReader::ReadInt32() {
  // Subtracting instead of adding 4 to pos_ keeps the test from overflowing while pos_ stays
  // within the data.
  if (data_.size() - pos_ < 4) throw ESkinReadError(std::string(kReadErrorMessage));
  std::int32_t v = Int32At(data_, pos_);
  pos_ += 4;
  return v;
}

std::uint8_t TbsSkinPackageReader::ReadByte() {
  if (pos_ >= data_.size()) throw ESkinReadError(std::string(kReadErrorMessage));
  return data_[pos_++];
}

gdi::BmpLimits PackagePictureLimits() {
  // Package pictures are small; a bound keeps a hostile header from claiming gigabytes.
  gdi::BmpLimits limits;
  limits.maxPixels = kMaxPackagePicturePixels;
  return limits;
}

gdi::Bitmap TbsSkinPackageReader::ReadBmp() {
  // A package that ends exactly where a picture should start is reported as a read error before
  // the codec sees it.
  if (pos_ >= data_.size()) throw ESkinReadError(std::string(kReadErrorMessage));
  gdi::BmpReadResult result = gdi::readBmp(data_.subspan(pos_), PackagePictureLimits());
  // The next field starts right after the length the codec reports for this file.
  pos_ += result.byteLength;
  return std::move(result.bitmap);
}

PackedBmp TbsSkinPackageReader::SkipBmp() {
  if (pos_ >= data_.size()) throw ESkinReadError(std::string(kReadErrorMessage));
  const auto rest = data_.subspan(pos_);
  PackedBmp packed;
  packed.header = gdi::checkBmp(rest, PackagePictureLimits());
  // The span points into data_, so a PackedBmp is usable only while the package bytes it came from
  // live.
  packed.file = rest.first(packed.header.fileSize);
  pos_ += packed.header.fileSize;
  return packed;
}

std::optional<PackedBmp> TbsSkinPackageReader::SkipFlaggedBmp() {
  // Only flag 0 means a picture follows; any other byte is an absence and consumes nothing more.
  if (ReadByte() != 0) return std::nullopt;
  return SkipBmp();
}

gdi::Bitmap TbsSkinPackageReader::ReadFlaggedBmp() {
  if (ReadByte() != 0) return {};
  return ReadBmp();
}

std::string_view TbsSkinPackageReader::Rest() const {
  auto rest = data_.subspan(pos_);
  return {reinterpret_cast<const char*>(rest.data()), rest.size()};
}

std::span<const std::uint8_t> TbsSkinPackageReader::NativeArtStream() const {
  const std::string_view rest = Rest();
  const std::size_t nul = rest.find('\0');
  // Art counts only when the tag starts right after the first NUL; no NUL, or a NUL followed by
  // other bytes, means no art.
  if (nul == std::string_view::npos || rest.substr(nul + 1, kNativeArtTag.size()) != kNativeArtTag) return {};
  // A reader of its own over the bytes after the tag, so a byte count cut short throws from its
  // ReadInt32.
  TbsSkinPackageReader art(data_.subspan(pos_ + nul + 1 + kNativeArtTag.size()));
  const std::int32_t size = art.ReadInt32();
  // A negative count or one reaching past the package throws instead of returning a shortened
  // span.
  if (size < 0 || std::size_t(size) > art.data_.size() - art.pos_) throw ESkinReadError(std::string(kReadErrorMessage));
  return art.data_.subspan(art.pos_, std::size_t(size));
}

std::vector<NativeArtEntry> TbsSkinPackageReader::ReadNativeArt() const { return skin::ReadNativeArt(NativeArtStream()); }

std::string NativeArtPictureKey(std::int32_t picture) {
  switch (picture) {
    case kNativeArtFrame: return "picture";
    case kNativeArtInactive: return "inactivepicture";
    case kNativeArtMask: return "mask";
    // Further pictures are numbered from kNativeArtFurther, so picture 5 gives the key "2".
    default: return std::to_string(picture - kNativeArtFurther);
  }
}

bool PackageDescriptionEnd::operator()(std::span<const std::uint8_t> start) {
  // True when n more bytes exist at pos_, written without adding to pos_ so it cannot overflow.
  const auto has = [&](std::size_t n) { return start.size() >= n && start.size() - n >= pos_; };
  while (step_ != Step::Description) {
    if (step_ == Step::Version || step_ == Step::Count) {
      if (!has(4)) return false;
      const std::int32_t value = Int32At(start, pos_);
      pos_ += 4;
      if (step_ == Step::Version) {
        // An unknown version answers at once so the full reader can report it.
        if (value > kSkinPackageVersion) return true;
        step_ = Step::FlaggedPictures;
        // Version 2 carries two extra flagged pairs: 5 flagged pictures instead of 3.
        pictures_ = value == 2 ? 5 : 3;
      } else {
        step_ = Step::Pictures;
        // A negative count is taken as no further pictures.
        pictures_ = std::max(value, 0);
      }
      continue;
    }
    if (pictures_ == 0) {
      // Flagged pictures are followed by the count; the counted pictures are followed by the
      // description.
      step_ = step_ == Step::FlaggedPictures ? Step::Count : Step::Description;
      continue;
    }
    const std::size_t flag = step_ == Step::FlaggedPictures ? 1 : 0;
    if (!has(flag)) return false;
    // A non-zero flag stands for a missing picture and takes up only its own byte.
    if (flag == 1 && start[pos_] != 0) {
      ++pos_;
      --pictures_;
      continue;
    }
    // A BMP file's length is the 32-bit field after its two-byte signature.
    if (!has(flag + 6)) return false;
    // With flag byte at pos_, the signature sits at pos_+1..2 and the length at pos_+3..6, which
    // is why flag + 6 bytes are needed.
    const auto length = std::uint32_t(Int32At(start, pos_ + flag + 2));
    // 14 is the size of a BMP file header; a shorter length cannot be a file, so the bytes go to
    // the reader, which reports the fault.
    if (length < 14) return true;
    pos_ += flag + length;
    --pictures_;
  }
  // False while the last picture still reaches beyond the bytes so far, so the description has not
  // begun.
  if (!has(0)) return false;
  // The search starts at the later of the description's start and the previous end: with the
  // description at 60, a 100-byte call scans 60..99 and a 200-byte call then scans 100..199.
  if (std::find(start.begin() + std::ptrdiff_t(std::max(pos_, scanned_)), start.end(), 0) != start.end()) return true;
  scanned_ = start.size();
  return false;
}

std::vector<PackedArtEntry> SkipNativeArt(std::span<const std::uint8_t> inflatedArt) {
  TbsSkinPackageReader art(inflatedArt);
  // A negative count yields no entries.
  const std::int32_t count = art.ReadInt32();
  std::vector<PackedArtEntry> entries;
  for (std::int32_t i = 0; i < count; ++i) {
    PackedArtEntry entry;
    entry.picture = art.ReadInt32();
    entry.factor = art.ReadInt32();
    // Only factors 2 and 3 are accepted.
    if (entry.factor != 2 && entry.factor != 3) throw ESkinReadError(std::string(kReadErrorMessage));
    entry.art = art.SkipBmp();
    entries.push_back(entry);
  }
  return entries;
}

std::vector<NativeArtEntry> ReadNativeArt(std::span<const std::uint8_t> compressedArt, SkinPixelBudget* budget) {
  if (compressedArt.empty()) return {};
  // The lambda lets the inflated bytes be const; the packed entries' spans point into them until
  // the function returns.
  const InflatedBytes inflated = [&] {
    InflatedBytes bytes;
    ZlibDecompress(compressedArt, bytes);
    return bytes;
  }();
  // Every entry is checked, and counted against the budget, before any is decoded.
  const std::vector<PackedArtEntry> packed = SkipNativeArt(inflated.bytes());
  if (budget != nullptr) {
    for (const PackedArtEntry& entry : packed) {
      budget->AddNativeArt(entry.art.header.pixels(), "[PICTURES] " + NativeArtPictureKey(entry.picture) + "@" +
                                                          std::to_string(entry.factor) + "x");
    }
  }
  std::vector<NativeArtEntry> entries;
  for (const PackedArtEntry& entry : packed) {
    // Decoding happens only after every entry was checked and counted, using the same limits.
    entries.push_back({entry.picture, entry.factor, gdi::readBmp(entry.art.file, PackagePictureLimits()).bitmap});
  }
  return entries;
}

void TbsSkinPackageWriter::WriteInt32(std::int32_t value) { AppendInt32(bytes_, value); }
void TbsSkinPackageWriter::WriteByte(std::uint8_t value) { bytes_.push_back(value); }

void TbsSkinPackageWriter::WriteBmp(const gdi::Bitmap& picture) {
  std::vector<std::uint8_t> file = gdi::writeBmp(picture);
  bytes_.insert(bytes_.end(), file.begin(), file.end());
}

void TbsSkinPackageWriter::WriteFlaggedBmp(const gdi::Bitmap& picture) {
  // An empty picture is written as flag 1, which readers treat as absent.
  if (picture.empty()) {
    WriteByte(1);
    return;
  }
  WriteByte(0);
  WriteBmp(picture);
}

void TbsSkinPackageWriter::WriteText(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

void TbsSkinPackageWriter::WriteNativeArt(const std::vector<NativeArtEntry>& entries) {
  // No entries writes nothing, not even the NUL, so the package ends with its description.
  if (entries.empty()) return;
  TbsSkinPackageWriter art;
  art.WriteInt32(std::int32_t(entries.size()));
  for (const NativeArtEntry& entry : entries) {
    art.WriteInt32(entry.picture);
    art.WriteInt32(entry.factor);
    art.WriteBmp(entry.art);
  }
  std::vector<std::uint8_t> compressed;
  ZlibCompress(art.Bytes(), compressed);
  // The NUL ends the description for every reader, so readers without art support ignore what
  // follows.
  WriteByte(0);
  WriteText(kNativeArtTag);
  // The count is of the compressed bytes, which NativeArtStream reads back.
  WriteInt32(std::int32_t(compressed.size()));
  bytes_.insert(bytes_.end(), compressed.begin(), compressed.end());
}

TbsCompressedStoredSkin::~TbsCompressedStoredSkin() {
  // Tell every skin data that refers to this store that it is gone; they keep their skin.
  for (TbsSkinData* referrer : std::vector<TbsSkinData*>(referrers_)) referrer->StoredSkinRemoved(this);
}

void TbsCompressedStoredSkin::DecompressTo(std::vector<std::uint8_t>& dest) const {
  ZlibDecompress(CompressedStream, dest);
}

InflatedBytes TbsCompressedStoredSkin::Decompress() const {
  InflatedBytes package;
  ZlibDecompress(CompressedStream, package);
  return package;
}

std::vector<std::uint8_t> TbsCompressedStoredSkin::TakeNativeArt() {
  const InflatedBytes package = Decompress();
  TbsSkinPackageReader reader(package.bytes());
  const std::int32_t version = reader.ReadInt32();
  if (version > kSkinPackageVersion) return {};
  // Skipping checks each picture without decoding it, to reach the description and the art behind
  // it.
  for (int i = 0; i < (version == 2 ? 5 : 3); ++i) reader.SkipFlaggedBmp();
  for (std::int32_t i = reader.ReadInt32(); i > 0; --i) reader.SkipBmp();
  const std::span<const std::uint8_t> art = reader.NativeArtStream();
  // With no art the stored stream is left untouched.
  if (art.empty()) return {};
  std::vector<std::uint8_t> taken(art.begin(), art.end());
  // Keeps the package up to but not including the NUL; art is non-empty here, so the NUL was
  // found.
  StorePackage(package.bytes().first(reader.Position() + reader.Rest().find('\0')));
  return taken;
}

void TbsCompressedStoredSkin::StorePackage(std::span<const std::uint8_t> package) {
  std::vector<std::uint8_t> compressed;
  ZlibCompress(package, compressed);
  CompressedStream = std::move(compressed);
}

bool TbsCompressedStoredSkin::LoadFromSkinFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> file = ReadSkinPartFile(path, kMaxSkinDescriptionBytes);
  std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  std::vector<std::string> lines = TbsSkinDescription::SplitLines(text);
  TbsSkinDescription description;
  description.LoadFromLines(lines);
  // Returns before the store is cleared, so a missing section leaves it unchanged.
  for (std::string_view section : {"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS"}) {
    if (!description.SectionExists(section)) return false;
  }

  // Cleared before any picture is read, so a throw below leaves the store empty.
  CompressedStream.clear();
  // Every picture file is checked, and counted against the budget, before any is decoded.
  const std::filesystem::path folder = path.parent_path();
  SkinPixelBudget budget;
  // An empty name means no picture; art pictures and 1x pictures are counted separately in the
  // budget.
  auto check = [&](const std::string& key, const std::string& name, bool art) -> std::optional<SkinPictureFile> {
    if (name.empty()) return std::nullopt;
    SkinPictureFile picture = ReadSkinPictureFile(folder, key, name);
    const std::string what = "[PICTURES] " + key + " (\"" + name + "\")";
    if (art) {
      budget.AddNativeArt(picture.header.pixels(), what);
    } else {
      budget.AddPicture(picture.header.pixels(), what);
    }
    return picture;
  };
  std::vector<std::optional<SkinPictureFile>> framePictures;
  for (const char* key : {"picture", "inactivepicture", "mask"}) {
    framePictures.push_back(check(key, description.ReadString("PICTURES", key, ""), false));
  }
  const std::vector<std::string> names = ReadSkinList(description, "PICTURES", "activepictures");
  std::vector<SkinPictureFile> further;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::optional<SkinPictureFile> picture = check(std::to_string(i), names[i], false);
    // Unlike the frame pictures, a listed further picture must name a file.
    if (!picture) throw ESkinPictureError(std::to_string(i), names[i], "a further picture needs a file name");
    further.push_back(std::move(*picture));
  }
  struct ArtFile {
    std::int32_t picture;
    std::int32_t factor;
    SkinPictureFile file;
  };
  std::vector<ArtFile> artFiles;
  // Tries "<key>@2x" and "<key>@3x", such as "mask@2x" or "0@3x", and keeps those that name a
  // file.
  auto addArt = [&](std::int32_t picture, const std::string& key) {
    for (std::int32_t factor : {2, 3}) {
      const std::string artKey = key + "@" + std::to_string(factor) + "x";
      if (std::optional<SkinPictureFile> art = check(artKey, description.ReadString("PICTURES", artKey, ""), true)) {
        artFiles.push_back({picture, factor, std::move(*art)});
      }
    }
  };
  addArt(kNativeArtFrame, "picture");
  addArt(kNativeArtInactive, "inactivepicture");
  addArt(kNativeArtMask, "mask");
  // Further picture i becomes picture 3 + i, matching NativeArtPictureKey.
  for (std::size_t i = 0; i < names.size(); ++i) addArt(kNativeArtFurther + std::int32_t(i), std::to_string(i));

  // Pictures are decoded only after every one has passed the checks and the budget.
  auto decode = [](const SkinPictureFile& picture) { return gdi::readBmp(picture.bytes, PackagePictureLimits()).bitmap; };
  TbsSkinPackageWriter package;
  package.WriteInt32(kSkinPackageVersion);
  for (const std::optional<SkinPictureFile>& picture : framePictures) {
    package.WriteFlaggedBmp(picture ? decode(*picture) : gdi::Bitmap{});
  }
  package.WriteInt32(std::int32_t(further.size()));
  for (const SkinPictureFile& picture : further) package.WriteBmp(decode(picture));
  // Lines are joined with CR LF whatever line ends the file used.
  for (const std::string& line : lines) {
    package.WriteText(line);
    package.WriteText("\r\n");
  }
  std::vector<NativeArtEntry> art;
  for (const ArtFile& entry : artFiles) art.push_back({entry.picture, entry.factor, decode(entry.file)});
  package.WriteNativeArt(art);
  StorePackage(package.Bytes());
  // FileName is set only when the package was stored.
  FileName = sys::utf8FromPath(path.filename());
  return true;
}

void TbsCompressedStoredSkin::LoadFromCompressedFile(const std::filesystem::path& path) {
  CompressedStream.clear();
  // A stream deflated from at most kMaxInflatedPackageBytes is hardly longer than they are.
  std::vector<std::uint8_t> file = ReadSkinPartFile(path, kMaxInflatedPackageBytes + kMaxInflatedPackageBytes / 8);
  TbsSkinPackageReader reader(file);
  std::int32_t version = reader.ReadInt32();
  // A higher version returns with the store left empty by the clear above.
  if (version > kSkinPackageVersion) return;
  std::int32_t count = reader.ReadInt32();
  // The count must fit in the remaining bytes; any bytes after the stream are ignored.
  if (count < 0 || std::size_t(count) > file.size() - reader.Position()) {
    throw ESkinReadError(std::string(kReadErrorMessage));
  }
  auto begin = file.begin() + std::ptrdiff_t(reader.Position());
  CompressedStream.assign(begin, begin + count);
  CompressedFileName = sys::utf8FromPath(path.filename());
}

void TbsCompressedStoredSkin::SaveToCompressedFile(const std::filesystem::path& path) const {
  std::vector<std::uint8_t> out;
  // Always written as the current version, followed by the stream's byte count.
  AppendInt32(out, kSkinPackageVersion);
  AppendInt32(out, std::int32_t(CompressedStream.size()));
  out.insert(out.end(), CompressedStream.begin(), CompressedStream.end());
  // Whole or not at all: a failed write leaves no part of a skin file behind.
  sys::writeWholeFile(path, out);
}

}  // namespace skin
