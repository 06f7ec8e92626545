#include "platform/classlib/list_view.h"

#include <algorithm>

#include "platform/classlib/exceptions.h"
#include "platform/controls/control_messages.h"

namespace classlib {

using namespace user;
namespace cc = controls;

TListItem::TListItem(TListItems* owner) : owner_(owner) {
  subItems_.OnChange = [this](TObject*) { PushTexts(); };
}

TListView* TListItem::ListView() const { return owner_->Owner(); }

int TListItem::Index() const { return owner_->IndexOf(this); }

void TListItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  PushTexts();
}

void TListItem::SetImageIndex(int index) {
  imageIndex_ = index;
  PushTexts();
}

void TListItem::PushTexts() {
  TListView* view = ListView();
  const int index = Index();
  if (view == nullptr || index < 0 || !view->WindowHandle() || owner_->updateCount_ > 0) return;
  view->UpdateRow(index);
}

bool TListItem::Selected() const {
  const int index = Index();
  TListView* view = ListView();
  if (view != nullptr && view->WindowHandle() && index >= 0) return (view->RowState(index) & cc::LVIS_SELECTED) != 0;
  return (savedState_ & cc::LVIS_SELECTED) != 0;
}

void TListItem::SetSelected(bool selected) {
  TListView* view = ListView();
  const int index = Index();
  if (view != nullptr && view->WindowHandle() && index >= 0) {
    view->SetRowState(index, selected ? cc::LVIS_SELECTED : 0, cc::LVIS_SELECTED);
    return;
  }
  if (selected && view != nullptr && !view->MultiSelect()) {
    for (auto& other : owner_->items_) other->savedState_ &= ~cc::LVIS_SELECTED;
  }
  savedState_ = selected ? (savedState_ | cc::LVIS_SELECTED) : (savedState_ & ~cc::LVIS_SELECTED);
}

bool TListItem::Focused() const {
  const int index = Index();
  TListView* view = ListView();
  if (view != nullptr && view->WindowHandle() && index >= 0) return (view->RowState(index) & cc::LVIS_FOCUSED) != 0;
  return (savedState_ & cc::LVIS_FOCUSED) != 0;
}

void TListItem::SetFocused(bool focused) {
  TListView* view = ListView();
  const int index = Index();
  if (view != nullptr && view->WindowHandle() && index >= 0) {
    view->SetRowState(index, focused ? cc::LVIS_FOCUSED : 0, cc::LVIS_FOCUSED);
    return;
  }
  savedState_ = focused ? (savedState_ | cc::LVIS_FOCUSED) : (savedState_ & ~cc::LVIS_FOCUSED);
}

void TListItem::MakeVisible() {
  TListView* view = ListView();
  if (view != nullptr && view->WindowHandle()) view->Send(cc::LVM_ENSUREVISIBLE, WPARAM(Index()), 0);
}

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return items_[std::size_t(index)].get();
}

int TListItems::IndexOf(const TListItem* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return int(i);
  }
  return -1;
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, std::make_unique<TListItem>(this));
  if (updateCount_ == 0 && owner_->WindowHandle()) owner_->InsertRow(index);
  return items_[std::size_t(index)].get();
}

void TListItems::Delete(int index) {
  Item(index);  // range check
  items_.erase(items_.begin() + index);
  if (updateCount_ == 0 && owner_->WindowHandle()) owner_->Send(cc::LVM_DELETEITEM, WPARAM(index));
}

void TListItems::Clear() {
  items_.clear();
  if (owner_->WindowHandle()) owner_->Send(cc::LVM_DELETEALLITEMS);
}

void TListItems::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0 && owner_->WindowHandle()) owner_->RebuildRows();
}

}  // namespace classlib
