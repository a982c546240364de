#include "flow/flow_kinds.h"

namespace hg {

void RegisterFlowKinds(TypeRegistry& registry) {
  RegisterFlowRewardKinds(registry);
  RegisterFlowProgressKinds(registry);
  RegisterFlowPlayKinds(registry);
}

}  // namespace hg
