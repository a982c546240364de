#include "app/designer/kind_reference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/reflect/type_registry.h"
#include "core/scene/game_component.h"

namespace hg {
namespace {

using json = nlohmann::json;

// Floats are stored as doubles in JSON; printing them with a float's seven digits keeps 0.3 as
// "0.3" instead of "0.30000001192092896".
json Tidy(json value) {
  if (value.is_number_float()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value.get<double>());
    return std::strtod(text, nullptr);
  }
  if (value.is_structured()) {
    for (auto& item : value) item = Tidy(std::move(item));
  }
  return value;
}

// Events are SceneEvent fields and records made only of them (StatementEvent).
bool IsEventType(const TypeRegistry& registry, const std::string& type) {
  if (type == "SceneEvent") return true;
  for (const RecordKind* r : registry.Records()) {
    if (r->name != type) continue;
    return !r->fields.empty() &&
           std::all_of(r->fields.begin(), r->fields.end(),
                       [](const FieldInfo& f) { return f.TypeName() == "SceneEvent"; });
  }
  return false;
}

json FieldEntry(const FieldInfo& f, json default_value) {
  return {{"name", f.name},
          {"type", f.TypeName()},
          {"default", Tidy(std::move(default_value))},
          {"settable", f.settable},
          {"sceneName", f.scene_name}};
}

json KindEntry(const TypeRegistry& registry, const ComponentKind& kind) {
  // A default-made component (outside any engine: no hook runs) gives every field's default.
  std::unique_ptr<GameComponent> made = kind.create ? kind.create() : nullptr;
  void* owner = made ? kind.cast(*made) : nullptr;
  json fields = json::array(), events = json::array(), ops = json::array();
  for (const FieldInfo& f : kind.fields) {
    const std::string type = f.TypeName();
    if (IsEventType(registry, type)) {
      events.push_back({{"name", f.name}, {"type", type}});
    } else {
      fields.push_back(FieldEntry(f, owner ? f.write(owner) : json()));
    }
  }
  for (const OpInfo& op : kind.ops) {
    const std::string arg_kind = op.ArgKind();
    ops.push_back({{"name", op.name},
                   {"arg", std::string(ArgTypeName(op.arg))},
                   {"argKind", arg_kind.empty() ? json() : json(arg_kind)},
                   {"sceneName", op.scene_name_arg}});
  }
  return {{"name", kind.name},
          {"doc", kind.doc},
          {"base", kind.base ? json(kind.base->name) : json()},
          {"placeable", static_cast<bool>(kind.create)},
          {"fields", std::move(fields)},
          {"operations", std::move(ops)},
          {"events", std::move(events)}};
}

json RecordEntry(const RecordKind& record) {
  json fields = json::array();
  for (const FieldInfo& f : record.fields) {
    fields.push_back(FieldEntry(f, record.default_of ? record.default_of(f) : json()));
  }
  return {{"name", record.name}, {"doc", record.doc}, {"fields", std::move(fields)}};
}

json EnumEntry(const EnumKind& e) {
  json values = json::array();
  for (const auto& [name, value] : e.values) values.push_back({{"name", name}, {"value", value}});
  return {{"name", e.name}, {"values", std::move(values)}};
}

json& FolderOf(json& folders, const std::string& name) {
  for (json& f : folders) {
    if (f["name"] == name) return f;
  }
  folders.push_back({{"name", name},
                     {"kinds", json::array()},
                     {"records", json::array()},
                     {"enums", json::array()}});
  return folders.back();
}

void SortByName(json& list) {
  std::sort(list.begin(), list.end(), [](const json& a, const json& b) {
    return a["name"].get<std::string>() < b["name"].get<std::string>();
  });
}

// --- Markdown ---------------------------------------------------------------------------------

// A table cell: pipes would end the cell, line breaks the row.
std::string Cell(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') {
      out += "\\|";
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string Code(std::string_view text) {
  return "`" + Cell(text) + "`";
}

std::string DefaultText(const json& value) {
  if (value.is_null()) return "none";
  return Code(value.dump());
}

std::string ArgText(const json& op) {
  const std::string arg = op["arg"].get<std::string>();
  if (arg == "none") return "none";
  std::string out = arg;
  if (op["argKind"].is_string()) out += " (" + op["argKind"].get<std::string>() + ")";
  if (op["sceneName"].get<bool>()) out += ", a scene name";
  return out;
}

void FieldTable(const json& fields, std::string& out) {
  if (fields.empty()) return;
  out += "| Field | Type | Default | Scene data |\n|---|---|---|---|\n";
  for (const json& f : fields) {
    std::string settable = f["settable"].get<bool>() ? "sets it" : "never (run-time state)";
    if (f["sceneName"].get<bool>()) settable += "; a scene name";
    out += "| " + Code(f["name"].get<std::string>()) + " | " + Cell(f["type"].get<std::string>()) +
           " | " + DefaultText(f["default"]) + " | " + settable + " |\n";
  }
  out += "\n";
}

void KindSection(const json& kind, std::string& out) {
  out += "### " + kind["name"].get<std::string>() + "\n\n";
  const std::string doc = kind["doc"].get<std::string>();
  if (!doc.empty()) out += doc + "\n\n";
  std::string facts;
  if (kind["base"].is_string())
    facts += "Derives from " + Code(kind["base"].get<std::string>()) +
             " (its fields, operations and events apply too). ";
  if (!kind["placeable"].get<bool>()) facts += "Placed only as a derived kind. ";
  if (!facts.empty()) out += facts.substr(0, facts.size() - 1) + "\n\n";
  FieldTable(kind["fields"], out);
  if (!kind["operations"].empty()) {
    out += "| Operation | Argument |\n|---|---|\n";
    for (const json& op : kind["operations"]) {
      out += "| " + Code(op["name"].get<std::string>()) + " | " + Cell(ArgText(op)) + " |\n";
    }
    out += "\n";
  }
  if (!kind["events"].empty()) {
    out += "Events:";
    bool first = true;
    for (const json& e : kind["events"]) {
      out += first ? " " : ", ";
      first = false;
      out += Code(e["name"].get<std::string>());
      if (e["type"] != "SceneEvent") out += " (" + e["type"].get<std::string>() + ")";
    }
    out += ".\n\n";
  }
}

void RecordSection(const json& record, std::string& out) {
  out += "### " + record["name"].get<std::string>() + " (record)\n\n";
  const std::string doc = record["doc"].get<std::string>();
  if (!doc.empty()) out += doc + "\n\n";
  FieldTable(record["fields"], out);
}

void EnumSection(const json& e, std::string& out) {
  out += "### " + e["name"].get<std::string>() + " (enumeration)\n\n";
  bool first = true;
  for (const json& v : e["values"]) {
    out += first ? "" : ", ";
    first = false;
    out += Code(v["name"].get<std::string>()) + " " + std::to_string(v["value"].get<int>());
  }
  out += "\n\n";
}

}  // namespace

json KindReferenceJson(const TypeRegistry& registry, std::vector<std::string> asset_kinds) {
  json folders = json::array();
  for (const ComponentKind* k : registry.Kinds()) {
    FolderOf(folders, k->folder)["kinds"].push_back(KindEntry(registry, *k));
  }
  for (const RecordKind* r : registry.Records()) {
    FolderOf(folders, r->folder)["records"].push_back(RecordEntry(*r));
  }
  for (const EnumKind* e : registry.Enums()) {
    FolderOf(folders, e->folder)["enums"].push_back(EnumEntry(*e));
  }
  for (json& f : folders) {
    SortByName(f["kinds"]);
    SortByName(f["records"]);
    SortByName(f["enums"]);
  }
  std::sort(asset_kinds.begin(), asset_kinds.end());
  return {{"folders", std::move(folders)}, {"assetKinds", std::move(asset_kinds)}};
}

std::string KindReferenceMarkdown(const json& reference) {
  std::string out =
      "# Kinds\n\n"
      "Every component kind, record and enumeration the game registers, by the folder that\n"
      "registers it: what scene data may name (`\"kind\"`), set (fields whose scene data column\n"
      "says so) and wire (operations and events; see content.md). Besides these, every object\n"
      "takes the wired calls `SetActive(bool)` and `Destroy()`.\n\n"
      "Generated by `hollowgate --list-kinds` from the reflection table; do not edit. After\n"
      "changing a registration, rewrite it with\n"
      "`build/<dir>/app/hollowgate --list-kinds > docs/kinds.md` (the test\n"
      "`KindsDoc.MatchesTheProgram` fails, naming that command, while the two differ). A kind's\n"
      "line is the `.Doc(...)` of its registration.\n\n";
  out += "Folders:";
  bool first = true;
  for (const json& folder : reference["folders"]) {
    out += first ? " " : ", ";
    first = false;
    out += Code(folder["name"].get<std::string>());
  }
  out += ".\n\n";
  if (reference.contains("assetKinds") && !reference["assetKinds"].empty()) {
    out += "Asset kinds (the `\"kind\"` of an entry of `content/assets/*.json`; see content.md):";
    first = true;
    for (const json& kind : reference["assetKinds"]) {
      out += first ? " " : ", ";
      first = false;
      out += Code(kind.get<std::string>());
    }
    out += ".\n\n";
  }
  for (const json& folder : reference["folders"]) {
    out += "## " + folder["name"].get<std::string>() + "\n\n";
    for (const json& kind : folder["kinds"]) KindSection(kind, out);
    for (const json& record : folder["records"]) RecordSection(record, out);
    for (const json& e : folder["enums"]) EnumSection(e, out);
  }
  // One newline at the end, as editors leave files.
  while (out.size() > 1 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') {
    out.pop_back();
  }
  return out;
}

std::string KindReferenceRegenerateCommand(const std::string& program, const std::string& docs) {
  return "'" + program + "' --list-kinds > '" + docs + "'";
}

}  // namespace hg
