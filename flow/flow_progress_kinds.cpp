#include "flow/flow_kinds.h"

namespace hg {

void RegisterFlowProgressKinds(TypeRegistry& /*registry*/) {}

}  // namespace hg
