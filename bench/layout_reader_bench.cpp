// Reading a stored layout of the main window's size: 17 components, two four-column tables,
// nested fonts, event bindings, references, and a 52 KB binary property written as hexadecimal
// (the size of the shipped skin package).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/classlib/layout_parser.h"
#include "platform/classlib/layout_reader.h"
#include "tests/platform/classlib/test_classes.h"

namespace {

// Form1 and Store1 plus 15 widgets give 17 components. Store1's Data holds 52,252 bytes as 104,504
// hex digits, broken into lines of 32 bytes (64 digits).
std::string MainWindowSizedLayout() {
  std::string text = "object Form1: TTestForm\n  Left = 403\n  Caption = \"Albumora   [Tessaly]\"\n";
  text += "  Color = clBtnFace\n  Font.Name = \"MS Sans Serif\"\n  Font.Height = -11\n  BorderIcons = []\n";
  text += "  object Store1: TTestWidget\n    Data = {";
  for (int i = 0; i < 52252; ++i) {
    static const char* kHex = "0123456789ABCDEF";
    // Multiplies by a large odd constant and keeps the top 8 bits, giving a fixed byte sequence
    // that varies from byte to byte.
    unsigned v = unsigned(i * 2654435761u) >> 24;
    text += kHex[v >> 4];
    text += kHex[v & 15];
    if (i % 32 == 31) text += "\n      ";
  }
  text += "}\n  end\n";
  for (int i = 0; i < 15; ++i) {
    text += "  object Widget" + std::to_string(i) + ": TTestWidget\n";
    text += "    Left = " + std::to_string(i * 10) + "\n    Caption = \"获取QQ相册的信息 " + std::to_string(i) + "\"\n";
    text += "    Font.Name = \"Arial\"\n    Font.Height = 14\n    Font.Color = clWindowText\n";
    text += "    Alignment = taCenter\n    BorderIcons = [biSystemMenu, biMinimize, biRollUp]\n";
    text += "    Buddy = Store1\n    OnClick = ButtonClick\n";
    // Widgets 0, 7 and 14 get a Columns collection of four items, each 102 wide.
    if (i % 7 == 0) {
      text += "    Columns = <\n";
      for (const char* caption : {"相册名字", "相册简介  [=双击相册  即可下载=]", "相片数量", "相册ID"}) {
        text += "      item\n        Caption = \"" + std::string(caption) + "\"\n        Width = 102\n      end\n";
      }
      text += "    >\n";
    }
    text += "  end\n";
  }
  return text + "end\n";
}

void BM_ParseLayout(benchmark::State& state) {
  const std::string text = MainWindowSizedLayout();
  for (auto _ : state) {
    // Only builds the parsed tree; no components are made, unlike ReadInto below.
    classlib::LayoutObject tree = classlib::ParseLayout(text, "bench");
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseLayout);

void BM_ReadLayoutIntoForm(benchmark::State& state) {
  // Registration runs once, outside the timed loop.
  classlib_test::RegisterTestClasses();
  const std::string text = MainWindowSizedLayout();
  for (auto _ : state) {
    classlib_test::TTestForm form(nullptr);
    classlib::LayoutReader::ReadInto(form, text, "bench");
    benchmark::DoNotOptimize(form.ComponentCount());
    // Clears the test classes' event log so each iteration starts from an empty log.
    classlib_test::EventLog().clear();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ReadLayoutIntoForm);

}  // namespace
