#include "skin/data/skin_package.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "platform/gdi/bmp_codec.h"
#include "platform/system/pending_file.h"
#include "platform/system/utf8_path.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_description.h"
#include "skin/data/skin_values.h"
#include "skin/data/skin_zlib.h"

namespace skin {

namespace {

constexpr std::string_view kReadErrorMessage = "Stream read error";

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file \"" + sys::utf8FromPath(path) + "\"");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  if (data_.size() - pos_ < 4) throw ESkinReadError(std::string(kReadErrorMessage));
  std::int32_t v = Int32At(data_, pos_);
  pos_ += 4;
  return v;
}

std::uint8_t TbsSkinPackageReader::ReadByte() {
  if (pos_ >= data_.size()) throw ESkinReadError(std::string(kReadErrorMessage));
  return data_[pos_++];
}

gdi::Bitmap TbsSkinPackageReader::ReadBmp() {
  if (pos_ >= data_.size()) throw ESkinReadError(std::string(kReadErrorMessage));
  // Package pictures are small; a bound keeps a hostile header from claiming gigabytes.
  gdi::BmpLimits limits;
  limits.maxPixels = kMaxPackagePicturePixels;
  gdi::BmpReadResult result = gdi::readBmp(data_.subspan(pos_), limits);
  pos_ += result.byteLength;
  return std::move(result.bitmap);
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
  if (nul == std::string_view::npos || rest.substr(nul + 1, kNativeArtTag.size()) != kNativeArtTag) return {};
  TbsSkinPackageReader art(data_.subspan(pos_ + nul + 1 + kNativeArtTag.size()));
  const std::int32_t size = art.ReadInt32();
  if (size < 0 || std::size_t(size) > art.data_.size() - art.pos_) throw ESkinReadError(std::string(kReadErrorMessage));
  return art.data_.subspan(art.pos_, std::size_t(size));
}

std::vector<NativeArtEntry> TbsSkinPackageReader::ReadNativeArt() const { return skin::ReadNativeArt(NativeArtStream()); }

std::vector<NativeArtEntry> ReadNativeArt(std::span<const std::uint8_t> compressedArt) {
  if (compressedArt.empty()) return {};
  const InflatedBytes inflated = [&] {
    InflatedBytes bytes;
    ZlibDecompress(compressedArt, bytes);
    return bytes;
  }();
  TbsSkinPackageReader art(inflated.bytes());
  const std::int32_t count = art.ReadInt32();
  std::vector<NativeArtEntry> entries;
  for (std::int32_t i = 0; i < count; ++i) {
    NativeArtEntry entry;
    entry.picture = art.ReadInt32();
    entry.factor = art.ReadInt32();
    if (entry.factor != 2 && entry.factor != 3) throw ESkinReadError(std::string(kReadErrorMessage));
    entry.art = art.ReadBmp();
    entries.push_back(std::move(entry));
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
  if (picture.empty()) {
    WriteByte(1);
    return;
  }
  WriteByte(0);
  WriteBmp(picture);
}

void TbsSkinPackageWriter::WriteText(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

void TbsSkinPackageWriter::WriteNativeArt(const std::vector<NativeArtEntry>& entries) {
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
  WriteByte(0);
  WriteText(kNativeArtTag);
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

void TbsCompressedStoredSkin::StorePackage(std::span<const std::uint8_t> package) {
  std::vector<std::uint8_t> compressed;
  ZlibCompress(package, compressed);
  CompressedStream = std::move(compressed);
}

bool TbsCompressedStoredSkin::LoadFromSkinFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> file = ReadWholeFile(path);
  std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  std::vector<std::string> lines = TbsSkinDescription::SplitLines(text);
  TbsSkinDescription description;
  description.LoadFromLines(lines);
  for (std::string_view section : {"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS"}) {
    if (!description.SectionExists(section)) return false;
  }

  CompressedStream.clear();
  const std::filesystem::path folder = path.parent_path();
  auto loadPicture = [&](const std::string& name) {
    return name.empty() ? gdi::Bitmap{} : gdi::readBmpFile(folder / name);
  };
  TbsSkinPackageWriter package;
  package.WriteInt32(kSkinPackageVersion);
  for (std::string_view key : {"picture", "inactivepicture", "mask"}) {
    package.WriteFlaggedBmp(loadPicture(description.ReadString("PICTURES", key, "")));
  }
  std::vector<std::string> names = ReadSkinList(description, "PICTURES", "activepictures");
  package.WriteInt32(std::int32_t(names.size()));
  for (const std::string& name : names) package.WriteBmp(gdi::readBmpFile(folder / name));
  for (const std::string& line : lines) {
    package.WriteText(line);
    package.WriteText("\r\n");
  }
  std::vector<NativeArtEntry> art;
  auto addArt = [&](std::int32_t picture, const std::string& key) {
    for (std::int32_t factor : {2, 3}) {
      const std::string name = description.ReadString("PICTURES", key + "@" + std::to_string(factor) + "x", "");
      if (!name.empty()) art.push_back({picture, factor, gdi::readBmpFile(folder / name)});
    }
  };
  addArt(kNativeArtFrame, "picture");
  addArt(kNativeArtInactive, "inactivepicture");
  addArt(kNativeArtMask, "mask");
  for (std::size_t i = 0; i < names.size(); ++i) addArt(kNativeArtFurther + std::int32_t(i), std::to_string(i));
  package.WriteNativeArt(art);
  StorePackage(package.Bytes());
  FileName = sys::utf8FromPath(path.filename());
  return true;
}

void TbsCompressedStoredSkin::LoadFromCompressedFile(const std::filesystem::path& path) {
  CompressedStream.clear();
  std::vector<std::uint8_t> file = ReadWholeFile(path);
  TbsSkinPackageReader reader(file);
  std::int32_t version = reader.ReadInt32();
  if (version > kSkinPackageVersion) return;
  std::int32_t count = reader.ReadInt32();
  if (count < 0 || std::size_t(count) > file.size() - reader.Position()) {
    throw ESkinReadError(std::string(kReadErrorMessage));
  }
  auto begin = file.begin() + std::ptrdiff_t(reader.Position());
  CompressedStream.assign(begin, begin + count);
  CompressedFileName = sys::utf8FromPath(path.filename());
}

void TbsCompressedStoredSkin::SaveToCompressedFile(const std::filesystem::path& path) const {
  std::vector<std::uint8_t> out;
  AppendInt32(out, kSkinPackageVersion);
  AppendInt32(out, std::int32_t(CompressedStream.size()));
  out.insert(out.end(), CompressedStream.begin(), CompressedStream.end());
  // Whole or not at all: a failed write leaves no part of a skin file behind.
  sys::writeWholeFile(path, out);
}

}  // namespace skin
