#include "flow/flow_kinds.h"

namespace hg {

void RegisterFlowKinds(TypeRegistry& registry) {
  // Everything registered below belongs to this folder in the kind reference.
  const TypeRegistry::FolderScope folder(registry, "flow");
  RegisterFlowRewardKinds(registry);
  RegisterFlowProgressKinds(registry);
  RegisterFlowPlayKinds(registry);
}

}  // namespace hg
