// Pictures the class library stores and loads: TBitmap (BMP), TJPEGImage (JPEG), TIcon (ICO)
// behind the common TGraphic, and TPicture, the published holder of any of them whose binary
// "Data" property a stored layout fills (Image1.Picture.Data = {FFD8...}, Icon.Data = {...}).
//
// Every graphic decodes to a gdi::Bitmap for drawing; a JPEG and an icon keep the bytes they
// were loaded from, so that saving gives those bytes back unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/classlib/colors.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/persistent.h"
#include "platform/gdi/bitmap.h"

namespace classlib {

class TStream;

// Bytes that are not a picture of the expected kind.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TGraphic : public TPersistent {
 public:
  int Width() const { return picture_.width(); }
  int Height() const { return picture_.height(); }
  bool Empty() const { return picture_.empty(); }
  // The decoded picture.
  const gdi::Bitmap& Picture() const { return picture_; }

  // Drawn with a transparent colour (TBitmap) or mask (TIcon) when true.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // Replaces the picture with the one the bytes hold; EInvalidGraphic when they hold none.
  virtual void LoadFromBytes(std::span<const std::uint8_t> bytes) = 0;
  // The picture in its file format; empty for an empty graphic.
  virtual std::vector<std::uint8_t> SaveToBytes() const = 0;

  // The rest of the stream from its position / the whole file.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  TNotifyEvent OnChange;

 protected:
  void SetPicture(gdi::Bitmap picture);
  void Changed();
  gdi::Bitmap picture_;
  bool transparent_ = false;
};

class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // A BMP file (any variant the platform reader takes).
  void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
  // A BMP file at the depth the picture came with (see gdi::writeBmp).
  std::vector<std::uint8_t> SaveToBytes() const override;

  void SetSize(int width, int height);  // content becomes black
  gdi::Bitmap& Canvas() { return picture_; }  // direct pixel access; call Modified() after
  void Modified() { Changed(); }

  // The colour drawn as see-through when Transparent: the bottom-left pixel unless set.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);

  void Assign(const TPersistent& source) override;

 private:
  bool fixedTransparentColor_ = false;
  TColor transparentColor_ = clNone;
};

class TJPEGImage : public TGraphic {
 public:
  TJPEGImage() = default;
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> SaveToBytes() const override { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class TIcon : public TGraphic {
 public:
  TIcon() { transparent_ = true; }
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  struct Entry {
    int width = 0;   // 1..256
    int height = 0;
    int bitCount = 0;
    bool png = false;
  };

  // An ICO file: every image is listed; the largest one with the most colours is decoded
  // (BMP-style images with their AND mask, or PNG images).
  void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> SaveToBytes() const override { return bytes_; }

  const std::vector<Entry>& Entries() const { return entries_; }
  // Which pixels of Picture() are see-through (non-zero pixel), as read from the icon's mask
  // (or the PNG image's alpha); empty when the icon has none.
  const gdi::Bitmap& Mask() const { return mask_; }
  // Decodes the image closest to a size (for the small icon of a caption).
  gdi::Bitmap ImageForSize(int size, gdi::Bitmap* mask = nullptr) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<Entry> entries_;
  gdi::Bitmap mask_;
};

// Holds one graphic of any kind; what a component publishes as Picture or Icon.
class TPicture : public TPersistent {
 public:
  TPicture() = default;
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // The stored form: the graphic's file bytes; the kind is told by their signature ("BM",
  // FF D8 FF, or an icon directory). No bytes clears the picture. EInvalidGraphic for others.
  std::vector<std::uint8_t> Data() const;
  void SetData(std::span<const std::uint8_t> bytes);

  void LoadFromFile(const std::string& path);
  void Assign(const TPersistent& source) override;

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace classlib
