/*
 * Watches one light and logs its state whenever it differs from the last logged one. Each late
 * frame, Read takes a snapshot, the hook compares it field by field with `last_`, and only a
 * difference reaches Write and replaces `last_`.
 */
#include "scene_fx/light_log.h"

#include <cstdio>

#include "core/log/log.h"
#include "core/render/light.h"

namespace hg {

void LightLog::OnFirstFrame() {
  if (!light) light = sceneObject().Find<Light>();
}

void LightLog::OnLateFrame() {
  const Seen now = Read();
  // Without `logged_`, a light absent from the start would equal the default `last_` and never be
  // reported. Values compare exactly, so a step from 2.3471 to 2.3474 logs again although both
  // print as 2.347.
  const bool same = logged_ && now.present == last_.present && now.on == last_.on &&
                    now.intensity == last_.intensity && now.color == last_.color;
  if (same) return;
  Write(now);
  last_ = now;
  logged_ = true;
}

LightLog::Seen LightLog::Read() const {
  const Light* l = light.get();
  // The default snapshot has `present` false, which makes Write choose the "no light" line.
  if (l == nullptr) return {};
  return {true, l->isLive(), l->intensity, l->color};
}

void LightLog::Write(const Seen& now) const {
  const std::string& who = label.empty() ? name() : label;
  // A stack buffer: flickering lights log every frame, and the line needs no allocation.
  char line[256];
  if (!now.present) {
    // snprintf cuts a line at 255 characters, so a very long label costs the values at the end.
    std::snprintf(line, sizeof line, "%.*s: no light", static_cast<int>(who.size()), who.c_str());
  } else {
    std::snprintf(line, sizeof line, "%.*s: intensity %.3f, colour (%.3f, %.3f, %.3f, %.3f), %s",
                  static_cast<int>(who.size()), who.c_str(), static_cast<double>(now.intensity),
                  static_cast<double>(now.color.r), static_cast<double>(now.color.g),
                  static_cast<double>(now.color.b), static_cast<double>(now.color.a),
                  now.on ? "on" : "off");
  }
  Log::Info(line);
}

}  // namespace hg
