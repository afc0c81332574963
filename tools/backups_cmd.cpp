// damclub-tool backups COMPETITION: the moments at which the program kept earlier versions of the
// competition's files in backup/, oldest first, with the files of each.
// damclub-tool restore COMPETITION STAMP: puts the competition back as it was at that moment
// (store/backups.h), keeping its present state as a moment of its own first. The competition
// must not be open in the program meanwhile.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "commands.h"
#include "publish_after.h"
#include "platform/os.h"
#include "store/backups.h"
#include "store/store.h"

namespace dam::tool {
namespace {

constexpr const char* kListUsage = "backups COMPETITION";
constexpr const char* kRestoreUsage = "restore COMPETITION STAMP";
constexpr const char* kExtension = ".K60";

std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The competition by its name or by its header file's name; empty when it is neither.
std::string competitionName(const std::string& arg) {
  std::string name = arg;
  if (name.size() > 4 && lowered(name.substr(name.size() - 4)) == lowered(kExtension))
    name.resize(name.size() - 4);
  if (name.size() > 8 || !storableName(name)) return {};
  return name;
}

int fail(const char* command, const std::string& message) {
  std::fprintf(stderr, "damclub-tool %s: %s\n", command, message.c_str());
  return 1;
}

// A backup/ that is a link or no folder is named, not taken for an empty one.
bool backupRefused(const char* command) {
  if (platform::backupFolderStatus(".") == platform::BackupStatus::Ok) return false;
  fail(command, std::string(platform::kBackupFolder) + " is a link or not a folder: refused");
  return true;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

int backupsMain(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: damclub-tool %s\n", kListUsage);
    return 2;
  }
  const std::string name = competitionName(args[0]);
  if (name.empty()) return fail("backups", "'" + args[0] + "' is not a competition name");
  if (backupRefused("backups")) return 1;
  platform::PosixOs os(".");
  const auto versions = competitionVersions(os.folder(), name, kExtension);
  if (versions.empty()) {
    if (!os.exists(headerFileName(name, kExtension)))
      return fail("backups",
                  headerFileName(name, kExtension) + ": " + describe(StoreStatus::NotFound));
    std::printf("no versions of %s are kept in %s/\n", name.c_str(), platform::kBackupFolder);
    return 0;
  }
  std::map<std::string, std::vector<std::string>> moments;
  bool damaged = false;
  for (const auto& v : versions) {
    // A version that restore would refuse is marked with what is wrong with it.
    const std::string fault = versionFault(os.folder(), v, name, kExtension);
    damaged = damaged || !fault.empty();
    moments[v.stamp].push_back(v.file + (v.absent ? " (new)" : "") +
                               (fault.empty() ? "" : " [damaged: " + fault + "]"));
  }
  // Under each moment what its saves changed, so that the moment before a slip can be told.
  const auto changes = momentChanges(os.folder(), name, kExtension, versions);
  for (const auto& [stamp, files] : moments) {
    std::printf("%s  %s  %s\n", stamp.c_str(), platform::stampTime(stamp).c_str(),
                joined(files).c_str());
    if (const auto c = changes.find(stamp); c != changes.end())
      for (const std::string& line : c->second) std::printf("    %s\n", line.c_str());
  }
  if (const auto limit = restoreLimit(versions))
    std::printf("moments before %s cannot be restored: older versions of %s are no longer kept\n",
                limit->stamp.c_str(), limit->file.c_str());
  if (damaged)
    std::printf("a moment whose restore needs a version marked damaged is refused by restore\n");
  return 0;
}

int restoreMain(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: damclub-tool %s\n", kRestoreUsage);
    return 2;
  }
  const auto moment = restoreMoment(args[1]);
  if (!moment) {
    std::fprintf(stderr,
                 "damclub-tool restore: '%s' is not a stamp (YYYYMMDD-HHMMSS-NNN, as "
                 "'damclub-tool backups' lists them)\n",
                 args[1].c_str());
    return 2;
  }
  const std::string name = competitionName(args[0]);
  if (name.empty()) return fail("restore", "'" + args[0] + "' is not a competition name");
  if (backupRefused("restore")) return 1;
  platform::PosixOs os(".");
  if (competitionVersions(os.folder(), name, kExtension).empty())
    return fail("restore", "no versions of " + name + " are kept in " +
                               std::string(platform::kBackupFolder) + "/; nothing restored");
  // Off a terminal a line per file as it is made ready, on one a count that goes up.
  RestoreProgress progress;
  const bool terminal = ::isatty(STDOUT_FILENO) != 0;
  if (terminal) {
    progress.count = [&](std::size_t done, std::size_t total) {
      std::printf("\rrestoring %s: %zu%%", name.c_str(),
                  done * 100 / std::max<std::size_t>(total, 1));
      std::fflush(stdout);
    };
  } else {
    progress.file = [](const std::string& file, const std::string& stamp, bool removed) {
      if (removed)
        std::printf("%s removed (made at %s)\n", file.c_str(), stamp.c_str());
      else
        std::printf("%s restored (version %s)\n", file.c_str(), stamp.c_str());
      std::fflush(stdout);
    };
  }
  const RestoreOutcome r = restoreCompetition(os, name, kExtension, *moment, progress);
  if (terminal) std::printf("\r\033[K");
  switch (r.status) {
    case RestoreStatus::Ok:
      break;
    case RestoreStatus::Locked:
      return fail("restore", r.failed + "; nothing restored");
    case RestoreStatus::Damaged:
      return fail("restore", r.failed + " of " + r.failedStamp + " (" +
                                 std::string(platform::kBackupFolder) + "/" + r.failedEntry + ") " +
                                 r.reason + "; nothing restored");
    case RestoreStatus::TooOld:
      return fail("restore", "the versions of " + r.limit->file + " before " + r.limit->stamp +
                                 " are no longer kept; nothing restored");
    case RestoreStatus::ReadError:
    case RestoreStatus::WriteError: {
      const StoreStatus st =
          r.status == RestoreStatus::ReadError ? StoreStatus::ReadError : StoreStatus::WriteError;
      // The files change together: none has, or the next start finishes them all.
      return fail("restore", r.failed + ": " + describe(st) +
                                 (r.unfinished ? "; the restore is finished by the next start of "
                                                 "damclub or damclub-tool in this folder"
                                               : "; nothing restored"));
    }
  }
  if (r.written.empty() && r.removed.empty()) {
    std::printf("%s is as it was at %s: nothing to change\n", name.c_str(), moment->c_str());
    return 0;
  }
  std::printf("%s put back as it was at %s: %zu file%s restored, %zu removed (made later)\n",
              name.c_str(), moment->c_str(), r.written.size(), r.written.size() == 1 ? "" : "s",
              r.removed.size());
  std::printf("the state before is kept as %s\n", r.keptAs.c_str());
  publishAfterSave(os, "restore", name);
  return 0;
}

static Register list("backups", backupsMain, kListUsage);
static Register restore("restore", restoreMain, kRestoreUsage);

}  // namespace
}  // namespace dam::tool
