#pragma once
// The reference of every registered kind, as `hollowgate --list-kinds [--json]` prints it and
// docs/kinds.md holds it: component kinds, plain records and enumerations, grouped by the folder
// that registered them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hg {

class TypeRegistry;

/// The whole table as one document:
///   {"folders": [{"name": "doors", "kinds": [...], "records": [...], "enums": [...]}]}
/// A kind has "name", "doc", "base" (or null), "placeable", "fields" (name, type, default,
/// settable, sceneName), "operations" (name, arg, argKind, sceneName) and "events" (name,
/// type): its own entries only, a base kind's are listed with the base. Folders come in the
/// order they first registered something (core, then the subsystem folders in build order);
/// entries within a folder are sorted by name. Defaults come from a component made by default,
/// outside any engine; numbers keep the seven digits a float holds.
/// `asset_kinds` (the asset factories' kinds) are listed, sorted, under "assetKinds".
nlohmann::json KindReferenceJson(const TypeRegistry& registry,
                                 std::vector<std::string> asset_kinds = {});

/// The same document as Markdown, one section per folder: the text of docs/kinds.md.
std::string KindReferenceMarkdown(const nlohmann::json& reference);

/// The one command that rewrites docs/kinds.md from the built program, for messages.
std::string KindReferenceRegenerateCommand(const std::string& program, const std::string& docs);

}  // namespace hg
