/*
 * Resolves and reads the files a skin description names. SkinPicturePath rejects absolute names
 * and ".." parts, then compares resolved locations so a link cannot lead out of the folder.
 * ReadSkinPictureFile reads through that path, checks the BMP header against the package limits
 * and keeps the header's declared length. ReadSkinPartFile reads a whole file up to a byte limit.
 * Failures become ESkinPictureError, carrying key, name and reason, or a runtime_error naming the
 * file.
 */
#include "skin/data/skin_picture_file.h"

#include <memory>
#include <system_error>

#include "platform/system/files.h"
#include "platform/system/utf8_path.h"
#include "skin/data/skin_package.h"

namespace skin {

namespace {

// Whether inner is folder or lies below it; both are absolute and free of "." and "..".
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& folder) {
  // Parts are compared whole, not as text prefixes. With folder /a/b, the path /a/b/c matches and
  // returns true, while /a/bc fails at bc.
  auto at = inner.begin();
  for (const std::filesystem::path& part : folder) {
    if (part.empty()) continue;  // a trailing separator
    if (at == inner.end() || *at != part) return false;
    ++at;
  }
  return true;
}

}  // namespace

ESkinPictureError::ESkinPictureError(const std::string& key, const std::string& name, const std::string& reason)
    : std::runtime_error("[PICTURES] " + key + ": picture \"" + name + "\": " + reason),
      key_(key),
      name_(name),
      reason_(reason) {}

std::filesystem::path SkinPicturePath(const std::filesystem::path& folder, const std::string& key,
                                      const std::string& name) {
  const std::filesystem::path relative = sys::pathFromUtf8(name);
  if (relative.has_root_name() || relative.has_root_directory()) {
    throw ESkinPictureError(key, name, "an absolute path; a picture lies in the skin's folder or below it");
  }
  for (const std::filesystem::path& part : relative) {
    if (part == "..") throw ESkinPictureError(key, name, "\"..\" leads out of the skin's folder");
  }
  const std::filesystem::path path = folder / relative;
  // A link inside the folder may still lead out of it: compare where both really are.
  std::error_code error;
  // weakly_canonical follows links in the parts that exist, so both sides are compared after links
  // are resolved. The second call is skipped once the first has set error.
  const std::filesystem::path realFolder = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
  const std::filesystem::path realPath =
      error ? std::filesystem::path{} : std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
  if (error) throw ESkinPictureError(key, name, error.message());
  if (!IsWithin(realPath, realFolder)) throw ESkinPictureError(key, name, "a link leads out of the skin's folder");
  return path;
}

SkinPictureFile ReadSkinPictureFile(const std::filesystem::path& folder, const std::string& key,
                                    const std::string& name) {
  const std::filesystem::path path = SkinPicturePath(folder, key, name);
  SkinPictureFile file;
  try {
    file.bytes = gdi::readBmpFileBytes(path, PackagePictureLimits());
    file.header = gdi::checkBmp(file.bytes, PackagePictureLimits());
  } catch (const gdi::BmpError& e) {
    // The codec's message names the path; the key and the name as written say it better.
    std::string reason = e.what();
    const std::string prefix = sys::utf8FromPath(path) + ": ";
    // Only a leading "path: " is cut; a message in any other form is kept whole.
    if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    throw ESkinPictureError(key, name, reason);
  }
  // The kept bytes are set to the length the BMP header declares.
  file.bytes.resize(file.header.fileSize);
  return file;
}

std::vector<std::uint8_t> ReadSkinPartFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const std::string name = "\"" + sys::utf8FromPath(path) + "\"";
  const std::unique_ptr<sys::ReadableFile> file = sys::openReadableFile(path);
  if (!file) throw std::runtime_error(name + " cannot be read: " + sys::unreadableFileReason(path));
  if (file->size() > maxBytes) {
    throw std::runtime_error(name + " is " + std::to_string(file->size()) + " bytes long, more than the " +
                             std::to_string(maxBytes) + " a skin file may be");
  }
  std::vector<std::uint8_t> bytes(std::size_t(file->size()));
  // readAt can return fewer bytes than asked for. The vector shrinks to what was actually read, so
  // a file that shrank after size() gives a shorter result, not padding.
  bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace skin
