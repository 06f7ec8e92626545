/*
 * Implements a shared command whose properties notify every linked client when they change. Each
 * setter does nothing on an equal value and otherwise stores it and calls Changed, which runs each
 * client's callback. Clients register under a key with AddClient and must unregister with
 * RemoveClient before they go. Execute and Update only forward to the OnExecute and OnUpdate
 * handlers and report whether one was set.
 */
#include "platform/classlib/action.h"

#include <algorithm>

#include "platform/classlib/class_builder.h"

namespace classlib {

const ClassInfo& TAction::ClassType() {
  // Built once on first call; registers each published property by name with its getter and
  // setter, the two events, and marks the class creatable.
  static const ClassInfo info = ClassBuilder<TAction>("TAction", TComponent::ClassType())
                                    .String("Caption", &TAction::Caption, &TAction::SetCaption)
                                    .Boolean("Checked", &TAction::Checked, &TAction::SetChecked)
                                    .Boolean("Enabled", &TAction::Enabled, &TAction::SetEnabled)
                                    .String("Hint", &TAction::Hint, &TAction::SetHint)
                                    .Integer("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex)
                                    .Integer("ShortCut", &TAction::ShortCut, &TAction::SetShortCut)
                                    .Boolean("Visible", &TAction::Visible, &TAction::SetVisible)
                                    .Event("OnExecute", &TAction::OnExecute)
                                    .Event("OnUpdate", &TAction::OnUpdate)
                                    .Creatable()
                                    .Build();
  return info;
}

void TAction::Changed() {
  // A client may unlink itself while being told; walk a copy.
  auto clients = clients_;
  // Iterating the copy means a callback that removes itself or another client does not invalidate
  // the loop; a client removed mid-walk is still called this once.
  for (auto& [client, changed] : clients) changed();
}

void TAction::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TAction::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void TAction::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
}

void TAction::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void TAction::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Changed();
}

void TAction::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Changed();
}

void TAction::SetShortCut(TShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  Changed();
}

bool TAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TAction::AddClient(const void* client, std::function<void()> changed) {
  // Removing first keeps each client at most once: adding it again replaces its callback and moves
  // it to the end.
  RemoveClient(client);
  clients_.emplace_back(client, std::move(changed));
}

void TAction::RemoveClient(const void* client) {
  std::erase_if(clients_, [client](const auto& entry) { return entry.first == client; });
}

}  // namespace classlib
