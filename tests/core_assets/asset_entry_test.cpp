// Each asset kind's entries, good and bad: the values the built asset holds, or the exact faults.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/register_assets.h"
#include "core/anim/anim_state_machine.h"
#include "core/anim/animation_clip.h"
#include "core/audio/sound_clip.h"
#include "core/content/asset_factories.h"
#include "core/content/content_library.h"
#include "core/render/material.h"
#include "core/ui/font.h"
#include "core/ui/sprite.h"
#include "tests/core_assets/asset_fixture.h"

namespace hg::test {
namespace {

// One row of the table: the content files to write and what opening them must give. Sound rows
// carry a check and no faults; faulty rows carry the expected faults, no check, and the kind under
// which "bad" must not be found. BuildsOrFaults runs both sorts through the same steps.
struct EntryCase {
  // Becomes the test's name suffix, so it must be unique and made of letters, digits and
  // underscores.
  std::string label;
  /// assets/<stem>.json -> its entries. A faulty entry is named "bad".
  std::map<std::string, std::string> files;
  /// Exactly the faults of opening, in order; empty for sound data.
  std::vector<std::string> faults;
  /// Checks the built assets of sound data.
  std::function<void(const ContentLibrary&)> check;
  /// Kind of "bad", which must then not resolve.
  std::string bad_kind;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.label;
}

template <class T>
const T* Built(const ContentLibrary& lib, std::string_view name) {
  // Null covers both a missing asset and an object of another type, so callers assert on the
  // result before using it.
  return dynamic_cast<const T*>(lib.FindAsset(name, T::kKind));
}

// Makes a row that must open without faults. The entries are the text of one or more JSON objects
// separated by commas, without the enclosing array, and they land in assets/a.json.
EntryCase Good(std::string label, std::string entries,
               std::function<void(const ContentLibrary&)> check) {
  // Filled by position, in the order label, files, faults, check, bad_kind; a new field in
  // EntryCase has to keep these lists and the hand-written rows in step.
  return {std::move(label), {{"a", std::move(entries)}}, {}, std::move(check), {}};
}

// Makes a row with a single faulty entry named "bad". The fields are the JSON members that follow
// name and kind, and the faults are given without the file's name. Being the sole entry, it is
// always /assets/0 in the fault paths.
EntryCase Bad(std::string label, std::string kind, std::string fields,
              std::vector<std::string> faults) {
  // The raw string ends with the quote that opens the kind's value, and the last piece closes it.
  // With SoundClip and "length": -1 the result is {"name": "bad", "kind": "SoundClip", "length":
  // -1}.
  std::string entry = R"({"name": "bad", "kind": ")" + kind + "\"";
  // The comma is added just when members follow; a trailing one would make the file invalid JSON
  // and hide the fault under test.
  if (!fields.empty()) entry += ", " + fields;
  entry += "}";
  // Puts the file in front, so "/assets/0/length: must be >= 0, got -1" becomes "assets/a.json:
  // /assets/0/length: must be >= 0, got -1". Rows that span several files write the prefix
  // themselves.
  for (std::string& f : faults) f = "assets/a.json: " + f;
  // The kind can be moved away here because its text has already been copied into the entry above.
  // The null check marks the row as having no asset to look at.
  return {std::move(label), {{"a", entry}}, std::move(faults), nullptr, std::move(kind)};
}

// A minimal valid clip, used in the same file as its controller in one row and in a later file in
// another.
const char kClip[] = R"({"name": "Idle", "kind": "AnimationClip", "length": 1})";

// Builds the whole table. The rows are made before any SetUp has run, so nothing here may touch a
// library; the lambdas put that off until the test passes them one. Fault texts are compared
// whole, so rewording a message in a factory means changing its rows too.
std::vector<EntryCase> Cases() {
  return {
      // SoundClip
      Good("SoundClipWithFile",
           R"({"name": "door", "kind": "SoundClip", "length": 1.25, "file": "sounds/door.wav"})",
           [](const ContentLibrary& lib) {
             const SoundClip* c = Built<SoundClip>(lib, "door");
             // A fatal assertion returns from this lambda, which keeps the lines below from using
             // a null pointer.
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->name(), "door");
             EXPECT_FLOAT_EQ(c->length, 1.25f);
             // The row writes no such sound file and still expects no fault, so opening does not
             // demand that the file exists.
             EXPECT_EQ(c->file, "sounds/door.wav");  // as written: relative to content/assets/
           }),
      Good("SoundClipSilentZeroLength", R"({"name": "hush", "kind": "SoundClip", "length": 0})",
           [](const ContentLibrary& lib) {
             const SoundClip* c = Built<SoundClip>(lib, "hush");
             ASSERT_NE(c, nullptr);
             // Zero is the lowest length allowed; the row with -1 shows the other side of the
             // limit.
             EXPECT_EQ(c->length, 0);
             // Leaving out "file" is no fault and yields an empty path.
             EXPECT_EQ(c->file, "");
           }),
      Bad("SoundClipNoLength", "SoundClip", "",
          {"/assets/0/length: missing; expected seconds (a number >= 0)"}),
      Bad("SoundClipNegativeLength", "SoundClip", R"("length": -1)",
          {"/assets/0/length: must be >= 0, got -1"}),
      Bad("SoundClipLengthNotNumber", "SoundClip", R"("length": "long")",
          {"/assets/0/length: expected a number >= 0"}),
      Bad("SoundClipLengthBeyondFloat", "SoundClip", R"("length": 1e39)",
          {"/assets/0/length: number 1e39 is beyond the float range"}),
      Bad("SoundClipUnknownKey", "SoundClip", R"("length": 1, "volume": 0.5)",
          {"/assets/0/volume: unknown key 'volume' of SoundClip (known: length, file)"}),
      Bad("SoundClipFileNotString", "SoundClip", R"("length": 1, "file": 3)",
          {"/assets/0/file: expected a file path relative to content/assets/ "
           "(\"sounds/door.wav\")"}),
      Bad("SoundClipFileLeavesFolder", "SoundClip", R"("length": 1, "file": "../../secret.wav")",
          {"/assets/0/file: file path 'assets/../../secret.wav' must stay inside the content "
           "folder"}),
      Bad("SoundClipFileAbsolute", "SoundClip", R"("length": 1, "file": "/etc/passwd")",
          {"/assets/0/file: file path 'assets//etc/passwd' must stay inside the content folder"}),
      Bad("SoundClipFileBackslash", "SoundClip", R"("length": 1, "file": "sounds\\door.wav")",
          {"/assets/0/file: file path 'assets/sounds\\door.wav' must stay inside the content "
           "folder"}),
      Bad("SoundClipSeveralFaultsAtOnce", "SoundClip", R"("length": -2, "file": 1, "loop": true)",
          {"/assets/0/loop: unknown key 'loop' of SoundClip (known: length, file)",
           "/assets/0/length: must be >= 0, got -2",
           "/assets/0/file: expected a file path relative to content/assets/ "
           "(\"sounds/door.wav\")"}),

      // AnimationClip
      Good("AnimationClipTracks",
           R"({"name": "Door_Open", "kind": "AnimationClip", "length": 1.5, "loop": true,
               "tracks": [
                 {"position": [[0, 0, 0, 0], [1.5, 1, 2, 3]]},
                 {"path": "Hinge/Leaf", "euler": [[0, 0, 0, 0], [1, 0, 90, 0]]},
                 {"path": "Knob", "rotation": [[0.5, 0, 0, 0, 2]]}
               ]})",
           [](const ContentLibrary& lib) {
             const AnimationClip* c = Built<AnimationClip>(lib, "Door_Open");
             ASSERT_NE(c, nullptr);
             EXPECT_FLOAT_EQ(c->length, 1.5f);
             EXPECT_TRUE(c->loop);
             // The three tracks show the three ways to write keys: positions, Euler angles and
             // quaternions.
             ASSERT_EQ(c->tracks.size(), 3u);
             // The first track gives no path, which makes it the root's; the fault texts call it
             // the root track.
             EXPECT_EQ(c->tracks[0].path, "");
             ASSERT_EQ(c->tracks[0].position.size(), 2u);
             // A position key is [time, x, y, z], so [1.5, 1, 2, 3] is the point (1, 2, 3) at 1.5
             // s. That time equals the clip's length, which is still within the limit.
             EXPECT_FLOAT_EQ(c->tracks[0].position[1].time, 1.5f);
             EXPECT_EQ(c->tracks[0].position[1].value, Vec3(1, 2, 3));
             // A channel that the entry leaves out stays empty instead of getting a default key.
             EXPECT_TRUE(c->tracks[0].rotation.empty());
             EXPECT_EQ(c->tracks[1].path, "Hinge/Leaf");
             ASSERT_EQ(c->tracks[1].rotation.size(), 2u);
             // Euler keys are stored as quaternions. They are compared by the angle between them,
             // since a quaternion and its negative describe the same rotation.
             EXPECT_NEAR(Angle(c->tracks[1].rotation[1].value, Quat::Euler({0, 90, 0})), 0, 1e-3);
             // Quaternion keys are kept normalised.
             ASSERT_EQ(c->tracks[2].rotation.size(), 1u);
             // The key [0.5, 0, 0, 0, 2] is a time followed by x, y, z and w; scaling to unit
             // length turns w from 2 into 1. All zeros could not be scaled, which is why a row
             // below treats them as a fault.
             EXPECT_FLOAT_EQ(c->tracks[2].rotation[0].value.w, 1);
           }),
      Good("AnimationClipDefaults", R"({"name": "Still", "kind": "AnimationClip", "length": 0})",
           [](const ContentLibrary& lib) {
             const AnimationClip* c = Built<AnimationClip>(lib, "Still");
             ASSERT_NE(c, nullptr);
             // Neither "loop" nor "tracks" is given, so a clip may consist of a length alone, and
             // that length may be 0.
             EXPECT_FALSE(c->loop);
             EXPECT_TRUE(c->tracks.empty());
           }),
      Bad("AnimationClipNoLength", "AnimationClip", R"("loop": true)",
          {"/assets/0/length: missing; expected seconds (a number >= 0)"}),
      Bad("AnimationClipKeysOutOfOrder", "AnimationClip",
          R"("length": 2, "tracks": [{"position": [[1, 0, 0, 0], [0.5, 0, 0, 0]]}])",
          {"/assets/0: the root track: position key times must rise within 0..length"}),
      Bad("AnimationClipKeyPastLength", "AnimationClip",
          R"("length": 1, "tracks": [{"path": "Lid", "euler": [[2, 0, 0, 0]]}])",
          {"/assets/0: track 'Lid': rotation key times must rise within 0..length"}),
      Bad("AnimationClipKeyArity", "AnimationClip",
          R"("length": 1, "tracks": [{"position": [[0, 1, 2]]}])",
          {"/assets/0/tracks/0/position/0: expected an array of 4 numbers"}),
      Bad("AnimationClipKeyNotNumber", "AnimationClip",
          R"("length": 1, "tracks": [{"rotation": [[0, 0, "y", 0, 1]]}])",
          {"/assets/0/tracks/0/rotation/0/2: expected a number"}),
      Bad("AnimationClipZeroQuaternion", "AnimationClip",
          R"("length": 1, "tracks": [{"rotation": [[0, 0, 0, 0, 0]]}])",
          {"/assets/0/tracks/0/rotation/0: a rotation key's quaternion must not be all zeros"}),
      Bad("AnimationClipRotationAndEuler", "AnimationClip",
          R"("length": 1, "tracks": [{"rotation": [], "euler": []}])",
          {"/assets/0/tracks/0/euler: a track gives \"rotation\" or \"euler\", not both"}),
      Bad("AnimationClipUnknownTrackKey", "AnimationClip",
          R"("length": 1, "tracks": [{"scale": []}])",
          {"/assets/0/tracks/0/scale: unknown key 'scale' of an animation track (known: path, "
           "position, rotation, euler)"}),
      Bad("AnimationClipTracksNotList", "AnimationClip", R"("length": 1, "tracks": {})",
          {"/assets/0/tracks: expected an array of tracks"}),
      Bad("AnimationClipTrackNotObject", "AnimationClip", R"("length": 1, "tracks": [3])",
          {"/assets/0/tracks/0: expected an object with the keys of an animation track"}),
      Bad("AnimationClipLoopNotBool", "AnimationClip", R"("length": 1, "loop": 1)",
          {"/assets/0/loop: expected true or false"}),

      // AnimStateMachine
      Good("AnimStateMachineFull",
           std::string(kClip) + "," + R"({"name": "Rex", "kind": "AnimStateMachine",
               "parameters": [{"name": "RexAnim", "default": 2}, {"name": "Hurt"}],
               "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "speed": -1.5}],
               "defaultState": "Run",
               "transitions": [
                 {"from": "Idle", "to": "Run", "exitTime": 0.9, "duration": 0.25,
                  "conditions": [{"parameter": "RexAnim", "mode": "Greater", "threshold": 1},
                                 {"parameter": "Hurt", "mode": "NotEqual", "threshold": 0}]},
                 {"to": "Idle"}
               ]})",
           [](const ContentLibrary& lib) {
             const AnimStateMachine* c = Built<AnimStateMachine>(lib, "Rex");
             ASSERT_NE(c, nullptr);
             // Parameters, states and transitions keep the order of the data, and the checks below
             // index into them on that basis.
             ASSERT_EQ(c->parameters.size(), 2u);
             EXPECT_EQ(c->parameters[0].name, "RexAnim");
             EXPECT_EQ(c->parameters[0].defaultValue, 2);
             // "Hurt" gives no default and starts at 0, while "RexAnim" above starts at the 2 it
             // asks for.
             EXPECT_EQ(c->parameters[1].defaultValue, 0);
             ASSERT_EQ(c->states.size(), 2u);
             // Compares addresses: the state must point at the library's own clip and not at a
             // second copy.
             EXPECT_EQ(c->states[0].clip, Built<AnimationClip>(lib, "Idle"));
             // Needed next to the line above, which would also hold if both sides were null.
             EXPECT_NE(c->states[0].clip, nullptr);
             // The speed when the data gives none.
             EXPECT_EQ(c->states[0].speed, 1);
             // A state without a clip is allowed and holds null, so users of a state have to
             // expect that.
             EXPECT_EQ(c->states[1].clip, nullptr);
             // Negative speeds pass, unlike negative durations and exit times, which are faults.
             EXPECT_FLOAT_EQ(c->states[1].speed, -1.5f);
             // "Run" is the second state, so the index is 1; naming it shows that the first state
             // is not simply taken.
             EXPECT_EQ(c->DefaultStateIndex(), 1);
             ASSERT_EQ(c->transitions.size(), 2u);
             const AnimatorTransition& t = c->transitions[0];
             EXPECT_EQ(t.from, "Idle");
             EXPECT_FLOAT_EQ(t.exitTime, 0.9f);
             EXPECT_FLOAT_EQ(t.duration, 0.25f);
             ASSERT_EQ(t.conditions.size(), 2u);
             // Modes are written as words in the data and matched exactly; a word such as "Above"
             // is a fault.
             EXPECT_EQ(t.conditions[0].mode, AnimatorConditionMode::Greater);
             EXPECT_EQ(t.conditions[0].threshold, 1);
             EXPECT_EQ(t.conditions[1].mode, AnimatorConditionMode::NotEqual);
             // The second transition has no "from", which lets it start in any state.
             EXPECT_TRUE(c->transitions[1].fromAnyState());
             // A negative value marks the absence of an exit time. The data cannot write one
             // itself, because -1 is reported as a fault.
             EXPECT_LT(c->transitions[1].exitTime, 0);  // none unless the data gives one
           }),
      Good("AnimStateMachineEmpty", R"({"name": "Blank", "kind": "AnimStateMachine"})",
           [](const ContentLibrary& lib) {
             const AnimStateMachine* c = Built<AnimStateMachine>(lib, "Blank");
             ASSERT_NE(c, nullptr);
             // With no states there is nothing to point at, so the index is -1 and must be tested
             // before use.
             EXPECT_EQ(c->DefaultStateIndex(), -1);
           }),
      // Controllers are built before clips of later files: the clip is built on first reference.
      {"AnimStateMachineNamesClipOfLaterFile",
       {{"a_controllers", R"({"name": "Rex", "kind": "AnimStateMachine",
                             "states": [{"name": "Idle", "clip": "Idle"}]})"},
        {"b_clips", kClip}},
       {},
       [](const ContentLibrary& lib) {
         const AnimStateMachine* c = Built<AnimStateMachine>(lib, "Rex");
         ASSERT_NE(c, nullptr);
         ASSERT_EQ(c->states.size(), 1u);
         EXPECT_NE(c->states[0].clip, nullptr);
         // The lookup after opening gives the same object that the controller's reference got, so
         // reaching a clip early does not lead to a second one.
         EXPECT_EQ(c->states[0].clip, Built<AnimationClip>(lib, "Idle"));
       },
       {}},
      Bad("AnimStateMachineUnknownClip", "AnimStateMachine",
          R"("states": [{"name": "Idle", "clip": "Nope"}])",
          {"/assets/0/states/0/clip: no AnimationClip asset named 'Nope'"}),
      {"AnimStateMachineClipOfOtherKind",
       {{"a", R"({"name": "Idle", "kind": "SoundClip", "length": 1},
                 {"name": "bad", "kind": "AnimStateMachine",
                  "states": [{"name": "Idle", "clip": "Idle"}]})"}},
       {"assets/a.json: /assets/1/states/0/clip: no AnimationClip asset named 'Idle'"},
       nullptr,
       "AnimStateMachine"},
      {"AnimStateMachineFaultyClip",
       {{"a", R"({"name": "bad", "kind": "AnimStateMachine",
                  "states": [{"name": "Idle", "clip": "Idle"}]})"},
        {"b", R"({"name": "Idle", "kind": "AnimationClip", "length": -1})"}},
       {"assets/b.json: /assets/0/length: must be >= 0, got -1",
        "assets/a.json: /assets/0/states/0/clip: no AnimationClip asset named 'Idle'"},
       nullptr,
       "AnimStateMachine"},
      Bad("AnimStateMachineTransitionToUnknownState", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "transitions": [{"to": "Run"}])",
          {"/assets/0: transition to unknown state 'Run'"}),
      Bad("AnimStateMachineUnknownParameter", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "transitions": [{"to": "Idle",
             "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 3}]}])",
          {"/assets/0: transition to 'Idle' tests unknown parameter 'Speed'"}),
      Bad("AnimStateMachineUnknownDefaultState", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "defaultState": "Walk")",
          {"/assets/0: defaultState 'Walk' is not a state"}),
      Bad("AnimStateMachineDuplicateState", "AnimStateMachine",
          R"("states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Idle"}])",
          {"/assets/0/states/2/name: state 'Idle' is defined twice"}),
      Bad("AnimStateMachineDuplicateParameter", "AnimStateMachine",
          R"("parameters": [{"name": "A"}, {"name": "A", "default": 1}])",
          {"/assets/0/parameters/1/name: parameter 'A' is defined twice"}),
      Bad("AnimStateMachineBadMode", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "parameters": [{"name": "A"}], "transitions": [
             {"to": "Idle", "conditions": [{"parameter": "A", "mode": "Above", "threshold": 1}]}])",
          {"/assets/0/transitions/0/conditions/0/mode: expected \"Equals\", \"NotEqual\", "
           "\"Greater\" or \"Less\""}),
      Bad("AnimStateMachineConditionIncomplete", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "transitions": [{"to": "Idle", "conditions": [{}]}])",
          {"/assets/0/transitions/0/conditions/0/parameter: missing; expected a parameter's name",
           "/assets/0/transitions/0/conditions/0/mode: missing; expected \"Equals\", "
           "\"NotEqual\", \"Greater\" or \"Less\"",
           "/assets/0/transitions/0/conditions/0/threshold: missing; expected an integer"}),
      Bad("AnimStateMachineThresholdNotWhole", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "parameters": [{"name": "A"}], "transitions": [
             {"to": "Idle", "conditions": [{"parameter": "A", "mode": "Less", "threshold": 1.5}]}])",
          {"/assets/0/transitions/0/conditions/0/threshold: expected an integer, got 1.5"}),
      Bad("AnimStateMachineNegativeDuration", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "transitions": [{"to": "Idle", "duration": -0.5}])",
          {"/assets/0/transitions/0/duration: must be >= 0, got -0.5"}),
      Bad("AnimStateMachineNegativeExitTime", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "transitions": [{"to": "Idle", "exitTime": -1}])",
          {"/assets/0/transitions/0/exitTime: must be >= 0, got -1"}),
      Bad("AnimStateMachineTransitionWithoutTarget", "AnimStateMachine",
          R"("states": [{"name": "Idle"}], "transitions": [{"from": "Idle"}])",
          {"/assets/0/transitions/0/to: missing; expected a state's name"}),
      Bad("AnimStateMachineStateWithoutName", "AnimStateMachine",
          R"("states": [{"name": ""}, {"speed": 1}])",
          {"/assets/0/states/0/name: expected a name",
           "/assets/0/states/1/name: missing; expected the state's name"}),
      Bad("AnimStateMachineUnknownStateKey", "AnimStateMachine",
          R"("states": [{"name": "Idle", "loop": true}])",
          {"/assets/0/states/0/loop: unknown key 'loop' of an animator state (known: name, clip, "
           "speed)"}),
      Bad("AnimStateMachineStatesNotList", "AnimStateMachine", R"("states": "Idle")",
          {"/assets/0/states: expected an array of states"}),

      // Material
      Good("MaterialColorAndTexture",
           R"({"name": "Lamp_Glass", "kind": "Material", "color": [1, 0, 0, 0.5],
               "texture": "textures/glass.png"})",
           [](const ContentLibrary& lib) {
             const Material* m = Built<Material>(lib, "Lamp_Glass");
             ASSERT_NE(m, nullptr);
             // Four components include alpha; three are accepted as well, and other counts or
             // values outside 0..1 are faults.
             EXPECT_EQ(m->color, Rgba(1, 0, 0, 0.5f));
             // Kept as written, without the assets/ prefix that the fault texts show for a path
             // leaving the folder.
             EXPECT_EQ(m->texture, "textures/glass.png");
           }),
      Good(
          "MaterialDefaultsAndHex",
          R"({"name": "Plain", "kind": "Material"}, {"name": "Ink", "kind": "Material", "color": "#000000"})",
          [](const ContentLibrary& lib) {
            const Material* plain = Built<Material>(lib, "Plain");
            ASSERT_NE(plain, nullptr);
            // White is what a material gets when its entry names no color.
            EXPECT_EQ(plain->color, Rgba::white());
            EXPECT_EQ(plain->texture, "");
            const Material* ink = Built<Material>(lib, "Ink");
            ASSERT_NE(ink, nullptr);
            // Black differs from the white default, so a match proves that the hex string was read
            // and not ignored.
            EXPECT_EQ(ink->color, Rgba::black());
          }),
      Bad("MaterialColorOutOfRange", "Material", R"("color": [2, 0, 0])",
          {"/assets/0/color: colour components must be in 0..1, got [2,0,0]"}),
      Bad("MaterialColorArity", "Material", R"("color": [1])",
          {"/assets/0/color: expected an array of 3 to 4 numbers"}),
      Bad("MaterialTextureLeavesFolder", "Material", R"("texture": "textures/../../x.png")",
          {"/assets/0/texture: file path 'assets/textures/../../x.png' must stay inside the "
           "content folder"}),
      Bad("MaterialUnknownKey", "Material", R"("colour": [1, 1, 1])",
          {"/assets/0/colour: unknown key 'colour' of Material (known: color, texture, normalMap, "
           "roughness, tileSize, emission)"}),

      // Sprite
      Good("SpriteRectAndSize",
           R"({"name": "UseIcon", "kind": "Sprite", "file": "ui/use.png",
               "rect": [8, 16, 32, 24], "size": [64, 64]})",
           [](const ContentLibrary& lib) {
             const Sprite* s = Built<Sprite>(lib, "UseIcon");
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->file, "ui/use.png");
             // Tells a sprite cut from a picture apart from one that uses all of it, so the rect
             // need not have a special value for that.
             EXPECT_TRUE(s->hasRect);
             // The order is x, y, width, height. Four different numbers make a swapped pair show
             // up.
             EXPECT_EQ(s->rect, Rect(8, 16, 32, 24));
             // The size is given apart from the rect and need not match it: here a 32 by 24
             // cut-out has a size of 64 by 64.
             EXPECT_EQ(s->size.x, 64);
             EXPECT_EQ(s->size.y, 64);
           }),
      Good("SpriteWholePicture", R"({"name": "Dot", "kind": "Sprite", "file": "ui/dot.png"})",
           [](const ContentLibrary& lib) {
             const Sprite* s = Built<Sprite>(lib, "Dot");
             ASSERT_NE(s, nullptr);
             EXPECT_FALSE(s->hasRect);
             // Without "size" the value stays 0, and nothing is filled in from the picture while
             // loading.
             EXPECT_EQ(s->size.x, 0);
           }),
      Bad("SpriteNoFile", "Sprite", R"("size": [1, 1])",
          {"/assets/0/file: missing; expected a file path relative to content/assets/"}),
      Bad("SpriteEmptyFile", "Sprite", R"("file": "")",
          {"/assets/0/file: expected a file path relative to content/assets/, not \"\""}),
      Bad("SpriteNegativeRectWidth", "Sprite", R"("file": "ui/a.png", "rect": [0, 0, -5, 4])",
          {"/assets/0/rect/2: must be >= 0, got -5"}),
      Bad("SpriteRectArity", "Sprite", R"("file": "ui/a.png", "rect": [0, 0, 4])",
          {"/assets/0/rect: expected an array of 4 numbers"}),
      Bad("SpriteNegativeSize", "Sprite", R"("file": "ui/a.png", "size": [4, -1])",
          {"/assets/0/size/1: must be >= 0, got -1"}),

      // Font
      Good("FontFile", R"({"name": "Title", "kind": "Font", "file": "fonts/title.ttf"})",
           [](const ContentLibrary& lib) {
             const Font* f = Built<Font>(lib, "Title");
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(f->file, "fonts/title.ttf");
             // A font read from an entry must not report itself as the built-in one.
             EXPECT_FALSE(f->builtin());
           }),
      // An entry may replace the built-in font by name.
      Good("FontEntryReplacesBuiltin",
           R"({"name": "Arial.ttf", "kind": "Font", "file": "fonts/sans.ttf"})",
           [](const ContentLibrary& lib) {
             const Font* f = Built<Font>(lib, "Arial.ttf");
             ASSERT_NE(f, nullptr);
             // Compares addresses, so it fails if the lookup by this name still ends at the
             // built-in font.
             EXPECT_NE(f, &Font::Default());
             EXPECT_EQ(f->file, "fonts/sans.ttf");
           }),
      Bad("FontNoFile", "Font", "",
          {"/assets/0/file: missing; expected a file path relative to content/assets/"}),
      Bad("FontEmptyFile", "Font", R"("file": "")",
          {"/assets/0/file: expected a file path relative to content/assets/, not \"\""}),
      Bad("FontUnknownKey", "Font", R"("file": "fonts/a.ttf", "size": 12)",
          {"/assets/0/size: unknown key 'size' of Font (known: file)"}),
  };
}

