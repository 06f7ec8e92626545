// The reference counting every COM object of the bridge shares: a class derives from
// ComObject<its interfaces...>, which answers AddRef and Release for all of them (the count
// starts at 1, for the one who made it) and deletes the object when the last reference goes.
#pragma once

#include <windows.h>

#include <atomic>

namespace msaa {

template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  // Virtual, so that Release deletes the whole object; after the interfaces' own slots in the
  // table, which clients never see.
  virtual ~ComObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace msaa
