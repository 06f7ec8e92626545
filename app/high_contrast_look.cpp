#include "app/high_contrast_look.h"

#include "app/main_form.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/desktop.h"
#include "platform/user/system_values.h"

namespace app {

HighContrastLook::HighContrastLook(TForm1& form, bool forced, SystemQuery systemAsks)
    : form_(form), forced_(forced), systemAsks_(std::move(systemAsks)) {
  form_.OnSettingChange = [this](unsigned setting) {
    if (setting == user::SPI_SETHIGHCONTRAST) Follow();
  };
  Follow();
}

HighContrastLook::~HighContrastLook() {
  form_.OnSettingChange = nullptr;
  // The scheme is the whole program's: it does not outlive the look that set it.
  if (on_) gdi::setColorScheme(gdi::ColorScheme::Classic);
}

void HighContrastLook::Follow() {
  const bool on = forced_ || (systemAsks_ && systemAsks_());
  // A high-contrast setting that changed while staying on may bring other colours: drawn again.
  if (on != on_ || on) Wear(on);
}

void HighContrastLook::Wear(bool on) {
  on_ = on;
  gdi::setColorScheme(on ? gdi::ColorScheme::HighContrast : gdi::ColorScheme::Classic);
  // The skin's forms and controls lay themselves out again for the plain look, or for the skin;
  // the frame around them changes, the client area keeps its size.
  const int clientWidth = form_.ClientWidth(), clientHeight = form_.ClientHeight();
  form_.bsSkinData1->SetSkinWorn(!on);
  form_.SetClientWidth(clientWidth);
  form_.SetClientHeight(clientHeight);
  // What draws in system colours without a skin (the tables' rows, the account box's text
  // field) is drawn again in the colours now worn.
  if (form_.HandleAllocated()) {
    user::Desktop::current().redrawWindow(form_.WindowHandle(), nullptr,
                                          user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_FRAME | user::RDW_ALLCHILDREN);
  }
}

}  // namespace app
