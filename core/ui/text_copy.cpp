#include "core/ui/text_copy.h"

#include "core/render/text_3d.h"
#include "core/ui/text.h"
#include "core/ui/text_markup.h"

namespace hg {

void TextCopy::OnLateFrame() {
  const Text* from = source.get();
  Text3D* to = target.get();
  if (from == nullptr || to == nullptr) return;
  if (done_ && from->text == copied_) return;  // the steady case: one comparison a frame
  copied_ = from->text;
  done_ = true;
  StripRichText(copied_, to->text);
}

}  // namespace hg
