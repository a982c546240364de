#pragma once
// One prize of a reward screen: what it gives (a unit text such as "Coins") and how much.

#include <string>

namespace hg {

/// A plain record (registered as "RewardPrize"), listed in a screen's `prizes`.
struct RewardPrize {
  std::string unit;
  int amount = 0;
};

}  // namespace hg
