#pragma once
// The headless loop and the content check, as `hollowgate --headless` and `--check` run them.

#include "app/game_session.h"
#include "app/headless/options.h"

namespace hg {

/// Exit codes of the program.
enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

/// Runs the game on a fixed frame interval until a limit (--frames, --until-scene), the script
/// or the game quits. 0 on a normal end; 1 when the game cannot start, a script check fails,
/// --until-scene was not reached, or the last save failed; 2 for a bad script.
int RunHeadless(GameSession& session, const Options& options);

/// Checks the content folder, printing each fault as `file: pointer: message` on stdout and a
/// summary line. 0 only when there is no fault.
int RunCheck(const Options& options);

}  // namespace hg
