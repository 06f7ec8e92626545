// The description text rules and every value reader and writer with its quirks.
#include <gtest/gtest.h>

#include "skin/data/skin_description.h"
#include "skin/data/skin_values.h"

namespace skin {
namespace {

// The text mixes CRLF, bare CR and LF line ends, and the reads below show the rules: blanks around
// names and values are trimmed, lines starting with ';' are skipped, and names match in any letter
// case.
TEST(SkinDescription, LineEndsTrimmingCommentsAndFirstOccurrence) {
  // Because the std::string is built from a const char* literal, it stops at the embedded NUL, so
  // text ends with the line "tail=cut" and has no line end after it.
  const std::string text =
      "ignored=before any section\r\n"
      "  [Alpha]  \r\n"
      "\tKey = one \r"
      "; key=comment\n"
      "key=second\n"
      "no equals here\n"
      "empty=\n"
      "[ALPHA]\r\n"
      "other=hidden by the first section\r\n"
      "[beta]\r\n"
      "x=1=2\r\n"
      "tail=cut\0after=nul\r\n";
  TbsSkinDescription d(std::string_view(text.data(), text.size()));
  // A bare CR ends the "Key = one" line, so the ';' line after it is a comment, and the later
  // "key=second" does not replace the first occurrence.
  EXPECT_EQ(d.ReadString("alpha", "KEY", "?"), "one");
  // A key with nothing after '=' exists, so it yields an empty string and not the default.
  EXPECT_EQ(d.ReadString("Alpha", "empty", "default"), "");
  // "[ALPHA]" is the same section in another case, and lookups stop at the first one, so keys
  // under the second header are never found.
  EXPECT_EQ(d.ReadString("alpha", "other", "missing"), "missing");
  // Lines before the first section header belong to no section.
  EXPECT_EQ(d.ReadString("alpha", "ignored", "missing"), "missing");
  // A line without '=' defines no key, even under its own full text.
  EXPECT_EQ(d.ReadString("alpha", "no equals here", "missing"), "missing");
  // Only the first '=' splits the key from the value, so the rest stays in the value.
  EXPECT_EQ(d.ReadString("BETA", "x", ""), "1=2");
  // The final line has no line end and is still read.
  EXPECT_EQ(d.ReadString("beta", "tail", ""), "cut");
  EXPECT_EQ(d.ReadString("beta", "after", "missing"), "missing");
  EXPECT_TRUE(d.SectionExists("ALPHA"));
  EXPECT_FALSE(d.SectionExists("gamma"));
}

// "s"/"k" match "[S]"/"k" in any case, so the write replaces the first entry's value while "K=2"
// stays; the missing section "new" is created, and reparsing ToText shows both writes.
TEST(SkinDescription, WriteReplacesFirstEntryAndRoundTrips) {
  TbsSkinDescription d("[S]\r\nk=1\r\nK=2\r\n");
  d.WriteString("s", "k", "3");
  d.WriteString("new", "a", "b");
  TbsSkinDescription again(d.ToText());
  EXPECT_EQ(again.ReadString("S", "k", ""), "3");
  EXPECT_EQ(again.ReadString("NEW", "A", ""), "b");
}

// Enough sections and keys that the name tables grow several times: every lookup still finds the
// first occurrence, in any letter case, and writes land on that first entry.
TEST(SkinDescription, ManySectionsAndKeysKeepFirstOccurrence) {
  // Each section has 120 keys valued s*1000+k (for example Sect7 Key1 = 7001), followed by 18
  // upper-case repeats for k = 0, 7, ..., 119 that must stay hidden behind the first entry.
  std::string text;
  for (int s = 0; s < 150; ++s) {
    text += "[Sect" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 120; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(s * 1000 + k) + "\r\n";
    for (int k = 0; k < 120; k += 7) text += "KEY" + std::to_string(k) + "=later\r\n";
  }
  // A repeated [SECT7] at the end, whose keys must not show through the first Sect7.
  text += "[SECT7]\r\nkey1=hidden\r\nextra=hidden\r\n";
  TbsSkinDescription d(text);
  // This samples s = 0, 13, ..., 143 and k = 0, 11, ..., 110, and switches the section name's case
  // with the parity of s.
  for (int s = 0; s < 150; s += 13) {
    for (int k = 0; k < 120; k += 11) {
      const std::string section = (s % 2 ? "sect" : "SECT") + std::to_string(s);
      EXPECT_EQ(d.ReadString(section, "kEy" + std::to_string(k), "?"), std::to_string(s * 1000 + k)) << section << k;
    }
    // Keys run from 0 to 119, so key120 is missing in every section.
    EXPECT_EQ(d.ReadString("Sect" + std::to_string(s), "key120", "missing"), "missing");
    // Every key in these sections starts with letters, and the expected highestNumberedKey is -1.
    EXPECT_EQ(d.FindSection("sect" + std::to_string(s))->highestNumberedKey, -1);
  }
  EXPECT_EQ(d.ReadString("sect7", "key1", ""), "7001");
  EXPECT_EQ(d.ReadString("sect7", "extra", "missing"), "missing");
  EXPECT_FALSE(d.SectionExists("Sect150"));
  // KEY77 exists twice (Key77 and, since 77 = 7 * 11, a later KEY77), and the write must land on
  // the first one.
  d.WriteString("SECT42", "KEY77", "new");
  d.WriteString("sect42", "added", "x");
  EXPECT_EQ(d.ReadString("Sect42", "key77", ""), "new");
  EXPECT_EQ(d.ReadString("Sect42", "ADDED", ""), "x");
  // There are 120 original keys, 18 repeats and the one key added at 70, so the write at 69
  // replaced an entry and did not add one.
  EXPECT_EQ(d.FindSection("sect42")->entries.size(), 120u + 18u + 1u);
}

// The expectations cover decimal with a sign and hex with '$' or 0x/0X; hex of up to 32 bits is
// taken as signed ($FFFFFFFF gives -1), and anything out of int range, empty, spaced or only a
// prefix gives nullopt.
TEST(SkinValues, Integers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"12", 12},      {"-7", -7},         {"+3", 3},          {"$1F", 31},  {"0x10", 16},
      {"0X10", 16},    {"$FFFFFFFF", -1},  {"2147483647", 2147483647},     {"2147483648", std::nullopt},
      {"-2147483648", -2147483648LL},      {"", std::nullopt}, {"1 2", std::nullopt},
      {"abc", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt}, {"$100000000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSkinInteger(c.text), c.value) << c.text;
}

// Only digits and commas survive: "-5" loses its sign, "1a2" becomes 12, spaces vanish, and fields
// after the fourth are ignored.
TEST(SkinValues, RectanglesAndPointsDropEverythingButDigitsAndCommas) {
  struct Case {
    const char* text;
    gdi::Rect rect;
  } rects[] = {
      {"10, 20 ,30,40", {10, 20, 30, 40}},
      {"-5,0,9,9", {5, 0, 9, 9}},
      {"1a2,3,4,5", {12, 3, 4, 5}},
      {"1,2,3,4,5,6", {1, 2, 3, 4}},
  };
  for (const auto& c : rects) EXPECT_EQ(ParseSkinRect(c.text), c.rect) << c.text;
  // The space is dropped, so "1 0" becomes 10.
  EXPECT_EQ(ParseSkinPoint("1 0,2"), (gdi::Point{10, 2}));
  // Each of these throws: fewer than four fields, an empty field, a trailing comma, no digits, or
  // a number beyond int.
  for (const char* bad : {"", "1,2,3", "1,,3,4", "1,2,3,", "x,y,z,w", "99999999999,0,0,0"}) {
    EXPECT_THROW(ParseSkinRect(bad), ESkinConvertError) << bad;
  }
  // A point needs exactly two non-empty fields.
  for (const char* bad : {"", "5", ",5", "5,"}) EXPECT_THROW(ParseSkinPoint(bad), ESkinConvertError) << bad;
}

TEST(SkinValues, ReadersWithDefaultsAndWordFallBacks) {
  TbsSkinDescription d(
      "[s]\r\n"
      "rect=\r\n"
      "two=2\r\nhexone=0x1\r\none=1\r\nword=yes\r\n"
      "bolditalic=fsbold fsitalic\r\nitalicbold=fsitalic,fsbold\r\nupper=FSBOLD\r\nall=fsstrikeoutfsunderline\r\n"
      "soft=iesoft\r\ninv=ieinvert\r\n"
      "help=cmhelp\r\ntray=cmminimizetotray\r\nroll=cmrollup\r\n"
      "center=center\r\nmixed=TaCenter\r\nleft=taleftjustify\r\n"
      "push=mkpush\r\nupperpush=MKPUSH\r\n"
      "list1count=3\r\n0=a\r\n2=c\r\n");
  // A key that is present but empty throws, while a missing key yields the given default, or an
  // empty rectangle when none is given.
  EXPECT_THROW(ReadSkinRect(d, "s", "rect"), ESkinConvertError);
  EXPECT_EQ(ReadSkinRect(d, "s", "missing"), gdi::Rect{});
  EXPECT_EQ(ReadSkinRect(d, "s", "missing", {1, 2, 3, 4}), (gdi::Rect{1, 2, 3, 4}));

  // Only a value that parses to 1 reads as true, so "0x1" does and "2", "yes" and a missing key do
  // not.
  EXPECT_FALSE(ReadSkinBool(d, "s", "two"));
  EXPECT_TRUE(ReadSkinBool(d, "s", "hexone"));
  EXPECT_TRUE(ReadSkinBool(d, "s", "one"));
  EXPECT_FALSE(ReadSkinBool(d, "s", "word"));
  EXPECT_FALSE(ReadSkinBool(d, "s", "missing"));
  EXPECT_EQ(ReadSkinInteger(d, "s", "word", 42), 42);

  const TFontStyles boldItalic = TFontStyles{}.With(fsBold).With(fsItalic);
  // Style words may come in either order and be split by a space or a comma; "FSBOLD" in upper
  // case gives no style, and run-together words still give both styles.
  EXPECT_EQ(ReadSkinFontStyle(d, "s", "bolditalic"), boldItalic);
  EXPECT_EQ(ReadSkinFontStyle(d, "s", "italicbold"), boldItalic);
  EXPECT_EQ(ReadSkinFontStyle(d, "s", "upper"), TFontStyles{});
  EXPECT_EQ(ReadSkinFontStyle(d, "s", "all"), TFontStyles{}.With(fsUnderline).With(fsStrikeOut));

  // A missing key gives the default effect, ieBrightness.
  EXPECT_EQ(ReadSkinInactiveEffect(d, "s", "soft"), ieGrayScale);
  EXPECT_EQ(ReadSkinInactiveEffect(d, "s", "inv"), ieInvert);
  EXPECT_EQ(ReadSkinInactiveEffect(d, "s", "missing"), ieBrightness);
  // The test pins "cmhelp" to cmMinimizeToTray.
  EXPECT_EQ(ReadSkinCommand(d, "s", "help"), cmMinimizeToTray);
  EXPECT_EQ(ReadSkinCommand(d, "s", "tray"), cmMinimizeToTray);
  EXPECT_EQ(ReadSkinCommand(d, "s", "roll"), cmRollUp);
  EXPECT_EQ(ReadSkinCommand(d, "s", "missing"), cmDefault);
  // "center" and "TaCenter" both read as taRightJustify, "taleftjustify" reads as itself, and a
  // missing key gives taCenter.
  EXPECT_EQ(ReadSkinAlignment(d, "s", "center"), taRightJustify);
  EXPECT_EQ(ReadSkinAlignment(d, "s", "mixed"), taRightJustify);
  EXPECT_EQ(ReadSkinAlignment(d, "s", "left"), taLeftJustify);
  EXPECT_EQ(ReadSkinAlignment(d, "s", "missing"), taCenter);
  EXPECT_EQ(ReadSkinMorphKind(d, "s", "push"), mkPush);
  // The upper-case word is not recognised, so the default kind is returned.
  EXPECT_EQ(ReadSkinMorphKind(d, "s", "upperpush"), mkDefault);

  // "list1count" gives the length, and entries come from the keys "0", "1", ...; the missing "1"
  // becomes an empty name.
  EXPECT_EQ(ReadSkinList(d, "s", "list1"), (std::vector<std::string>{"a", "", "c"}));
  EXPECT_TRUE(ReadSkinList(d, "s", "nolist").empty());
}

TEST(SkinValues, ListCountsGiveEmptyNamesForMissingKeysUpToTheCap) {
  TbsSkinDescription d("[s]\r\nbigcount=2000000000\r\n0=a\r\n1=b\r\nthreecount=3\r\nnegativecount=-4\r\n");
  // Missing keys at the end of a list are empty names, not left out.
  EXPECT_EQ(ReadSkinList(d, "s", "three"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_TRUE(ReadSkinList(d, "s", "negative").empty());
  // An absurd count is capped.
  const std::vector<std::string> big = ReadSkinList(d, "s", "big");
  ASSERT_EQ(big.size(), std::size_t(kMaxSkinListEntries));
  EXPECT_EQ(big[0], "a");
  EXPECT_EQ(big[1], "b");
  EXPECT_EQ(big.back(), "");
}

// Sections and keys appear in ToText in write order, each line ending in CRLF.
TEST(SkinValues, WritersProduceTheCanonicalForms) {
  TbsSkinDescription d;
  WriteSkinRect(d, "s", "r", {1, 2, 3, 4});
  WriteSkinPoint(d, "s", "p", {5, 6});
  WriteSkinBool(d, "s", "b", true);
  // Styles are written in a fixed lower-case order (bold before strikeout) whatever order With
  // added them, and an empty style set writes an empty value.
  WriteSkinFontStyle(d, "s", "f", TFontStyles{}.With(fsStrikeOut).With(fsBold));
  WriteSkinFontStyle(d, "s", "none", TFontStyles{});
  WriteSkinAlignment(d, "s", "a", taRightJustify);
  WriteSkinMorphKind(d, "s", "m", mkLeftSlide);
  WriteSkinCommand(d, "s", "c", cmMinimizeToTray);
  // 0x80000005 is 2147483653, and it is written as its signed 32-bit value 2147483653 - 4294967296
  // = -2147483643; ReadSkinColor turns that back into the unsigned value.
  WriteSkinColor(d, "s", "color", 0x80000005u);
  EXPECT_EQ(d.ToText(),
            "[s]\r\nr=1,2,3,4\r\np=5,6\r\nb=1\r\nf=fsbold,fsstrikeout\r\nnone=\r\na=tarightjustify\r\n"
            "m=mkleftslide\r\nc=cmminimizetotray\r\ncolor=-2147483643\r\n");
  EXPECT_EQ(ReadSkinColor(d, "s", "color"), 0x80000005u);
}

}  // namespace
}  // namespace skin
