#include "flow/flow_kinds.h"

namespace hg {

void RegisterFlowPlayKinds(TypeRegistry& /*registry*/) {}

}  // namespace hg
