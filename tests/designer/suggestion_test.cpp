// For every registered kind that scene data can place, a misspelt kind name, field or operation
// is answered by the check with the name that was meant among its suggestions.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/register_all_kinds.h"
#include "core/content/scene_loader.h"
#include "core/reflect/type_registry.h"

namespace hg {
namespace {

using json = nlohmann::json;

// One slip of the keyboard: two neighbours in the middle swapped, or a letter added where the
// name has no two different neighbours.
std::string Misspelt(const std::string& name) {
  std::string s = name;
  // The search runs from the middle to the end and swaps the first unequal pair, so "locked"
  // becomes "locekd". Swapping two equal letters would give the name back unchanged. With no
  // unequal pair left, a "q" goes into the middle: "aa" becomes "aqa".
  for (size_t k = s.size() / 2; k + 1 < s.size(); ++k) {
    if (s[k] != s[k + 1]) {
      std::swap(s[k], s[k + 1]);
      return s;
    }
  }
  return s.substr(0, s.size() / 2) + "q" + s.substr(s.size() / 2);
}

struct Probe {
  std::string wanted;
  std::string message_start;  // "unknown field 'x' of Kind"
};

// A match needs the fault's text to begin with the probe's start, which rfind at position 0
// checks, and the wanted name to stand in quotes after the hint's opening words. A quoted name
// earlier in the message does not count.
bool Suggests(const std::vector<ContentFault>& faults, const Probe& p) {
  return std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
    const size_t mean = f.message.find(" (did you mean ");
    return f.message.rfind(p.message_start, 0) == 0 && mean != std::string::npos &&
           f.message.find("'" + p.wanted + "'", mean) != std::string::npos;
  });
}

TEST(CheckSuggestions, EveryKindFieldAndOperationIsSuggestedWhenMisspelt) {
  RegisterAllKinds();
  const TypeRegistry& registry = TypeRegistry::Global();
  const std::vector<std::string> kind_names = registry.KindNames();
  json objects = json::array();
  std::vector<Probe> probes;
  int id = 1;
  for (const ComponentKind* kind : registry.Kinds()) {
    // A kind without a create function gets no objects and no probes.
    if (!kind->create) continue;
    // Taken before id is counted up, so the first target is "Target_1" with id 1. The wiring calls
    // below find the object by this name.
    const std::string target = "Target_" + std::to_string(id);
    json component = {{"kind", kind->name}};
    const std::vector<std::string> fields = kind->FieldNames();
    for (const std::string& f : fields) {
      const std::string typo = Misspelt(f);
      // A slip that lands on another real field would not be reported as unknown, so no probe is
      // made for it.
      if (std::find(fields.begin(), fields.end(), typo) != fields.end() || typo == "enabled")
        continue;
      component[typo] = nullptr;
      probes.push_back({f, "unknown field '" + typo + "' of " + kind->name});
    }
    objects.push_back({{"id", id++}, {"name", target}, {"components", {component}}});

    // Operations are probed through calls: a second object's DebugInput lists the misspelt ones
    // under OnPressed, aimed at the target object above.
    json calls = json::array();
    const std::vector<std::string> ops = kind->OpNames();
    for (const std::string& op : ops) {
      const std::string typo = Misspelt(op);
      if (std::find(ops.begin(), ops.end(), typo) != ops.end()) continue;
      calls.push_back({{"target", target}, {"component", kind->name}, {"call", typo}});
      probes.push_back({op, "unknown operation '" + typo + "' of " + kind->name});
    }
    // The id is counted up before the name is built, so the object with id 2 is named "Wiring_3".
    objects.push_back({{"id", id++},
                       {"name", "Wiring_" + std::to_string(id)},
                       {"components", {{{"kind", "DebugInput"}, {"OnPressed", calls}}}}});

    const std::string typo = Misspelt(kind->name);
    if (std::find(kind_names.begin(), kind_names.end(), typo) == kind_names.end()) {
      objects.push_back({{"id", id++},
                         {"name", "Typo_" + std::to_string(id)},
                         {"components", {{{"kind", typo}}}}});
      probes.push_back({kind->name, "unknown component kind '" + typo + "'"});
    }
  }
  // With few or no kinds registered the loop at the end would have nothing to miss and would pass.
  ASSERT_GT(probes.size(), 500u) << "the table looks empty";
  const json scene = {{"name", "Probe"}, {"objects", objects}};
  std::vector<ContentFault> faults;
  // One check of the whole scene must report the faults for all probes together, so it may not
  // stop at the first.
  EXPECT_FALSE(ValidateScene(nullptr, scene, "Probe", faults));
  int missed = 0;
  for (const Probe& p : probes) {
    if (Suggests(faults, p)) continue;
    // The first 20 misses are reported singly; later ones only add to the total checked below.
    if (++missed <= 20)
      ADD_FAILURE() << p.message_start << " does not suggest '" << p.wanted << "'";
  }
  EXPECT_EQ(missed, 0) << "of " << probes.size() << " misspellings";
}

TEST(CheckSuggestions, FarNamesAreNotSuggested) {
  EXPECT_EQ(ClosestNames("speed", {"speed_limit", "color", "spead"}),
            (std::vector<std::string>{"spead"}));
  // Letter case costs half a slip; the closest come first.
  EXPECT_EQ(ClosestNames("OnUnlock", {"OnUnlocked", "OnLockk", "onunlock"}),
            (std::vector<std::string>{"onunlock", "OnUnlocked"}));
  // Without a near name the result is empty, so a message built with it carries no hint.
  EXPECT_EQ(DidYouMean("zzz", {"locked", "door_state"}), "");
  EXPECT_EQ(DidYouMean("lokced", {"locked", "door_state"}), " (did you mean 'locked'?)");
  // Equally near names are all offered, joined by "or".
  EXPECT_EQ(DidYouMean("a", {"b", "c"}), " (did you mean 'b' or 'c'?)");
}

}  // namespace
}  // namespace hg
