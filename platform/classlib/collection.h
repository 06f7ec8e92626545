// TCollection: an owned, ordered list of items of one class (a list view's columns, a status
// bar's panels). Items are persistent objects with published properties, so stored layouts
// fill a collection item by item: Columns = < item Caption = "..." Width = 102 end >.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/classlib/persistent.h"

namespace classlib {

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  explicit TCollectionItem(TCollection* collection) : collection_(collection) {}

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TCollection* Collection() const { return collection_; }
  int Index() const;

 protected:
  // Tells the collection that this item changed (Update(this)).
  void Changed();

 private:
  friend class TCollection;
  TCollection* collection_;
};

class TCollection : public TPersistent {
 public:
  using ItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection*)>;

  TCollection(const ClassInfo& itemClass, ItemFactory factory, TPersistent* owner = nullptr);
  ~TCollection() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  const ClassInfo& ItemClass() const { return itemClass_; }
  TPersistent* Owner() const { return owner_; }

  int Count() const { return int(items_.size()); }
  TCollectionItem* Items(int index) const;  // EListError when out of range
  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  void Move(int from, int to);

  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

  // Copies items from another collection of the same item class (item by item, by Assign).
  void Assign(const TPersistent& source) override;

  // Called after a change: item is the changed item, or nullptr when the list itself changed.
  // Not called while an update is in progress; EndUpdate calls Update(nullptr).
  std::function<void(TCollectionItem* item)> OnUpdate;

 protected:
  virtual void Update(TCollectionItem* item);
  void Changed(TCollectionItem* item);

 private:
  friend class TCollectionItem;
  const ClassInfo& itemClass_;
  ItemFactory factory_;
  TPersistent* owner_;
  std::vector<std::unique_ptr<TCollectionItem>> items_;
  int updateCount_ = 0;
};

// A collection of items of class T, where T is constructible from TCollection*.
template <class T>
class TOwnedCollection : public TCollection {
 public:
  explicit TOwnedCollection(TPersistent* owner = nullptr)
      : TCollection(T::ClassType(), [](TCollection* c) { return std::make_unique<T>(c); }, owner) {}
  T* Items(int index) const { return static_cast<T*>(TCollection::Items(index)); }
  T* Add() { return static_cast<T*>(TCollection::Add()); }
  T* Insert(int index) { return static_cast<T*>(TCollection::Insert(index)); }
};

}  // namespace classlib
