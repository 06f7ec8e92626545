// TAction: a command that menu items (and later controls) can share. An item linked to an
// action shows the action's caption, enabled, checked, visible, hint, image and short-cut, and
// clicking the item executes the action. Update lets the action refresh itself (OnUpdate)
// before a menu shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/component.h"

namespace classlib {

using TShortCut = std::uint16_t;

class TAction : public TComponent {
 public:
  explicit TAction(TComponent* owner) : TComponent(owner) {}

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);

  // Runs OnExecute; false when there is none.
  virtual bool Execute();
  // Runs OnUpdate; false when there is none.
  virtual bool Update();

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  // Clients (menu items) are told of every change; a client removes itself before it goes.
  void AddClient(const void* client, std::function<void()> changed);
  void RemoveClient(const void* client);

 private:
  void Changed();
  std::string caption_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  std::string hint_;
  int imageIndex_ = -1;
  TShortCut shortCut_ = 0;
  std::vector<std::pair<const void*, std::function<void()>>> clients_;
};

}  // namespace classlib
