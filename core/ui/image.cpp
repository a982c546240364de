#include "core/ui/image.h"

#include <cmath>

namespace hg {

void Image::set_fillAmount(float amount) {
  // Bars compute their fill from game values (health / total); a 0/0 must not poison them.
  fill_amount_ = std::isnan(amount) ? 0 : Saturate(amount);
}

}  // namespace hg
