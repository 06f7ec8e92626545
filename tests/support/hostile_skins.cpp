#include "tests/support/hostile_skins.h"

#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace test_support {

namespace {

namespace fs = std::filesystem;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The 14-byte file header and a 40-byte info header.
std::vector<std::uint8_t> Headers(int width, int height, int bits, std::uint32_t compression, std::uint32_t colours,
                                  std::uint32_t fileSize) {
  std::vector<std::uint8_t> out{'B', 'M'};
  Put32(out, fileSize);
  Put32(out, 0);
  Put32(out, 14 + 40 + colours * 4);
  Put32(out, 40);
  Put32(out, std::uint32_t(width));
  Put32(out, std::uint32_t(height));
  Put16(out, 1);
  Put16(out, std::uint32_t(bits));
  Put32(out, compression);
  for (int i = 0; i < 3; ++i) Put32(out, 0);
  Put32(out, colours);
  Put32(out, 0);
  return out;
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A skin that loads when its [PICTURES] lines name readable pictures: everything but them.
std::string Description(const std::string& pictures) {
  return "[VERSION]\r\nskinname=Hostile\r\n[PICTURES]\r\n" + pictures +
         "[FORMINFO]\r\nclientrect=2,4,18,14\r\n[POPUPWINDOW]\r\n[HINTWINDOW]\r\n"
         "[SKINOBJECTS]\r\ncount=0\r\n[SKINCONTROLS]\r\ncount=0\r\n";
}

// A 20 x 16 picture of one colour, 24 bits.
std::vector<std::uint8_t> PlainBmp() {
  constexpr int kWidth = 20, kHeight = 16;
  const std::uint32_t stride = (kWidth * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> out = Headers(kWidth, kHeight, 24, 0, 0, 54 + stride * kHeight);
  out.resize(out.size() + stride * kHeight, 0x80);
  return out;
}

// Further pictures 0 .. count-1, each `name(i)`.
std::string FurtherPictures(int count, const std::string& prefix) {
  std::string lines = "activepicturescount=" + std::to_string(count) + "\r\n";
  for (int i = 0; i < count; ++i) lines += std::to_string(i) + "=" + prefix + std::to_string(i) + ".bmp\r\n";
  return lines;
}

}  // namespace

std::vector<std::uint8_t> RunLengthClaimBmp(int width, int height) {
  // Two colours, then the end-of-picture mark at once.
  std::vector<std::uint8_t> out = Headers(width, height, 8, 1, 2, 14 + 40 + 8 + 2);
  Put32(out, 0x000000);
  Put32(out, 0xFFFFFF);
  out.push_back(0);
  out.push_back(1);
  return out;
}

std::vector<std::uint8_t> HeaderClaimBmp(int width, int height) {
  std::vector<std::uint8_t> out = Headers(width, height, 24, 0, 0, 58);
  Put32(out, 0);
  return out;
}

std::vector<HostileSkin> WriteHostileSkins(const fs::path& folder) {
  std::vector<HostileSkin> cases;
  auto skin = [&](const std::string& name, const std::string& pictures, const std::string& reason) {
    fs::create_directories(folder / name);
    WriteText(folder / name / "skin.ini", Description(pictures));
    cases.push_back({name, reason});
    return folder / name;
  };

  // Forty pictures of 4096 x 4096 whose data ends at once: 70 KB claiming 2.5 GB.
  const fs::path many = skin("many_run_length", FurtherPictures(40, "p"), "pixels a skin may take");
  for (int i = 0; i < 40; ++i) WriteBytes(many / ("p" + std::to_string(i) + ".bmp"), RunLengthClaimBmp(4096, 4096));
  // The same in native art at 2x: three pictures of art over the budget.
  const fs::path art = skin("art_run_length",
                            "picture=frame.bmp\r\npicture@2x=art0.bmp\r\nmask@2x=art1.bmp\r\n"
                            "activepicturescount=1\r\n0=frame.bmp\r\n0@2x=art2.bmp\r\n",
                            "pixels a skin may take");
  WriteBytes(art / "frame.bmp", PlainBmp());
  for (int i = 0; i < 3; ++i) WriteBytes(art / ("art" + std::to_string(i) + ".bmp"), RunLengthClaimBmp(4096, 4096));
  // One picture over the package's limit, and a 58-byte header claiming 16384 x 16384.
  WriteBytes(skin("run_length_over_limit", "picture=big.bmp\r\n", "beyond the limit") / "big.bmp",
             RunLengthClaimBmp(16384, 16384));
  WriteBytes(skin("header_over_limit", "picture=big.bmp\r\n", "beyond the limit") / "big.bmp",
             HeaderClaimBmp(16384, 16384));
  // Names that lead out of the folder.
  skin("absolute_path", "picture=/dev/zero\r\n", "absolute path");
  WriteBytes(folder / "outside.bmp", PlainBmp());
  WriteBytes(skin("parent_folder", "picture=frame.bmp\r\nactivepicturescount=1\r\n0=../outside.bmp\r\n", "leads out") /
                 "frame.bmp",
             PlainBmp());
#ifndef _WIN32
  WriteBytes(skin("link_out", "picture=link.bmp\r\n", "link leads out of") / "frame.bmp", PlainBmp());
  fs::create_symlink(fs::absolute(folder / "outside.bmp"), folder / "link_out" / "link.bmp");
  // A named pipe that nobody writes, and a device that never ends, reached by a link inside.
  const fs::path pipe = skin("named_pipe", "picture=pipe.bmp\r\n", "not a regular file");
  ::mkfifo((pipe / "pipe.bmp").string().c_str(), 0600);
  const fs::path device = skin("device_link", "picture=zero.bmp\r\n", "link leads out of");
  fs::create_symlink("/dev/zero", device / "zero.bmp");
#endif
  return cases;
}

std::vector<std::uint8_t> RunLengthClaimPackage(int count, int side) {
  std::vector<std::uint8_t> out;
  Put32(out, 3);
  for (int i = 0; i < 3; ++i) out.push_back(1);  // no frame picture, inactive picture or mask
  Put32(out, std::uint32_t(count));
  const std::vector<std::uint8_t> picture = RunLengthClaimBmp(side, side);
  for (int i = 0; i < count; ++i) out.insert(out.end(), picture.begin(), picture.end());
  const std::string text = Description(FurtherPictures(count, "p"));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

}  // namespace test_support
