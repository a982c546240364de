#pragma once
// Buttons that spend the loot balances ("Gold", "Gem") on a service the scene wiring provides.

#include <cstdint>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

/// A balance that reaches the price pays it (exactly the price leaves 0) and fires the success
/// event; a smaller one stores nothing and fires the fail event. A price of 0 or less costs
/// nothing and succeeds (it never raises the balance).
class EnterPurchase : public GameComponent {
 public:
  int32_t priceGold = 0;
  int32_t priceGem = 0;
  SceneEvent PurchaseSuccess_Coin;
  SceneEvent PurchaseFail_Coin;
  SceneEvent PurchaseSuccess_Gem;
  SceneEvent PurchaseFail_Gem;

  /// Pays `priceGold` from "Gold".
  void OnBuyServiceforCoin();
  /// Pays `priceGem` from "Gem".
  void OnBuyServiceforGem();
};

}  // namespace hg
