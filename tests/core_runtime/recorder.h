#pragma once
// Test components that record their hooks into a shared list.

#include <string>
#include <vector>

#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace hg::test {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public GameComponent {
 public:
  std::string label = "r";
  void OnCreate() override { Calls().push_back(label + ".OnCreate"); }
  void OnEnabled() override { Calls().push_back(label + ".OnEnabled"); }
  void OnDisabled() override { Calls().push_back(label + ".OnDisabled"); }
  void OnFirstFrame() override { Calls().push_back(label + ".OnFirstFrame"); }
  void OnFrame() override { Calls().push_back(label + ".OnFrame"); }
  void OnLateFrame() override { Calls().push_back(label + ".OnLateFrame"); }
  void OnDestroyed() override { Calls().push_back(label + ".OnDestroyed"); }
  void Ping() { Calls().push_back(label + ".Ping"); }
  void PingInt(int v) { Calls().push_back(label + ".Ping(" + std::to_string(v) + ")"); }
  void Say(std::string s) { Calls().push_back(label + ".Say(" + s + ")"); }
  void SetFlag(bool b) { Calls().push_back(label + std::string(b ? ".Set(true)" : ".Set(false)")); }
};

/// A derived kind with its own per-frame step: it replaces the base's.
class DerivedRecorder : public Recorder {
 public:
  void OnFrame() override { Calls().push_back(label + ".DerivedFrame"); }
};

inline void RegisterTestKinds() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Component<Recorder>("Recorder")
      .Field("label", &Recorder::label)
      .Op("Ping", &Recorder::Ping)
      .Op("Ping", &Recorder::PingInt)
      .Op("Say", &Recorder::Say)
      .Op("SetFlag", &Recorder::SetFlag);
  r.Component<DerivedRecorder>("DerivedRecorder").Base<Recorder>();
}

/// Adds a recorder with its label set before its hooks run (as scene loading does).
template <class T = Recorder>
T* AddRecorder(SceneObject& o, std::string label) {
  Engine& e = o.engine();
  e.BeginBatch();
  T* r = o.Add<T>();
  r->label = std::move(label);
  e.EndBatch();
  return r;
}

}  // namespace hg::test
