#include "core/services/process_spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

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

// The program's path: a name with a slash as it is, otherwise the first executable of that
// name along PATH. Resolved here rather than left to posix_spawnp, because some platforms (user
// mode emulators among them) report a failed exec only in the child, as a spawn that succeeded.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
  ReapFinished();
  if (argv.empty() || argv[0].empty()) {
    if (error != nullptr) *error = "no program";
    return false;
  }
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) {
    if (error != nullptr) *error = "program '" + argv[0] + "' not found";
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
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error != nullptr) *error = std::strerror(rc);
    return false;
  }
  children().push_back(pid);
  return true;
}

}  // namespace hg
