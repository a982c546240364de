/*
 * Tries to pay from one balance and fires the matching event; the balance is already lowered when
 * success listeners run.
 */
#include "flow/enter_purchase.h"

#include "flow/balances.h"

namespace hg {

void EnterPurchase::OnBuyServiceforCoin() {
  if (SpendFromBalance(kGoldKey, priceGold)) {
    PurchaseSuccess_Coin.Fire();
  } else {
    PurchaseFail_Coin.Fire();
  }
}

void EnterPurchase::OnBuyServiceforGem() {
  if (SpendFromBalance(kGemKey, priceGem)) {
    PurchaseSuccess_Gem.Fire();
  } else {
    PurchaseFail_Gem.Fire();
  }
}

}  // namespace hg
