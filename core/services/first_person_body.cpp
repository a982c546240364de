#include "core/services/first_person_body.h"

#include <cmath>

#include "core/math/vec.h"
#include "core/physics/character_body.h"
#include "core/render/camera.h"
#include "core/scene/engine.h"
#include "core/services/first_person_weapon.h"

namespace hg {
namespace {

// Keeps a grounded body pressed onto the floor so that it follows slopes and steps down.
constexpr float kGroundStickSpeed = 2;

}  // namespace

float FirstPersonBody::ClampPoints(float value, float previous) {
  if (std::isnan(value)) return previous;
  return Clamp(value, kMinPoints, kMaxPoints);
}

void FirstPersonBody::OnCreate() {
  CharacterBody* body = sceneObject().Find<CharacterBody>();
  // The body walks on a capsule; a scene that forgot one still gets a working player.
  if (body == nullptr) body = sceneObject().Add<CharacterBody>();
  body_ = body;
}

void FirstPersonBody::OnFirstFrame() {
  yaw_ = transform().localEuler().y;
  if (cameraObject) return;
  Transform* chosen = nullptr;
  for (Transform* child : transform().children()) {
    if (const Camera* cam = child->sceneObject().Find<Camera>(); cam != nullptr && cam->main) {
      chosen = child;
      break;
    }
  }
  if (chosen == nullptr && transform().childCount() > 0) chosen = transform().GetChild(0);
  if (chosen != nullptr) cameraObject = &chosen->sceneObject();
}

void FirstPersonBody::OnFrame() {
  const float dt = engine().time().frameInterval;
  UpdateNeeds(dt);
  CheckDeath();
  // Paused (time scale 0) or dead: the pointer and the stick belong to the menus.
  if (dead_ || dt <= 0) return;
  Look();
  Walk(dt);
}

void FirstPersonBody::UpdateNeeds(float dt) {
  set_hungerPoints(hunger_points_ + hungerRate * dt);
  set_thirstPoints(thirst_points_ + thirstRate * dt);
  const bool starving = hunger_points_ >= kMaxPoints || thirst_points_ >= kMaxPoints;
  if (starving) ApplyDamage(starveDamageRate * dt);
}

void FirstPersonBody::ApplyDamage(float amount) {
  if (invulnerable || !(amount > 0)) return;
  set_hitPoints(hit_points_ - amount);
  CheckDeath();
}

void FirstPersonBody::CheckDeath() {
  if (dead_ || invulnerable || hit_points_ >= kDeathBelow) return;
  dead_ = true;  // before the hook: a hook that damages again must not fire it twice
  if (onDeath) onDeath();
}

void FirstPersonBody::Revive() {
  hit_points_ = kMaxPoints;
  hunger_points_ = 0;
  thirst_points_ = 0;
  vertical_speed_ = 0;
  dead_ = false;
}

bool FirstPersonBody::HasAnyWeapon() const {
  for (const Ref<FirstPersonWeapon>& w : weapons) {
    if (w && w->haveWeapon) return true;
  }
  return false;
}

void FirstPersonBody::Look() {
  if (!canLook) return;
  const Input& input = engine().input();
  const float yaw = input.Axis("Mouse X") * lookSensitivity;
  const float pitch = input.Axis("Mouse Y") * lookSensitivity;
  // The yaw wraps (precise after hours of turning one way), the pitch is clamped, and a turn
  // that is not a finite number is dropped, so the angles stay numbers whatever the input.
  if (std::isfinite(yaw)) yaw_ = std::fmod(yaw_ + yaw, 360.0f);
  if (std::isfinite(pitch)) pitch_ = Clamp(pitch_ + pitch, -maxPitch, maxPitch);
  transform().set_localRotation(Quat::AngleAxis(yaw_, Vec3::up()));
  // A negative turn about x tilts the view up, so a positive "Mouse Y" looks up.
  if (SceneObject* camera = cameraObject.get()) {
    camera->transform().set_localRotation(Quat::AngleAxis(-pitch_, Vec3::right()));
  }
}

void FirstPersonBody::Walk(float dt) {
  CharacterBody* body = body_.get();
  if (body == nullptr) return;
  const Input& input = engine().input();
  Vec3 stick{0, 0, 0};
  if (canMove) stick = {input.Axis("Horizontal"), 0, input.Axis("Vertical")};
  if (Length(stick) > 1) stick = Normalized(stick);  // diagonals are no faster
  const Vec3 planar = Quat::AngleAxis(yaw_, Vec3::up()) * stick * walkSpeed;

  if (body->isGrounded()) {
    if (vertical_speed_ < 0) vertical_speed_ = -kGroundStickSpeed;
    if (canMove && input.ButtonPressed("Jump")) vertical_speed_ = jumpSpeed;
  }
  vertical_speed_ -= gravity * dt;
  const uint8_t flags = body->Move((planar + Vec3::up() * vertical_speed_) * dt);
  if ((flags & kCollidedAbove) != 0 && vertical_speed_ > 0) vertical_speed_ = 0;
}

}  // namespace hg
