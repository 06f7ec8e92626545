// Texts kept one after another in large blocks, read back once in the order they were added:
// many short texts cost little more than their bytes, and each block is released as soon as
// every text in it has been read.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace app {

class PackedTexts {
 public:
  void Add(std::string_view text);
  bool Empty() const { return blocks_.empty(); }
  // The oldest text not yet taken (the queue must not be empty).
  std::string Take();

 private:
  std::deque<std::string> blocks_;  // each text: its length (4 bytes), then its bytes
  std::size_t readOffset_ = 0;      // in blocks_.front()
};

}  // namespace app