class AssetEntryTest : public ::testing::TestWithParam<EntryCase> {
 protected:
  // The factories have to be registered before a library is opened. This runs ahead of each row,
  // which is fine because registering again adds nothing, as the last test checks.
  void SetUp() override { RegisterAssetFactories(); }
};

// Writes the row's files to a temporary folder, opens it as content and compares the outcome. Rows
// of both sorts take this path, so a sound row also fails on an unexpected fault.
TEST_P(AssetEntryTest, BuildsOrFaults) {
  const EntryCase& c = GetParam();
  // Declared before the library, so the folder outlives it.
  TempContent dir;
  dir.WriteAssets(c.files);
  std::vector<ContentFault> faults;
  const std::unique_ptr<ContentLibrary> lib = ContentLibrary::Open(dir.path(), faults);
  // Compares the full lists, so a missing, extra or reordered fault fails the row; sound rows
  // compare against an empty list.
  EXPECT_EQ(Texts(faults), c.faults);
  if (!c.bad_kind.empty()) {
    // Relies on Open returning a library even when it reports faults. The faulty entry must be
    // absent from it and not half built.
    EXPECT_EQ(lib->FindAsset("bad", c.bad_kind), nullptr);
  }
  // Faulty rows hold an empty function, and calling one would throw.
  if (c.check) c.check(*lib);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AssetEntryTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                           // Names the test after its row, so a failure or a filter can refer to
                           // the label instead of an index.
                           return info.param.label;
                         });

TEST(RegisterAssetFactoriesTest, RegistersEveryKindOnceWhenCalledAgain) {
  RegisterAssetFactories();
  RegisterAssetFactories();
  std::vector<std::string> ours;
  // Walks the global registry and keeps the six kinds of interest, so kinds registered elsewhere
  // do not disturb the result. A kind registered twice would be kept twice and fail the
  // comparison.
  for (const std::string& k : AssetFactories::Global().Kinds()) {
    for (std::string_view want : {SoundClip::kKind, AnimationClip::kKind, AnimStateMachine::kKind,
                                  Material::kKind, Sprite::kKind, Font::kKind}) {
      if (k == want) ours.push_back(k);
    }
  }
  // The order compared is the registry's own, because the outer loop runs over Kinds(); the order
  // of the inner list has no effect.
  EXPECT_EQ(ours, (std::vector<std::string>{"SoundClip", "AnimationClip", "AnimStateMachine",
                                            "Material", "Sprite", "Font"}));
}

}  // namespace
}  // namespace hg::test
