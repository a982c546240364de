/*
 * Publishes NavAgent to the type registry by name: tuning values as plain member fields, isStopped
 * through its getter and setter so the private flag stays private, and ResetPath as an operation.
 * Destination, velocity and path state are not registered here.
 */
#include "core/nav/nav_kinds.h"

#include "core/nav/nav_agent.h"
#include "core/reflect/type_registry.h"

namespace hg {

void RegisterNavKinds(TypeRegistry& r) {
  r.Component<NavAgent>("NavAgent")
      .Doc("A walker that follows navmesh paths.")
      .Field("speed", &NavAgent::speed)
      .Field("angularSpeed", &NavAgent::angularSpeed)
      .Field("acceleration", &NavAgent::acceleration)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("autoBraking", &NavAgent::autoBraking)
      .Field("radius", &NavAgent::radius)
      .Field("height", &NavAgent::height)
      .Field("updateRotation", &NavAgent::updateRotation)
      .Property("isStopped", &NavAgent::isStopped, &NavAgent::set_isStopped)
      .Op("ResetPath", &NavAgent::ResetPath);
}

}  // namespace hg
