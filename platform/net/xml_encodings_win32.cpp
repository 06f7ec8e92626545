#include <libxml/encoding.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/net/xml_encodings.h"
#include "platform/system/text_decoder.h"

namespace net {
namespace {

// One handler per code page, under the name libxml2 is asked for most (it compares names in
// upper case); the other spellings are aliases of it.
constexpr std::array<const char*, 18> kHandlerNames{
    "GBK",          "GB18030",      "BIG5",         "SHIFT_JIS",    "EUC-KR",       "WINDOWS-1250",
    "WINDOWS-1251", "WINDOWS-1252", "WINDOWS-1253", "WINDOWS-1254", "WINDOWS-1255", "WINDOWS-1256",
    "WINDOWS-1257", "WINDOWS-1258", "KOI8-R",       "KOI8-U",       "IBM866",       "WINDOWS-874"};

constexpr std::array<std::pair<const char*, const char*>, 27> kAliases{{
    {"GB2312", "GBK"},           {"GB_2312-80", "GBK"},      {"CP936", "GBK"},
    {"MS936", "GBK"},            {"WINDOWS-936", "GBK"},     {"EUC-CN", "GBK"},
    {"X-GBK", "GBK"},            {"CSGB2312", "GBK"},        {"BIG5-HKSCS", "BIG5"},
    {"CP950", "BIG5"},           {"X-X-BIG5", "BIG5"},       {"CSBIG5", "BIG5"},
    {"SJIS", "SHIFT_JIS"},       {"SHIFT-JIS", "SHIFT_JIS"}, {"CP932", "SHIFT_JIS"},
    {"WINDOWS-31J", "SHIFT_JIS"}, {"MS_KANJI", "SHIFT_JIS"}, {"CSSHIFTJIS", "SHIFT_JIS"},
    {"CP949", "EUC-KR"},         {"UHC", "EUC-KR"},          {"KS_C_5601-1987", "EUC-KR"},
    {"CP1250", "WINDOWS-1250"},  {"CP1251", "WINDOWS-1251"}, {"CP1252", "WINDOWS-1252"},
    {"CP866", "IBM866"},         {"TIS-620", "WINDOWS-874"}, {"CP874", "WINDOWS-874"},
}};

// libxml2's input converter for the handler at index: as many whole characters of in as the
// output has room for (a character of these encodings is at most three bytes of UTF-8 per
// byte of input); an incomplete one at the end waits for more input. Returns the bytes
// written, or -2 at a sequence that is no character.
template <std::size_t index>
int decodeInput(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
  auto decoder = sys::TextDecoder::open(kHandlerNames[index]);
  if (!decoder || *outLength < 0 || *inLength < 0) return -1;
  const std::size_t room = static_cast<std::size_t>(*outLength);
  const std::size_t take = std::min(static_cast<std::size_t>(*inLength), room / 3);
  std::string text;
  const sys::TextDecoder::Step step = decoder->decode(std::string_view(reinterpret_cast<const char*>(in), take), text);
  if (text.size() > room) return -1;
  std::memcpy(out, text.data(), text.size());
  *outLength = static_cast<int>(text.size());
  *inLength = static_cast<int>(step.consumed);
  return step.invalid ? -2 : *outLength;
}

template <std::size_t... index>
void registerHandlers(std::index_sequence<index...>) {
  // A code page this system cannot convert is left out: libxml2 then says the encoding is
  // not supported, as for any other unknown one.
  ((sys::TextDecoder::open(kHandlerNames[index])
        ? static_cast<void>(xmlNewCharEncodingHandler(kHandlerNames[index], &decodeInput<index>, nullptr))
        : static_cast<void>(0)),
   ...);
}

}  // namespace

void registerXmlEncodings() {
  registerHandlers(std::make_index_sequence<kHandlerNames.size()>());
  for (const auto& [alias, name] : kAliases) xmlAddEncodingAlias(name, alias);
}

}  // namespace net
