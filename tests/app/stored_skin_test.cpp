// The skin stored in the main window's layout: reading the layout loads it into bsSkinData1 and
// announces it to the application's forms, the main window first; a layout whose stored skin
// is damaged fails to read and leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_classes.h"
#include "app/main_form.h"
#include "app/splash_form.h"
#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/classlib/layout_reader.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_package.h"
#include "skin/data/skin_types.h"
#include "skin/data/skin_zlib.h"

namespace app {
namespace {

struct Received {
  const classlib::TCustomForm* form;
  std::uint32_t msg;
  std::uintptr_t wParam;
  bool operator==(const Received&) const = default;
};

bool IsSkinMessage(std::uint32_t msg) {
  return msg == skin::WM_SKINDATA_BEFORE_CHANGE || msg == skin::WM_SKINDATA_CHANGED ||
         msg == skin::WM_SKINDATA_AFTER_CHANGE;
}

class StoredSkin : public ::testing::Test {
 protected:
  StoredSkin() {
    user::DesktopOptions options;
    options.display = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1280, 1024}, {}});
    desktop_ = std::make_unique<user::Desktop>(std::move(options));
    RegisterAppClasses();
    application_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    // The splash window exists before the main window, as when the program starts.
    Frm_LOGO = new TFrm_LOGO(classlib::Application);
    Frm_LOGO->InitInheritedComponent();
    Watch(*Frm_LOGO);
  }
  ~StoredSkin() override {
    application_.reset();
    Frm_LOGO = nullptr;
  }

  // Records the skin messages the form's window procedure receives.
  void Watch(classlib::TCustomForm& form) {
    classlib::TWndMethod previous = form.WindowProc;
    form.WindowProc = [this, &form, previous](classlib::TMessage& m) {
      if (IsSkinMessage(m.Msg)) received_.push_back({&form, std::uint32_t(m.Msg), std::uintptr_t(m.WParam)});
      previous(m);
    };
  }

  std::vector<Received> Only(std::uint32_t msg) const {
    std::vector<Received> out;
    for (const Received& r : received_)
      if (r.msg == msg) out.push_back(r);
    return out;
  }

  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> application_;
  std::vector<Received> received_;
};

TEST_F(StoredSkin, MainWindowLayoutLoadsTheShippedSkinAndAnnouncesItMainWindowFirst) {
  // Built like CreateForm does, with the window procedure watched before the layout is read.
  auto* form = new TForm1(classlib::Application);
  Form1 = form;
  Watch(*form);
  form->InitInheritedComponent();

  auto* data = dynamic_cast<skin::TbsSkinData*>(form->FindComponent("bsSkinData1"));
  auto* stored = dynamic_cast<skin::TbsCompressedStoredSkin*>(form->FindComponent("bsCompressedStoredSkin1"));
  ASSERT_NE(data, nullptr);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->FileName, "skin.ini");
  EXPECT_FALSE(stored->IsEmpty());
  EXPECT_EQ(data->CompressedStoredSkin(), stored);
  EXPECT_FALSE(data->SkinEmpty);
  EXPECT_EQ(data->SkinObjects.size(), 12u);
  EXPECT_EQ(data->SkinControls.size(), 59u);
  EXPECT_FALSE(data->Picture.empty());
  for (const char* name : {"groupbox", "label", "edit", "button", "listview", "resizebutton", "statusbar", "statuspanel"})
    EXPECT_GE(data->FindSkinControl(name), 0) << name;

  // Each message reaches the owning main window first, then the splash window.
  const auto wParam = reinterpret_cast<std::uintptr_t>(data);
  const classlib::TCustomForm* splash = Frm_LOGO;
  const std::vector<Received> expected = {
      {form, skin::WM_SKINDATA_BEFORE_CHANGE, wParam}, {splash, skin::WM_SKINDATA_BEFORE_CHANGE, wParam},
      {form, skin::WM_SKINDATA_CHANGED, wParam},       {splash, skin::WM_SKINDATA_CHANGED, wParam},
      {form, skin::WM_SKINDATA_AFTER_CHANGE, wParam},  {splash, skin::WM_SKINDATA_AFTER_CHANGE, wParam},
  };
  EXPECT_EQ(received_, expected);
  EXPECT_EQ(skin::WM_SKINDATA_CHANGED, 1226u);
}

// Binary data as a layout holds it.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST_F(StoredSkin, DamagedStoredSkinFailsTheLayoutCleanly) {
  // The shipped stream, taken from a main window read as the program reads it.
  classlib::Application->CreateForm(Form1);
  Watch(*Form1);
  const std::vector<std::uint8_t> shipped =
      dynamic_cast<skin::TbsCompressedStoredSkin&>(*Form1->FindComponent("bsCompressedStoredSkin1")).CompressedStream;
  ASSERT_GT(shipped.size(), 100u);
  std::vector<std::uint8_t> badChecksum = shipped;
  badChecksum.back() ^= 0xFF;
  std::vector<std::uint8_t> damagedMiddle = shipped;
  for (std::size_t i = 40; i < 60; ++i) damagedMiddle[i] = 0xFF;
  const std::vector<std::uint8_t> truncated(shipped.begin(), shipped.begin() + std::ptrdiff_t(shipped.size() / 2));

  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"not a zlib stream", {0x01, 0x02, 0x03, 0x04, 0x05}},
      {"wrong checksum", badChecksum},
      {"damaged deflate data", damagedMiddle},
      {"truncated package", truncated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    received_.clear();
    const std::string layout =
        "object SkinTest: TForm\n"
        "  object bsSkinData1: TbsSkinData\n"
        "    CompressedStoredSkin = bsCompressedStoredSkin1\n"
        "  end\n"
        "  object bsCompressedStoredSkin1: TbsCompressedStoredSkin\n"
        "    FileName = \"skin.ini\"\n"
        "    CompressedData = {" + Hex(c.bytes) + "}\n"
        "  end\n"
        "end\n";
    auto* form = new classlib::TForm(classlib::Application);
    Watch(*form);
    // The skin's own error comes through, not a complaint about the layout text.
    bool skinError = false;
    try {
      classlib::LayoutReader::ReadInto(*form, layout);
    } catch (const skin::EZlibError&) {
      skinError = true;
    } catch (const skin::ESkinReadError&) {
      skinError = true;
    }
    EXPECT_TRUE(skinError);
    // The read destroyed what it created; the failed load announced no finished skin.
    EXPECT_EQ(form->ComponentCount(), 0);
    // The load began (its owner first, then the main window and the splash) and then failed.
    const std::vector<Received> began = Only(skin::WM_SKINDATA_BEFORE_CHANGE);
    ASSERT_EQ(began.size(), 3u);
    EXPECT_EQ(began[0].form, form);
    EXPECT_EQ(began[1].form, Form1);
    EXPECT_EQ(began[2].form, Frm_LOGO);
    EXPECT_TRUE(Only(skin::WM_SKINDATA_CHANGED).empty());
    EXPECT_TRUE(Only(skin::WM_SKINDATA_AFTER_CHANGE).empty());
    classlib::TComponent::Free(form);
  }
}

}  // namespace
}  // namespace app
