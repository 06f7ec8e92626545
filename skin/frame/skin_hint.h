// TbsSkinHint: the small window that shows a frame object's hint text beside the pointer. It is
// drawn from the skin's hint-window record ([HINTWINDOW]) and its picture when the skin data has
// them, else plainly (the info colours in a one-pixel frame). The text shows once the pointer
// has rested for HintPause milliseconds and goes after HintHidePause, or as soon as the frame
// hides it (a press, the pointer leaving the object, the window losing activation).
#pragma once

#include <optional>
#include <string>

#include "platform/classlib/accessible.h"
#include "platform/classlib/component.h"
#include "platform/classlib/font.h"
#include "platform/gdi/bitmap.h"
#include "platform/user/clock.h"
#include "platform/user/types.h"

namespace skin {

class TbsSkinData;

class TbsSkinHint : public classlib::TComponent, public classlib::AccessibleObject {
 public:
  explicit TbsSkinHint(classlib::TComponent* owner);
  ~TbsSkinHint() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
  TbsSkinHint(const TbsSkinHint&) = delete;
  TbsSkinHint& operator=(const TbsSkinHint&) = delete;

  TbsSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TbsSkinData* data);
  // The font of the plain look (and of a skin whose record names none).
  classlib::TFont& DefaultFont() { return defaultFont_; }
  int HintPause = 500;
  int HintHidePause = 5000;

  // Shows text after the pause (at once when a hint is showing already: the pointer moved on to
  // the next object).
  void ActivateHint(const std::string& text);
  void HideHint();

  bool Showing() const;
  const std::string& Text() const { return text_; }
  // While shown: a tool tip at the top of the tree (frame_accessible.cpp).
  void FillAccessible(classlib::AccessibleBuilder& builder, int parent) override;
  // The hint's window (null until the first hint asks for it).
  user::HWND WindowHandle() const { return handle_; }
  // The hint's look for text at its size: the skin's hint picture around it, or the plain look.
  gdi::Bitmap Render(const std::string& text) const;

  user::LRESULT WindowMessage(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam);

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  struct Look;
  Look LookFor(const std::string& text) const;
  void EnsureWindow();
  void ShowNow();

  TbsSkinData* skinData_ = nullptr;
  classlib::TFont defaultFont_;
  std::string text_;
  user::HWND handle_;
  std::optional<user::Millis> hiddenAt_;  // when a showing hint was last hidden
};

}  // namespace skin
