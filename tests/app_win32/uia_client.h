// UI Automation's client functions (uiautomationcore.dll) as a test calls them: the tool chain's
// headers declare none of them and it has no import library, so the test loads them by name.
// Only what the tests use; the structures are laid out as the system's headers define them.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

namespace uia_client {

DECLARE_HANDLE(Node);
DECLARE_HANDLE(Pattern);

enum { kConditionTrue = 0, kConditionProperty = 2 };
enum { kScopeElement = 1 };
enum { kModeFull = 1 };

struct Condition {
  int type;
};
struct PropertyCondition {
  int type;
  PROPERTYID property;
  VARIANT value;
  int flags;
};
struct CacheRequest {
  Condition* viewCondition;
  int scope;
  PROPERTYID* properties;
  int propertyCount;
  PATTERNID* patterns;
  int patternCount;
  int mode;
};
struct FindParams {
  int maxDepth;
  BOOL findFirst;
  BOOL excludeRoot;
  Condition* condition;
};

struct Functions {
  HRESULT(WINAPI* nodeFromHandle)(HWND, Node*) = nullptr;
  HRESULT(WINAPI* getPropertyValue)(Node, PROPERTYID, VARIANT*) = nullptr;
  BOOL(WINAPI* nodeRelease)(Node) = nullptr;
  HRESULT(WINAPI* navigate)(Node, int direction, Condition*, CacheRequest*, SAFEARRAY** data, BSTR* structure) = nullptr;
  HRESULT(WINAPI* find)(Node, FindParams*, CacheRequest*, SAFEARRAY** data, SAFEARRAY** offsets, SAFEARRAY** structures) = nullptr;
  HRESULT(WINAPI* nodeFromVariant)(VARIANT*, Node*) = nullptr;
  HRESULT(WINAPI* getPatternProvider)(Node, PATTERNID, Pattern*) = nullptr;
  BOOL(WINAPI* patternRelease)(Pattern) = nullptr;
  HRESULT(WINAPI* invoke)(Pattern) = nullptr;
  HRESULT(WINAPI* setValue)(Pattern, LPCWSTR) = nullptr;
};

// Loads uiautomationcore.dll's functions; null when the system has not all of them.
inline const Functions* Load() {
  static const Functions* loaded = []() -> const Functions* {
    HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
    if (dll == nullptr) return nullptr;
    static Functions f;
    bool all = true;
    const auto take = [&](auto& entry, const char* name) {
      entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
      all = all && entry != nullptr;
    };
    take(f.nodeFromHandle, "UiaNodeFromHandle");
    take(f.getPropertyValue, "UiaGetPropertyValue");
    take(f.nodeRelease, "UiaNodeRelease");
    take(f.navigate, "UiaNavigate");
    take(f.find, "UiaFind");
    take(f.nodeFromVariant, "UiaHUiaNodeFromVariant");
    take(f.getPatternProvider, "UiaGetPatternProvider");
    take(f.patternRelease, "UiaPatternRelease");
    take(f.invoke, "InvokePattern_Invoke");
    take(f.setValue, "ValuePattern_SetValue");
    return all ? &f : nullptr;
  }();
  return loaded;
}

}  // namespace uia_client
