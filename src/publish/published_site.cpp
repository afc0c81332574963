#include "publish/published_site.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>

#include "base/text.h"
#include "publish/html.h"
#include "store/store.h"

namespace dam {
namespace {

// FNV-1a, 64 bits.
struct Print {
  std::uint64_t h = 14695981039346656037ull;
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void add(std::string_view s) {
    add(s.data(), s.size());
    add("\0", 1);
  }
  void add(std::uint64_t v) { add(&v, sizeof v); }
};

// The number after the last dot of a file name; 0 for none.
int extensionNumber(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return 0;
  int k = 0;
  const auto [end, ec] = std::from_chars(name.data() + dot + 1, name.data() + name.size(), k);
  return ec == std::errc() && end == name.data() + name.size() ? k : 0;
}

bool pageMissing(const std::string& dir, const std::string& page) {
  struct stat st {};
  return ::stat((dir + "/" + page).c_str(), &st) != 0;
}

}  // namespace

bool PublishedSite::update(platform::Os& os, std::string_view competition, bool loting,
                           const platform::DateTime& now, const std::string& dir,
                           const std::optional<std::vector<std::string>>& changedNames,
                           std::vector<OutFile>& out, std::vector<std::string>& gone,
                           std::string& error) {
  out.clear();
  gone.clear();
  PublishInput in;
  if (!loadPublishedHeader(os, competition, in, error)) {
    forget();  // the changes named are not looked at: the next update looks at every group
    return false;
  }
  in.loting = loting;
  const std::string forKey = in.name + (loting ? "\1" : "");
  if (forKey != key) groups.clear();
  key = forKey;

  // The groups that may have changed: those whose files were named as changed, else every one.
  std::set<int> touched;
  const bool everyGroup = groups.empty() || !changedNames;
  if (!everyGroup)
    for (const std::string& n : *changedNames) {
      const std::string up = upcase(n);
      const int k = extensionNumber(up);
      if (k > 0 && (up.starts_with(upcase(in.name) + ".") ||
                    up.starts_with(upcase(roundFileStem(in.name)) + "@")))
        touched.insert(k);
    }

  // What each group's pages are drawn from: its title, its file with the moment it was saved,
  // and its round files. With every group to look at, the folder is looked at once for all.
  std::map<int, Print> prints;
  for (int k = 1; k <= AANTAL_SUB; ++k) {
    if (!in.a->SUBKOMP[k].INGEBRUIK) continue;
    const auto it = groups.find(k);
    const bool same = it != groups.end() && it->second.real.title == in.a->SUBKOMP[k].NAAM.str() &&
                      it->second.real.totals == in.a->SUBKOMP[k].TELKOMP;
    if (!everyGroup && same && !touched.contains(k)) {
      prints[k].h = it->second.print;  // as it was
      continue;
    }
    Print& p = prints[k];
    p.add(in.a->SUBKOMP[k].NAAM.str());
    p.add(std::uint64_t{in.a->SUBKOMP[k].TELKOMP ? 1u : 0u});
    p.add(std::uint64_t{1});  // read below
  }
  auto addFile = [&](Print& p, const std::string& file) {
    std::vector<uint8_t> bytes;
    const auto st = os.readFile(file, bytes);
    p.add(file);
    p.add(std::uint64_t{static_cast<unsigned>(st)});
    p.add(bytes.data(), bytes.size());
  };
  auto toRead = [&](int k) {
    const auto it = groups.find(k);
    return everyGroup || it == groups.end() || prints[k].h != it->second.print;
  };
  std::set<int> read;
  for (const auto& [k, p] : prints)
    if (toRead(k)) read.insert(k);
  if (!read.empty()) {
    // The saved moments of the group files and the round files, from one look at the folder for
    // all groups, or one per group when a few are read.
    std::map<int, std::uint64_t> moments;
    std::vector<std::string> roundFiles;
    const std::string stem = roundFileStem(in.name) + "@*.";
    auto look = [&](const std::string& groupMask, const std::string& roundMask) {
      for (const auto& e : os.findFiles(groupMask)) {
        const int k = extensionNumber(e.name);
        if (read.contains(k) && e.name.size() == subFileName(in.name, k).size())
          moments[k] = (std::uint64_t{e.dosDate} << 16) | e.dosTime;
      }
      for (const auto& e : os.findFiles(roundMask)) roundFiles.push_back(e.name);
      for (auto& n : os.findOthers(roundMask)) roundFiles.push_back("?" + n);
    };
    if (read.size() > 3)
      look(in.name + ".*", stem + "*");
    else
      for (const int k : read) look(subFileName(in.name, k), stem + std::to_string(k));
    for (const int k : read) {
      Print& p = prints[k];
      p.add(moments[k]);
      addFile(p, subFileName(in.name, k));
    }
    std::sort(roundFiles.begin(), roundFiles.end());
    for (const std::string& n : roundFiles) {
      const int k = extensionNumber(n);
      if (!read.contains(k)) continue;
      if (n.front() == '?')
        prints[k].add(n);
      else
        addFile(prints[k], n);
    }
  }

  // The groups no longer in use go, with their files; those changed are read and drawn again.
  for (auto it = groups.begin(); it != groups.end();) {
    if (prints.contains(it->first)) {
      ++it;
      continue;
    }
    gone.insert(gone.end(), it->second.files.begin(), it->second.files.end());
    it = groups.erase(it);
  }
  for (const auto& [k, p] : prints) {
    const auto it = groups.find(k);
    if (it != groups.end() && it->second.print == p.h &&
        (dir.empty() || !pageMissing(dir, groupStem(in, it->second.real) + ".html")))
      continue;
    std::vector<std::string> before;
    if (it != groups.end()) {
      before = std::move(it->second.files);
      groups.erase(it);
    }
    const bool damaged = in.damagedGroup;
    if (!loadPublishedGroup(os, in, k)) {
      if (refuseDamaged && in.damagedGroup && !damaged) {
        // Nothing of this update is used: the next one draws every group afresh.
        forget();
        out.clear();
        gone.clear();
        error = in.warnings.back();
        return false;
      }
      gone.insert(gone.end(), before.begin(), before.end());
      continue;
    }
    Group g{p.h, std::move(in.groups.back()), {}};
    in.groups.pop_back();
    auto files = groupFiles(in, shownGroup(g.real, options.names), VT, now, options);
    for (const OutFile& f : files) g.files.push_back(f.name);
    // A player page of a player no longer in the group goes.
    for (const std::string& n : before)
      if (std::find(g.files.begin(), g.files.end(), n) == g.files.end()) gone.push_back(n);
    std::move(files.begin(), files.end(), std::back_inserter(out));
    groups.emplace(k, std::move(g));
  }
  if (groups.empty()) {
    forget();
    out.clear();
    gone.clear();
    error = headerFileName(in.name, ".K60") + ": no sub-competition to publish";
    return false;
  }
  header = std::make_unique<DAMHOOFD60>(*in.a);
  std::vector<PublishedGroup> shown;
  for (const auto& [k, g] : groups) shown.push_back(shownGroup(g.real, options.names));
  auto index = indexFiles(in, shown, VT, now, options);
  std::move(index.begin(), index.end(), std::back_inserter(out));
  return true;
}

PublishInput PublishedSite::input() const {
  PublishInput in;
  in.name = key.substr(0, key.find('\1'));
  in.loting = key.find('\1') != std::string::npos;
  if (header) *in.a = *header;
  for (const auto& [k, g] : groups) in.groups.push_back(shownGroup(g.real, NamesShown::Full));
  return in;
}

}  // namespace dam
