// High contrast for the main window. While it is on (--high-contrast, or the system asks for it)
// the window wears no skin: its frame, controls and menus draw the plain look, and the plain look
// draws in the system's high-contrast colours (gdi::ColorScheme::HighContrast). The system is
// asked at start and again whenever it says that its high-contrast setting changed
// (WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST, which the Windows display passes on to the
// window); turned off, the window wears its skin again and the classic colours come back.
#pragma once

#include <functional>

namespace app {

class TForm1;

class HighContrastLook {
 public:
  // Whether the system asks for high contrast now.
  using SystemQuery = std::function<bool()>;

  // forced: --high-contrast (on whatever the system says). Applies the look at once and from
  // then on follows the form's setting-change messages, until destroyed.
  HighContrastLook(TForm1& form, bool forced, SystemQuery systemAsks);
  ~HighContrastLook();
  HighContrastLook(const HighContrastLook&) = delete;
  HighContrastLook& operator=(const HighContrastLook&) = delete;

  bool On() const { return on_; }
  // Asks the system again and wears what it says (the setting-change message comes here).
  void Follow();

 private:
  void Wear(bool on);

  TForm1& form_;
  bool forced_;
  SystemQuery systemAsks_;
  bool on_ = false;
};

}  // namespace app
