#pragma once
// Starting a helper program without a shell: the argument vector goes to the program as is.

#include <string>
#include <vector>

namespace hg {

/// Starts argv[0] (looked up on PATH) with the arguments in `argv`, without waiting for it and
/// without a shell. The child gets none of our open files beyond stdin, stdout and stderr (so a
/// browser never holds the save file's lock). Finished children are reaped by later calls.
/// Returns false (with the reason in `error`) when the program could not be started.
bool SpawnDetached(const std::vector<std::string>& argv, std::string* error);

}  // namespace hg
