#pragma once
// The registration lists engine services keep of their components: each component at most once,
// in the order it registered.

#include <algorithm>
#include <vector>

namespace hg {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace hg
