#include "core/nav/nav_kinds.h"

#include "core/nav/nav_mesh_agent.h"
#include "core/reflect/type_registry.h"

namespace hg {

void RegisterNavKinds(TypeRegistry& r) {
  r.Component<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::set_isStopped)
      .Op("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace hg
