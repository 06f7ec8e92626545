/*
 * Keeps a list view's rows and their sub-item texts in step with the list view window. TListItems
 * tracks two marks: numbered_, below which each item's cached index_ is right, and shown_, below
 * which rows are present in the window. Inserts and deletes lower numbered_, and Index renumbers
 * lazily. During an update, rows from the change on are unshown and their selection and focus
 * copied into savedState_, until EndUpdate reinserts them. State reads and writes go to the window
 * for shown rows and to savedState_ for the rest.
 */
#include <algorithm>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/list_view.h"
#include "platform/controls/control_messages.h"

namespace classlib {

using namespace user;
namespace cc = controls;

// ---- TListSubItems / TListItem ----

void TListSubItems::Changed(int first, int end) {
  // The item is told first, so the list view hears of the cell changes before the base list
  // handles its own.
  item_->SubItemsChanged(first, end);
  TStringList::Changed(first, end);
}

TListItem::TListItem(TListItems* owner) : owner_(owner), subItems_(this) {}

TListView* TListItem::ListView() const { return owner_->Owner(); }

int TListItem::Index() const {
  // index_ is trusted only below numbered_. At or above it, every row from numbered_ on is
  // renumbered first.
  if (index_ >= owner_->numbered_) owner_->Renumber();
  return index_;
}

int TListItem::ShownIndex() const {
  if (!ListView()->WindowHandle()) return -1;
  // A row that moved since the rows were last numbered stands at or after numbered_: when the
  // window shows no row there, it does not show this one either (no need to number them).
  if (index_ >= owner_->numbered_ && owner_->shown_ <= owner_->numbered_) return -1;
  const int index = Index();
  return owner_->Shows(index) ? index : -1;
}

void TListItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  // The row is re-sent only when the window shows it, and the window then asks for the text again.
  if (const int index = ShownIndex(); index >= 0) ListView()->SendCaption(index);
  // Column 0 is the caption cell.
  ListView()->CellTextChanged(*this, 0);
}

void TListItem::SetImageIndex(int index) {
  imageIndex_ = index;
  if (const int shown = ShownIndex(); shown >= 0) ListView()->SendCaption(shown);
}

void TListItem::SubItemsChanged(int first, int end) {
  // Sub-item k is cell k + 1.
  for (int sub = first; sub < end; ++sub) ListView()->CellTextChanged(*this, sub + 1);
  const int index = ShownIndex();
  if (index < 0) return;
  for (int sub = first; sub < end; ++sub) ListView()->SendSubItem(index, sub);
}

unsigned TListItem::State() const {
  const int index = ShownIndex();
  return index >= 0 ? ListView()->RowState(index) : savedState_;
}

void TListItem::SetState(unsigned state, unsigned mask) {
  if (const int index = ShownIndex(); index >= 0) {
    ListView()->SetRowState(index, state, mask);
    return;
  }
  // An unshown row keeps the same rules itself: selecting it in single-select mode clears every
  // selection first, and focusing it takes focus from the item that holds it.
  if ((state & mask & cc::LVIS_SELECTED) && !ListView()->MultiSelect()) ListView()->SetSelected(nullptr);
  if (state & mask & cc::LVIS_FOCUSED) {
    if (TListItem* focused = ListView()->ItemFocused(); focused != nullptr && focused != this) {
      focused->SetState(0, cc::LVIS_FOCUSED);
    }
  }
  // Only the bits in mask change. For example, SetSelected(false) clears LVIS_SELECTED and leaves
  // LVIS_FOCUSED as it was.
  savedState_ = (savedState_ & ~mask) | (state & mask);
}

bool TListItem::Selected() const { return (State() & cc::LVIS_SELECTED) != 0; }

void TListItem::SetSelected(bool selected) { SetState(selected ? cc::LVIS_SELECTED : 0, cc::LVIS_SELECTED); }

bool TListItem::Focused() const { return (State() & cc::LVIS_FOCUSED) != 0; }

void TListItem::SetFocused(bool focused) { SetState(focused ? cc::LVIS_FOCUSED : 0, cc::LVIS_FOCUSED); }

void TListItem::MakeVisible() {
  if (const int index = ShownIndex(); index >= 0) ListView()->Send(cc::LVM_ENSUREVISIBLE, WPARAM(index), 0);
}

// ---- TListItems ----

TListItem* TListItems::Item(int index) const {
  // Throws EListError for an index outside 0..Count()-1.
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return items_[std::size_t(index)].get();
}

int TListItems::IndexOf(const TListItem* item) const {
  // Items of another list answer -1.
  if (item == nullptr || item->owner_ != this) return -1;
  const int index = item->Index();
  return index < Count() && items_[std::size_t(index)].get() == item ? index : -1;
}

void TListItems::Renumber() const {
  // Only rows from numbered_ on are touched, so repeated calls after one change cost nothing.
  for (int i = numbered_; i < Count(); ++i) items_[std::size_t(i)]->index_ = i;
  numbered_ = Count();
}

bool TListItems::Shows(int index) const { return index < shown_ && owner_->WindowHandle(); }

void TListItems::Unshow(int index) {
  if (!owner_->WindowHandle()) return;
  // Before rows from index on stop counting as shown, their selection and focus are read back into
  // savedState_. shown_ then falls to index, so they answer from savedState_ until EndUpdate
  // reinserts them.
  for (int i = index; i < shown_; ++i) items_[std::size_t(i)]->savedState_ = owner_->RowState(i);
  shown_ = std::min(shown_, index);
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
  // Out-of-range positions are pinned: -5 becomes 0, and Count()+3 becomes Count().
  index = std::clamp(index, 0, Count());
  if (updateCount_ > 0) Unshow(index);
  items_.insert(items_.begin() + index, std::make_unique<TListItem>(this));
  RaiseAccessibleChange(AccEvent::ChildrenChanged, *owner_, 0, true);
  TListItem* item = items_[std::size_t(index)].get();
  item->index_ = index;
  // Appended to a numbered list, the list stays numbered; otherwise the rows from here on move.
  numbered_ = numbered_ == index && index == Count() - 1 ? Count() : std::min(numbered_, index);
  // Outside an update the row goes into the window at once, and shown_ covers every row.
  if (updateCount_ == 0 && owner_->WindowHandle()) {
    shown_ = Count();
    owner_->InsertRow(index);
  }
  return item;
}

void TListItems::Delete(int index) {
  // Item throws for a bad index before anything changes.
  Item(index);  // range check
  if (updateCount_ > 0) Unshow(index);
  items_.erase(items_.begin() + index);
  RaiseAccessibleChange(AccEvent::ChildrenChanged, *owner_, 0, true);
  numbered_ = std::min(numbered_, index);
  if (updateCount_ == 0 && owner_->WindowHandle()) {
    shown_ = Count();
    owner_->Send(cc::LVM_DELETEITEM, WPARAM(index));
  }
}

void TListItems::Clear() {
  items_.clear();
  RaiseAccessibleChange(AccEvent::ChildrenChanged, *owner_, 0, true);
  // With no items, both marks restart at 0.
  numbered_ = shown_ = 0;
  if (owner_->WindowHandle()) owner_->Send(cc::LVM_DELETEALLITEMS);
}

void TListItems::EndUpdate() {
  // An EndUpdate without a matching begin is ignored. With nested updates, only the outermost end
  // reinserts the rows from shown_ on.
  if (updateCount_ == 0 || --updateCount_ > 0) return;
  if (owner_->WindowHandle()) owner_->ShowRowsFrom(shown_);
}

}  // namespace classlib
