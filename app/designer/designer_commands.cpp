/*
 * Prints the reference of registered kinds on stdout.
 */
#include "app/designer/designer_commands.h"

#include <cstdio>

#include "app/designer/kind_reference.h"
#include "app/register_all_kinds.h"
#include "core/content/asset_factories.h"
#include "core/reflect/type_registry.h"

namespace hg {

int RunListKinds(const Options& options) {
  // Registration comes first because the reference is read from the registries it fills.
  RegisterAllKinds();
  const nlohmann::json reference =
      KindReferenceJson(TypeRegistry::Global(), AssetFactories::Global().Kinds());
  const std::string text =
      options.json ? reference.dump(2) + "\n" : KindReferenceMarkdown(reference);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // A failed flush of the buffered text becomes exit code 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace hg
