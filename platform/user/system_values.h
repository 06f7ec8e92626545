// System metrics, system parameters, virtual keys, cursors and message-box codes.
#pragma once

#include "platform/gdi/system_metrics.h"
#include "platform/user/types.h"

namespace user {

// System metric indexes are the drawing layer's (platform/gdi/system_metrics.h).
using gdi::SM_CXSCREEN;
using gdi::SM_CYSCREEN;
using gdi::SM_CXVSCROLL;
using gdi::SM_CYHSCROLL;
using gdi::SM_CYCAPTION;
using gdi::SM_CXBORDER;
using gdi::SM_CYBORDER;
using gdi::SM_CXDLGFRAME;
using gdi::SM_CYDLGFRAME;
using gdi::SM_CXICON;
using gdi::SM_CYICON;
using gdi::SM_CXSIZE;
using gdi::SM_CYSIZE;
using gdi::SM_CXFRAME;
using gdi::SM_CYFRAME;
using gdi::SM_CXMINTRACK;
using gdi::SM_CYMINTRACK;
using gdi::SM_CXDOUBLECLK;
using gdi::SM_CYDOUBLECLK;
using gdi::SM_CXSMICON;
using gdi::SM_CYSMICON;
using gdi::SM_CXDRAG;
using gdi::SM_CYDRAG;
using gdi::SM_CMONITORS;

// System-parameter action codes; the drag-full-windows getter is one above its setter (0x25,
// 0x26).
inline constexpr UINT SPI_SETDRAGFULLWINDOWS = 0x0025;
inline constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_SETHIGHCONTRAST = 0x0043;

// Virtual keys.
inline constexpr UINT VK_LBUTTON = 0x01;
// The mouse buttons take the lowest codes of the same space as the keyboard keys, so a UINT key
// value may name either.
inline constexpr UINT VK_RBUTTON = 0x02;
inline constexpr UINT VK_MBUTTON = 0x04;
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
// 0x21 through 0x28 are one unbroken run, so a single range check covers all eight; VK_INSERT and
// VK_DELETE follow after a gap.
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
// Listed out of numeric order: its value lies above VK_DELETE and below VK_F1.
inline constexpr UINT VK_APPS = 0x5D;  // the context-menu key
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
// Function keys are consecutive from VK_F1, so VK_F4 is VK_F1 + 3 and VK_F10 is VK_F1 + 9.
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F4 = 0x73;
inline constexpr UINT VK_F10 = 0x79;

// Standard cursor shapes.
inline constexpr int IDC_ARROW = 32512;
// Cursor ids are int, unlike the UINT keys; WindowClass::cursor defaults to IDC_ARROW. 32512 to
// 32515 and 32642 to 32646 are consecutive runs, and IDC_HAND stands apart.
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;
inline constexpr int IDC_SIZEALL = 32646;
inline constexpr int IDC_HAND = 32649;

// Message boxes.
inline constexpr UINT MB_OK = 0x00000000;
// Button sets use the lowest hex digit and icons the next one, so a style is one of each ORed
// together; for example, MB_YESNO | MB_ICONQUESTION is 0x24.
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
// The results are int, and IDYES and IDNO (6, 7) do not follow IDCANCEL directly.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The operating-system version the platform reports. 5.1 is the generation whose layered
// windows (per-window opacity) the skin helpers look for, so transparency is available.
struct OsVersion {
  // A default-constructed OsVersion reports 5.1. The plain int fields take any pair without a
  // range check.
  int major = 5;
  int minor = 1;
};

}  // namespace user
