#pragma once
// The windowed loop's entry point, provided by the desktop front end (app/desktop/) in builds
// with HG_BUILD_APP; main calls it unless --headless or --check is given.

#include "app/game_session.h"
#include "app/headless/options.h"

namespace hg {

/// Starts `session` (GameSession::Begin), runs frames on the clock until quit, closes it, and
/// returns the exit code (0 on a normal end).
int RunDesktop(GameSession& session, const Options& options);

}  // namespace hg
