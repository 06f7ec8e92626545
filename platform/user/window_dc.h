// Device contexts of windows: drawing on the top-level window's surface, clipped to the part
// of the window that is visible (ancestors' client areas, window regions, clipped siblings and
// children). Releasing one (its destructor) tells the display those pixels changed.
#pragma once

#include <memory>

#include "platform/gdi/dc.h"
#include "platform/user/desktop.h"

namespace user {

class WindowDC {
 public:
  WindowDC() = default;
  WindowDC(Desktop& desktop, HWND top, std::shared_ptr<gdi::Bitmap> surface, gdi::Point origin,
           const gdi::Region& visible);
  WindowDC(WindowDC&& other) noexcept;
  WindowDC& operator=(WindowDC&& other) noexcept;
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC();

  explicit operator bool() const { return dc_ != nullptr; }
  gdi::DeviceContext& operator*() const { return *dc_; }
  gdi::DeviceContext* operator->() const { return dc_.get(); }
  HDC hdc() const { return dc_.get(); }
  // Releases now rather than at destruction.
  void release();

 private:
  Desktop* desktop_ = nullptr;
  HWND top_;
  std::shared_ptr<gdi::Bitmap> surface_;  // keeps the pixels alive while drawing
  std::unique_ptr<gdi::DeviceContext> dc_;
  gdi::Rect touched_;
};

// BeginPaint/EndPaint as an object: construction sends WM_ERASEBKGND when the update region
// asks for it and validates the update region; the context draws only inside it.
class PaintDC {
 public:
  explicit PaintDC(HWND hwnd);
  PaintDC(Desktop& desktop, HWND hwnd);
  ~PaintDC();
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;

  gdi::DeviceContext& operator*() const { return *dc_; }
  gdi::DeviceContext* operator->() const { return dc_.operator->(); }
  HDC hdc() const { return dc_.hdc(); }
  explicit operator bool() const { return bool(dc_); }
  // The bounding rectangle of what is being painted (client coordinates).
  const RECT& paintRect() const { return paintRect_; }
  // True when the background still needs erasing (WM_ERASEBKGND answered 0).
  bool erase() const { return erase_; }

 private:
  friend class Desktop;
  Desktop& desktop_;
  HWND hwnd_;
  WindowDC dc_;
  RECT paintRect_;
  bool erase_ = false;
};

}  // namespace user
