// The column header, window class "SysHeader32": a row of sections (caption, width,
// alignment, image) in a display order of their own. Driven by the HDM_ messages; tells its
// parent through WM_NOTIFY (HDN_ codes). A press on a divider (the few pixels around a
// section's right edge) drags the section's width; with HDS_DRAGDROP a press on a section and
// a drag moves the section to another display position (the order array changes); a press and
// release on a section without a drag is a click.
#pragma once

#include <vector>

#include "platform/controls/control_messages.h"
#include "platform/controls/image_list.h"
#include "platform/user/desktop.h"

namespace controls {

void registerHeaderClass(user::Desktop& desktop);

// Pixels on each side of a section's right edge that count as its divider.
inline constexpr int kHeaderDividerHalfWidth = 4;

// The height a header gives its sections for a font: the text cell and a frame around it.
int headerHeightFor(const gdi::Font& font);

}  // namespace controls
