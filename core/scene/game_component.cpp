/*
 * Passes a component's requests on to the engine that runs its object. Routines go to the
 * scheduler and delayed calls to their own queue, each tied to this component. Both are reached
 * through object_, so they need an attached component.
 */
#include "core/scene/game_component.h"

#include <string>

#include "core/log/log.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace hg {

GameComponent::~GameComponent() = default;

void GameComponent::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Attach sets object_ there is no engine to tell, so switching the flag then just stores
  // it.
  if (object_ != nullptr) engine().EnabledChanged(*this);
}

RoutineId GameComponent::StartRoutine(Routine routine) {
  return engine().routines().Begin(*this, std::move(routine));
}

void GameComponent::StopRoutine(RoutineId id) {
  engine().routines().Stop(id);
}

void GameComponent::StopRoutines() {
  engine().routines().StopAll(*this);
}

void GameComponent::CallLater(std::string_view operation, float seconds) {
  const OpInfo* op = kind_ == nullptr ? nullptr : kind_->FindOp(operation, ArgType::None);
  if (op == nullptr) {
    Log::Error("CallLater: no operation '" + std::string(operation) + "' on " +
               (kind_ == nullptr ? std::string("an unregistered component") : kind_->name));
    return;
  }
  Engine& e = engine();
  // Zero and negative delays fall due at the current scaled time: at scaledNow 12, 3 seconds gives
  // 15 and -3 gives 12.
  e.delayedCalls().Add(*this, *op, e.time().scaledNow + (seconds > 0 ? seconds : 0));
}

void GameComponent::CancelCalls() {
  engine().delayedCalls().Cancel(*this);
}

void GameComponent::CancelCalls(std::string_view operation) {
  engine().delayedCalls().Cancel(*this, operation);
}

bool GameComponent::IsCallPending(std::string_view operation) const {
  return engine().delayedCalls().Pending(*this, operation);
}

}  // namespace hg
