// Minimizing to the tray. The frame has no tray icon yet, so hiding in the tray does nothing.
#include "skin/frame/skin_frame.h"

namespace skin {

void TbsSkinFrame::HideInTray() {}

}  // namespace skin
