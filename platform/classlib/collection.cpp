/*
 * Keeps an ordered list of owned items made by a factory. Every structural change goes through
 * Changed, which calls Update, and so OnUpdate, only while no BeginUpdate is open. Items find
 * their own position by searching the owning collection's list.
 */
#include "platform/classlib/collection.h"

#include <algorithm>
#include <string>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/exceptions.h"

namespace classlib {

const ClassInfo& TCollectionItem::ClassType() {
  static const ClassInfo info = ClassBuilder<TCollectionItem>("TCollectionItem", TPersistent::ClassType()).Build();
  return info;
}

// Linear search by pointer; -1 when the item has no collection or is not in its list, as while the
// factory is still building it.
int TCollectionItem::Index() const {
  if (collection_ == nullptr) return -1;
  for (int i = 0; i < collection_->Count(); ++i) {
    if (collection_->items_[std::size_t(i)].get() == this) return i;
  }
  return -1;
}

void TCollectionItem::Changed() {
  if (collection_ != nullptr) collection_->Changed(this);
}

const ClassInfo& TCollection::ClassType() {
  static const ClassInfo info = ClassBuilder<TCollection>("TCollection", TPersistent::ClassType()).Build();
  return info;
}

TCollection::TCollection(const ClassInfo& itemClass, ItemFactory factory, TPersistent* owner)
    : itemClass_(itemClass), factory_(std::move(factory)), owner_(owner) {}

TCollection::~TCollection() {
  ++updateCount_;  // no change notices while going away
  items_.clear();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[std::size_t(index)].get();
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int index) {
  // Valid positions are 0..Count; inserting at Count appends, which is how Add works.
  if (index < 0 || index > Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  std::unique_ptr<TCollectionItem> item = factory_(this);
  TCollectionItem* raw = item.get();
  items_.insert(items_.begin() + index, std::move(item));
  Changed(nullptr);
  return raw;
}

void TCollection::Delete(int index) {
  Items(index);  // range check
  // The item leaves the vector before it is destroyed, so anything it reaches while going away
  // sees the list without it.
  std::unique_ptr<TCollectionItem> removed = std::move(items_[std::size_t(index)]);
  items_.erase(items_.begin() + index);
  removed.reset();
  Changed(nullptr);
}

void TCollection::Clear() {
  if (items_.empty()) return;
  // Gives one Update(nullptr) from EndUpdate instead of one per removed item.
  BeginUpdate();
  while (!items_.empty()) items_.pop_back();
  EndUpdate();
}

void TCollection::Move(int from, int to) {
  Items(from);
  Items(to);
  std::unique_ptr<TCollectionItem> item = std::move(items_[std::size_t(from)]);
  items_.erase(items_.begin() + from);
  // Both indices must name existing items. Example: Move(0, 2) on [A, B, C] erases A to get [B,
  // C], then inserts at 2 to get [B, C, A].
  items_.insert(items_.begin() + to, std::move(item));
  Changed(nullptr);
}

void TCollection::EndUpdate() {
  // Only the outermost EndUpdate notifies; an EndUpdate without a matching BeginUpdate does
  // nothing.
  if (updateCount_ > 0 && --updateCount_ == 0) Changed(nullptr);
}

void TCollection::Assign(const TPersistent& source) {
  auto* other = dynamic_cast<const TCollection*>(&source);
  // The item classes must be the very same ClassInfo object; any other source goes to the base
  // Assign.
  if (other == nullptr || &other->itemClass_ != &itemClass_) {
    TPersistent::Assign(source);
    return;
  }
  if (other == this) return;
  BeginUpdate();
  items_.clear();
  for (int i = 0; i < other->Count(); ++i) Add()->Assign(*other->Items(i));
  EndUpdate();
}

void TCollection::Changed(TCollectionItem* item) {
  if (updateCount_ == 0) Update(item);
}

void TCollection::Update(TCollectionItem* item) {
  if (OnUpdate) OnUpdate(item);
}

}  // namespace classlib
