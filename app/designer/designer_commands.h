#pragma once
// The level designer's commands that need no game run: `hollowgate --list-kinds [--json]`.

#include "app/headless/options.h"

namespace hg {

/// Registers every kind and prints the kind reference on stdout: Markdown (the text of
/// docs/kinds.md), or JSON with --json. 0 on success.
int RunListKinds(const Options& options);

}  // namespace hg
