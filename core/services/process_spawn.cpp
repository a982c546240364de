#include "core/services/process_spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace hg {
namespace {

std::vector<pid_t>& children() {
  static std::vector<pid_t>* list = new std::vector<pid_t>();
  return *list;
}

// Opportunistic, non-blocking: no zombie outlives the next spawn.
void ReapFinished() {
  std::erase_if(children(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
  ReapFinished();
  if (argv.empty() || argv[0].empty()) {
    if (error != nullptr) *error = "no program";
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error != nullptr) *error = std::strerror(rc);
    return false;
  }
  children().push_back(pid);
  return true;
}

}  // namespace hg
