// What UI Automation's provider side needs and the system's headers of this tool chain lack:
// the control pattern interfaces a provider implements (their methods in the order of the
// system's interface definitions, with their interface ids), the control type and event ids,
// and the functions of uiautomationcore.dll, which the bridge loads when it starts (the tool
// chain has no import library for it).
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

// COM objects end through their own Release, never through a pointer to an interface: the
// interfaces have no virtual destructor, by design.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace msaa {

// ---- from the system's uiautomationcoreapi.h, which C++ cannot include (a parameter there
// is named `new`) ----
inline constexpr HRESULT kUiaElementNotEnabled = HRESULT(0x80040200);
inline constexpr HRESULT kUiaElementNotAvailable = HRESULT(0x80040201);
inline constexpr HRESULT kUiaNotSupported = HRESULT(0x80040204);
inline constexpr HRESULT kUiaInvalidOperation = HRESULT(0x80131509);
inline constexpr int kUiaAppendRuntimeId = 3;
inline constexpr LONG kUiaRootObjectId = -25;

// ---- control types (UIA_*ControlTypeId) ----
inline constexpr int kUiaButton = 50000;
inline constexpr int kUiaEdit = 50004;
inline constexpr int kUiaMenu = 50009;
inline constexpr int kUiaMenuItem = 50011;
inline constexpr int kUiaProgressBar = 50012;
inline constexpr int kUiaStatusBar = 50017;
inline constexpr int kUiaText = 50020;
inline constexpr int kUiaToolTip = 50022;
inline constexpr int kUiaGroup = 50026;
inline constexpr int kUiaDataGrid = 50028;
inline constexpr int kUiaDataItem = 50029;
inline constexpr int kUiaWindow = 50032;
inline constexpr int kUiaHeaderItem = 50035;
inline constexpr int kUiaSeparator = 50038;

// ---- events (UIA_*EventId) and properties the headers lack ----
inline constexpr int kUiaToolTipOpenedEvent = 20000;
inline constexpr int kUiaToolTipClosedEvent = 20001;
inline constexpr int kUiaMenuOpenedEvent = 20003;
inline constexpr int kUiaFocusChangedEvent = 20005;
inline constexpr int kUiaMenuClosedEvent = 20007;
inline constexpr int kUiaElementSelectedEvent = 20012;
inline constexpr int kUiaLiveRegionChangedEvent = 20024;
inline constexpr int kUiaLiveSettingProperty = 30135;
inline constexpr int kUiaPoliteLiveSetting = 1;

// ---- control pattern interfaces ----
struct IInvokeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
struct IValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};
struct ISelectionProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** selection) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* multiple) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* required) = 0;
};
struct ISelectionItemProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** container) = 0;
};
struct IGridProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetItem(int row, int column, IRawElementProviderSimple** item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RowCount(int* rows) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ColumnCount(int* columns) = 0;
};
struct IGridItemProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Row(int* row) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Column(int* column) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RowSpan(int* span) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* span) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** grid) = 0;
};
struct ITableProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** headers) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** headers) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(int* major) = 0;
};
struct ITableItemProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** headers) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** headers) = 0;
};

// ---- uiautomationcore.dll ----
struct UiaFunctions {
  LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
  HRESULT(WINAPI* raiseAutomationPropertyChangedEvent)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT) = nullptr;
  BOOL(WINAPI* clientsAreListening)() = nullptr;
};

}  // namespace msaa

__CRT_UUID_DECL(msaa::IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2)
__CRT_UUID_DECL(msaa::IValueProvider, 0xc7935180, 0x6fb3, 0x4201, 0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a)
__CRT_UUID_DECL(msaa::ISelectionProvider, 0xfb8b03af, 0x3bdf, 0x48d4, 0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68)
__CRT_UUID_DECL(msaa::ISelectionItemProvider, 0x2acad808, 0xb2d4, 0x452d, 0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2)
__CRT_UUID_DECL(msaa::IGridProvider, 0xb17d6187, 0x0907, 0x464b, 0xa1, 0x68, 0x0e, 0xf1, 0x7a, 0x15, 0x72, 0xb1)
__CRT_UUID_DECL(msaa::IGridItemProvider, 0xd02541f1, 0xfb81, 0x4d64, 0xae, 0x32, 0xf5, 0x20, 0xf8, 0xa6, 0xdb, 0xd1)
__CRT_UUID_DECL(msaa::ITableProvider, 0x9c860395, 0x97b3, 0x490a, 0xb5, 0x2a, 0x85, 0x8c, 0xc2, 0x2a, 0xf1, 0x66)
__CRT_UUID_DECL(msaa::ITableItemProvider, 0xb9734fa6, 0x771f, 0x4d78, 0x9c, 0x90, 0x25, 0x17, 0x99, 0x93, 0x49, 0xcd)
