// An ordered collection of object references, counted from 1, as the run
// time offers it. Objects live while a reference to them is held.
#pragma once

#include <cassert>
#include <deque>
#include <memory>

#include "platform/Types.h"

namespace platform {

template <class T>
class Collection {
 public:
  void Add(std::shared_ptr<T> item) { items_.push_back(std::move(item)); }
  const std::shared_ptr<T>& Item(Long position) const {
    assert(position >= 1 && position <= Count());
    return items_[static_cast<std::size_t>(position - 1)];
  }
  void Remove(Long position) {
    assert(position >= 1 && position <= Count());
    items_.erase(items_.begin() + (position - 1));
  }
  Long Count() const { return static_cast<Long>(items_.size()); }

 private:
  std::deque<std::shared_ptr<T>> items_;
};

}  // namespace platform
