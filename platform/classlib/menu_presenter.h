// The plain platform menu window that shows popup menus until the skinned menus take over: a
// top-most popup window that never takes activation, one row per visible item (caption without
// its "&" marks, short-cut text on the right, separators as lines, checked items with a mark,
// disabled items greyed). Its input is the shared menu protocol (menu_tracker.h): a press
// outside closes it, releasing the button over an enabled item closes it and runs the item's
// Click; Up and Down move the highlight over the usable rows, Return chooses the highlighted
// row, an accelerator chooses its row, Escape closes. Items with sub-items are shown but open
// nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/classlib/menu_tracker.h"
#include "platform/classlib/menus.h"
#include "platform/user/types.h"

namespace classlib {

class TMenuWindowPresenter : public TPopupMenuPresenter, private TMenuTracker {
 public:
  TMenuWindowPresenter();
  ~TMenuWindowPresenter() override;
  TMenuWindowPresenter(const TMenuWindowPresenter&) = delete;
  TMenuWindowPresenter& operator=(const TMenuWindowPresenter&) = delete;

  void Present(TPopupMenu& menu, int x, int y) override;

  // The menu window while a menu is open (a null handle otherwise).
  user::HWND Window() const { return window_; }
  bool Showing() const { return static_cast<bool>(window_); }
  // The rows shown (visible items of the menu), and the row under the pointer (-1: none).
  const std::vector<TMenuItem*>& Rows() const { return rows_; }
  int HotRow() const { return hot_; }
  // The screen rectangle of a row.
  gdi::Rect RowRect(int row) const;
  void CloseMenu();

  static constexpr int kItemHeight = 20;
  static constexpr int kSeparatorHeight = 8;

 private:
  class Watcher;
  std::vector<user::HWND> LevelWindows() const override;
  void PointerMoved(user::HWND level, gdi::Point client) override;
  void ButtonReleased(user::HWND level, gdi::Point client, user::MouseButton button) override;
  void Cancel() override { CloseMenu(); }
  void KeyPressed(user::UINT virtualKey) override;
  void SetHot(int row);
  user::LRESULT MenuProc(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam);
  int RowAt(gdi::Point client) const;
  void Paint();
  void Choose(int row);

  std::unique_ptr<Watcher> watcher_;
  TPopupMenu* menu_ = nullptr;
  user::HWND window_;
  std::vector<TMenuItem*> rows_;
  std::vector<int> rowTops_;
  int hot_ = -1;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace classlib
