#include "flow/flow_kinds.h"

namespace hg {

void RegisterFlowRewardKinds(TypeRegistry& /*registry*/) {}

}  // namespace hg
