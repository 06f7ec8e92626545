/*
 * Reads skin files and packs skin descriptions, accepting either a compressed package or a
 * description text with its pictures. LooksLikeSkinDescription tells the two forms apart by their
 * first four bytes. ReadSkinFile and PackSkinFile each build a TbsCompressedStoredSkin, and
 * CheckLoads then loads it into a trial TbsSkinData that tells no forms, before anything is handed
 * back or written. Failures of any kind leave as ESkinFileError naming the quoted path.
 * SkinFileParts lists the description together with the picture files it names.
 */
#include "skin/data/skin_file.h"

#include <memory>

#include "platform/system/files.h"
#include "platform/system/pending_file.h"
#include "platform/system/utf8_path.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_picture_file.h"
#include "skin/data/skin_values.h"

namespace skin {

namespace {

// Announces to nobody: a skin loaded only to see whether it loads.
class NoForms final : public SkinFormRegistry {
 public:
  std::vector<SkinFormHandle> Forms() const override { return {}; }
  void SendToForm(SkinFormHandle, std::uint32_t, std::uintptr_t, std::intptr_t) override {}
};

std::string Quoted(const std::filesystem::path& path) {
  return "\"" + sys::utf8FromPath(path) + "\"";
}

// Builds the package of a description into store.
void PackDescription(TbsCompressedStoredSkin& store, const std::filesystem::path& path) {
  if (!store.LoadFromSkinFile(path)) {
    throw ESkinFileError(
        Quoted(path) +
        " lacks one of the sections [VERSION], [PICTURES], [FORMINFO], [SKINOBJECTS], [SKINCONTROLS]");
  }
}

void CheckLoads(const TbsCompressedStoredSkin& store, const std::filesystem::path& path) {
  // Declared before trial so that the registry trial points to is destroyed after it.
  NoForms nobody;
  TbsSkinData trial;
  trial.SetFormRegistry(&nobody);
  try {
    trial.LoadStoredSkin(store);
  } catch (const std::exception& e) {
    throw ESkinFileError("the skin in " + Quoted(path) + " does not load: " + e.what());
  }
  // A package above version 3 loads without throwing but leaves SkinEmpty set.
  if (trial.SkinEmpty) throw ESkinFileError("the package in " + Quoted(path) + " has a version above 3");
}

}  // namespace

bool LooksLikeSkinDescription(const std::filesystem::path& path) {
  // Opened without waiting: a pipe or device is no skin and is told so by the reader after.
  const std::unique_ptr<sys::ReadableFile> file = sys::openReadableFile(path);
  unsigned char first[4] = {};
  // A file that cannot be opened reads zero bytes and so counts as a description.
  const std::size_t got = file ? file->readAt(0, first, 4) : 0;
  // Only four bytes with bytes 1 to 3 all zero mark a compressed file, as 03 00 00 00 does for
  // version 3. Shorter files count as descriptions.
  return !(got == 4 && first[1] == 0 && first[2] == 0 && first[3] == 0);
}

std::vector<std::filesystem::path> SkinFileParts(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> parts{path};
  if (!LooksLikeSkinDescription(path)) return parts;
  std::vector<std::uint8_t> bytes;
  try {
    // A description that cannot be read, or is over the size cap, lists only itself.
    bytes = ReadSkinPartFile(path, kMaxSkinDescriptionBytes);
  } catch (const std::runtime_error&) {
    return parts;
  }
  const TbsSkinDescription description(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::vector<std::string> names;
  for (const char* key : {"picture", "inactivepicture", "mask"})
    names.push_back(description.ReadString("PICTURES", key, ""));
  for (std::string& name : ReadSkinList(description, "PICTURES", "activepictures"))
    names.push_back(std::move(name));
  for (const std::string& name : names) {
    if (name.empty()) continue;
    // Only names the loader would read: nothing outside the skin's folder is looked at.
    try {
      // Names that SkinPicturePath rejects throw and are left out of the list.
      parts.push_back(SkinPicturePath(path.parent_path(), "", name));
    } catch (const ESkinPictureError&) {
    }
  }
  return parts;
}

void ReadSkinFile(TbsCompressedStoredSkin& store, const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw ESkinFileError(Quoted(path) + " is not a readable file");
  // Reading goes into a local store, so store is only changed once CheckLoads has passed.
  TbsCompressedStoredSkin read;
  try {
    if (LooksLikeSkinDescription(path)) {
      PackDescription(read, path);
    } else {
      read.LoadFromCompressedFile(path);
      if (read.IsEmpty()) throw ESkinFileError(Quoted(path) + " holds no skin package of a version up to 3");
    }
  } catch (const ESkinFileError&) {
    // Errors already in this form pass through unchanged, so the path is not added twice.
    throw;
  } catch (const std::exception& e) {
    throw ESkinFileError(Quoted(path) + ": " + e.what());
  }
  CheckLoads(read, path);
  // Only these three fields are taken from the read package.
  store.CompressedStream = std::move(read.CompressedStream);
  store.FileName = read.FileName;
  store.CompressedFileName = read.CompressedFileName;
}

void PackSkinFile(const std::filesystem::path& description, const std::filesystem::path& output,
                  const std::optional<std::filesystem::path>& streamFile) {
  TbsCompressedStoredSkin store;
  try {
    PackDescription(store, description);
  } catch (const ESkinFileError&) {
    throw;
  } catch (const std::exception& e) {
    throw ESkinFileError(e.what());
  }
  // A skin that cannot load is not written.
  CheckLoads(store, description);
  // Both files or neither: the stream waits beside its place until the skin file is written.
  try {
    std::optional<sys::PendingFile> stream;
    if (streamFile) stream.emplace(*streamFile, store.CompressedStream);
    store.SaveToCompressedFile(output);
    // If SaveToCompressedFile throws, commit is never reached.
    if (stream) stream->commit();
  } catch (const std::exception& e) {
    throw ESkinFileError(e.what());
  }
}

}  // namespace skin
