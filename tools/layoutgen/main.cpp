// layoutgen: writes a stored layout from its template, filling in the program's own pictures.
//
//   layoutgen TEMPLATE OUTPUT [--insert TOKEN FILE]...
//                                    replaces @SPLASH_JPEG@ with the splash picture (JPEG),
//                                    @ICON@ with the window icon (ICO) and each TOKEN with the
//                                    bytes of its FILE (the skin package), as layout binary data
//   layoutgen --preview DIR          writes splash.jpg, the programs' file icon icon.ico (16 to 256
//                                    pixels; the Windows programs carry it) and PNG copies into DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/png_codec.h"
#include "platform/system/program_start.h"
#include "platform/system/utf8_path.h"
#include "tools/layoutgen/icon_art.h"
#include "tools/layoutgen/splash_art.h"

namespace {

// Binary data as a layout writes it: "{", hexadecimal digits 32 bytes to a line, "}".
std::string layoutBinary(const std::vector<std::uint8_t>& bytes, const std::string& indent) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 32 == 0) out += "\n" + indent + "  ";
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out + "}";
}

void replaceToken(std::string& text, const std::string& token, const std::vector<std::uint8_t>& bytes) {
  std::size_t at = text.find(token);
  while (at != std::string::npos) {
    const std::size_t lineStart = text.rfind('\n', at) + 1;
    std::string indent;
    while (lineStart + indent.size() < at && text[lineStart + indent.size()] == ' ') indent += ' ';
    const std::string data = layoutBinary(bytes, indent);
    text.replace(at, token.size(), data);
    at = text.find(token, at + data.size());
  }
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + sys::utf8FromPath(path));
}

std::string asString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) throw std::runtime_error(path + " is empty");
  return bytes;
}

}  // namespace

int main(int rawCount, char** rawArguments) {
  // The arguments as UTF-8 on every system (file names of any language).
  sys::ProgramStart start = sys::startProgram(rawCount, rawArguments);
  std::vector<char*> pointers = start.argv();
  const int argc = static_cast<int>(start.arguments.size());
  char** argv = pointers.data();
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--preview") {
      std::filesystem::create_directories(sys::pathFromUtf8(args[1]));
      writeFile(sys::pathFromUtf8(args[1]) / "splash.jpg", asString(layoutgen::splashJpeg()));
      writeFile(sys::pathFromUtf8(args[1]) / "icon.ico", asString(layoutgen::iconFile(layoutgen::kProgramIconSizes)));
      gdi::writePngFile(layoutgen::drawSplashPicture(), sys::pathFromUtf8(args[1]) / "splash.png");
      std::vector<bool> inside;
      gdi::writePngFile(layoutgen::drawIconImage(32, inside), sys::pathFromUtf8(args[1]) / "icon32.png");
      return 0;
    }
    if (args.size() < 2 || (args.size() - 2) % 3 != 0) {
      std::fprintf(stderr, "usage: layoutgen TEMPLATE OUTPUT [--insert TOKEN FILE]... | layoutgen --preview DIR\n");
      return 2;
    }
    std::ifstream in(sys::pathFromUtf8(args[0]), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + args[0]);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("@SPLASH_JPEG@") != std::string::npos) replaceToken(text, "@SPLASH_JPEG@", layoutgen::splashJpeg());
    if (text.find("@ICON@") != std::string::npos) replaceToken(text, "@ICON@", layoutgen::iconFile());
    for (std::size_t i = 2; i < args.size(); i += 3) {
      if (args[i] != "--insert") throw std::runtime_error("unknown option " + args[i]);
      // A token the template lacks is a mistake in the build, not something to skip quietly.
      if (text.find(args[i + 1]) == std::string::npos) throw std::runtime_error(args[i + 1] + " is not in " + args[0]);
      replaceToken(text, args[i + 1], readBytes(args[i + 2]));
    }
    writeFile(args[1], text);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "layoutgen: %s\n", error.what());
    return 1;
  }
}
