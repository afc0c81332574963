#include "publish/publish_on_save.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "store/store.h"

extern char** environ;

namespace dam {

namespace {

std::string variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The command under the shell, detached: a session of its own, its input and output /dev/null.
bool startDetached(const std::string& command, pid_t& pid) {
  posix_spawn_file_actions_t files;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&files);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  const int st =
      posix_spawn(&pid, "/bin/sh", &files, &attr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  return st == 0;
}

}  // namespace

std::unique_ptr<PublishOnSave> PublishOnSave::fromEnvironment(platform::Os& os) {
  const std::string dir = variable(PUBLISH_DIR_VARIABLE);
  if (dir.empty()) return nullptr;
  PublishOptions options;
  if (const auto names = namesShownFrom(variable(PUBLISH_NAMES_VARIABLE))) options.names = *names;
  Texts VT;
  std::string error;
  loadPublishTexts(os, "", VT, options.lang, error);  // the program's language never fails
  return std::make_unique<PublishOnSave>(dir, variable(PUBLISH_COMMAND_VARIABLE), std::move(VT),
                                         options);
}

PublishOnSave::PublishOnSave(std::string dir_, std::string command_, Texts texts,
                             PublishOptions options_)
    : dir(std::move(dir_)),
      command(std::move(command_)),
      VT(std::move(texts)),
      options(std::move(options_)),
      site(VT, options) {}

// A command still running when the program ends goes on by itself; its end is no longer seen.
PublishOnSave::~PublishOnSave() = default;

std::string PublishOnSave::afterSave(platform::Os& os, std::string_view competition, bool loting) {
  std::string note;
  // The commands started before that have ended since: the first that failed is told.
  for (auto it = running.begin(); it != running.end();) {
    int status = 0;
    const pid_t done = ::waitpid(*it, &status, WNOHANG);
    if (done == 0) {
      ++it;
      continue;
    }
    if (done == *it && note.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      note = VT.orDefault(txt::PUBLISH_COMMAND_FAILED, "Publicatieopdracht mislukt: ") +
             (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                : "signal " + std::to_string(WTERMSIG(status)));
    it = running.erase(it);
  }

  // A competition just made has its header before any group file: nothing to publish yet.
  PublishInput in;
  std::string error;
  if (readRecord(os, headerFileName(competition, ".K60"), *in.a) == StoreStatus::Ok) {
    bool any = false;
    for (int k = 1; k <= AANTAL_SUB && !any; ++k)
      any = in.a->SUBKOMP[k].INGEBRUIK && os.exists(subFileName(competition, k));
    if (!any) return note;
  }
  // Only the groups whose files changed since the last save are drawn again.
  std::vector<OutFile> files;
  std::vector<std::string> gone;  // left on disk, as a publishing of every page leaves them
  if (!site.update(os, competition, loting, os.now(), dir, os.takeChangedNames(), files, gone,
                   error))
    return VT.orDefault(txt::PUBLISH_FAILED, "Publiceren mislukt: ") + error;
  if (!writePublished(dir, files, error)) {
    site.forget();  // the pages on disk are not those drawn
    return VT.orDefault(txt::PUBLISH_FAILED, "Publiceren mislukt: ") + error;
  }
  if (!command.empty()) {
    pid_t pid = 0;
    if (startDetached(command, pid))
      running.push_back(pid);
    else
      return VT.orDefault(txt::PUBLISH_COMMAND_FAILED, "Publicatieopdracht mislukt: ") + command;
  }
  return note;
}

}  // namespace dam
