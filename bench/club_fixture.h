// A club's folder for the benchmarks: a competition of real records (header, groups of players
// who played a round robin, their round files) written straight to disk, and a backup/ holding
// earlier versions of them, built in a fresh temporary folder that is removed again.
//
// The versions are written as entries of the folder's backup/ as a save of the program leaves
// them ("FILE.STAMP", platform/backup.h); every entry has a stamp of its own, in the order the
// saves would have made them.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/init.h"
#include "standings/round_robin_pairs.h"
#include "standings/standings.h"
#include "store/codec.h"
#include "store/records.h"
#include "store/store.h"

namespace dam::bench {

// A fresh folder under $TMPDIR (else /tmp), removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/damclub-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

inline bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// One file of the competition and its content.
struct ClubFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

inline std::string padded(std::string t, std::size_t n) {
  t.resize(std::max(t.size(), n), ' ');
  return t;
}

// Group k of `players` (even) players after `rounds` rounds of their round robin, results from a
// fixed pseudo-random sequence, the standings computed as the program stores them.
inline std::unique_ptr<DAMKOMP60> playedGroup(int k, int players, int rounds,
                                              std::vector<std::vector<uint8_t>>* roundFiles) {
  auto b = std::make_unique<DAMKOMP60>();
  bool pasvor = true;
  INIT(*b, pasvor);
  b->AANTAL_SPELERS = static_cast<uint8_t>(players);
  b->DRUKPLAATS = true;
  for (int p = 1; p <= players; ++p) {
    auto& s = b->SPELER[p];
    s.NAAM = padded("Speler " + std::to_string(k) + "-" + std::to_string(p), 20);
    s.PLAATS = padded(p % 3 ? "Delft" : "Leiden", 10);
    s.KORT = padded(std::string(1, static_cast<char>('A' + p % 26)) +
                        std::string(1, static_cast<char>('A' + (p / 26) % 26)),
                    2);
    s.VOR_PLAATS = 51;
  }
  unsigned rng = 7u + static_cast<unsigned>(k) * 131u;
  for (int r = 1; r <= rounds; ++r) {
    std::vector<uint8_t> file;
    for (auto [w, z] : roundRobinPairs(players, r)) {
      rng = rng * 1103515245u + 12345u;
      const int outcome = static_cast<int>((rng >> 16) % 3);
      const uint8_t rw = outcome == 0 ? 2 : outcome == 1 ? 1 : 0;
      b->SPELER[w].RESULT[z] = rw;
      b->SPELER[z].RESULT[w] = static_cast<uint8_t>(2 - rw);
      file.push_back(static_cast<uint8_t>(w));
      file.push_back(static_cast<uint8_t>(z));
    }
    if (roundFiles) roundFiles->push_back(std::move(file));
  }
  int16_t delnr = 0;
  computeStandings(*b, false, delnr);
  return b;
}

// The files of competition `name`: groups 1..groups of `players` players with `rounds` rounds
// played each, their round files and the header (last).
inline std::vector<ClubFile> clubFiles(const std::string& name, int groups, int players,
                                       int rounds) {
  std::vector<ClubFile> files;
  auto a = std::make_unique<DAMHOOFD60>();
  a->AANTAL_VELDORANS = static_cast<uint8_t>(groups);
  a->NAAM_VELDORAN = name;
  a->LSUB = 1;
  for (int k = 1; k <= groups; ++k) {
    std::vector<std::vector<uint8_t>> rounds_;
    auto b = playedGroup(k, players, rounds, &rounds_);
    files.push_back({subFileName(name, k), encoded(*b)});
    for (int r = 1; r <= rounds; ++r)
      files.push_back(
          {roundFileName(name, r, k), std::move(rounds_[static_cast<std::size_t>(r - 1)])});
    a->SUBKOMP[k].NAAM = "Groep " + std::to_string(k);
    a->SUBKOMP[k].INGEBRUIK = true;
  }
  files.push_back({headerFileName(name, ".K60"), encoded(*a)});
  return files;
}

// An earlier content of a file that differs from the present one and is still a record of its
// kind: a player's name (a group), the header's first group name, the colours of a round.
inline std::vector<uint8_t> earlierContent(const ClubFile& f, int version) {
  std::vector<uint8_t> b = f.bytes;
  const char letter = static_cast<char>('a' + version % 26);
  if (b.size() == recordSize<DAMKOMP60>) {
    auto rec = std::make_unique<DAMKOMP60>();
    decode(b, *rec);
    rec->SPELER[1].NAAM = padded(std::string("Versie ") + letter, 20);
    return encoded(*rec);
  }
  if (b.size() == recordSize<DAMHOOFD60>) {
    auto rec = std::make_unique<DAMHOOFD60>();
    decode(b, *rec);
    rec->SUBKOMP[1].NAAM = std::string("Versie ") + letter;
    return encoded(*rec);
  }
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) std::swap(b[i], b[i + 1]);
  return b;
}

// The stamp of the n-th save (0-based) from 1 January 2026 on, a thousand to a second.
inline std::string nthStamp(long n) {
  const long second = n / 999;
  char buf[32];
  std::snprintf(buf, sizeof buf, "20260101-%02ld%02ld%02ld-%03ld", second / 3600 % 24,
                second / 60 % 60, second % 60, n % 999 + 1);
  return buf;
}

// Writes the files into dir, and `perFile` earlier versions of each into dir/backup, saved
// round after round: the first version of every file, then the second of every file, ...
// Returns the stamp of the first save of the last round of versions (restoring to it gives
// every file its newest kept version). The versions lie as the program keeps them, each in its
// file's folder with backup/.stamp naming the newest; `flat` puts them in backup/ itself, as an
// earlier version of the program kept them, for the program to move on its first save.
inline std::string writeClub(const std::string& dir, const std::vector<ClubFile>& files,
                             int perFile, bool flat = false) {
  for (const ClubFile& f : files) writeBytes(dir + "/" + f.name, f.bytes);
  const std::string backup = dir + "/backup/";
  std::filesystem::create_directory(backup);
  if (!flat && perFile > 0)
    for (const ClubFile& f : files) std::filesystem::create_directory(backup + f.name);
  long n = 0;
  std::string lastRound, newest;
  for (int v = 0; v < perFile; ++v) {
    if (v == perFile - 1) lastRound = nthStamp(n);
    for (const ClubFile& f : files) {
      newest = nthStamp(n++);
      const std::string name = f.name + "." + newest;
      writeBytes(backup + (flat ? name : f.name + "/" + name), earlierContent(f, v));
    }
  }
  if (!flat && !newest.empty()) {
    const std::string line = newest + "\n";
    writeBytes(backup + ".stamp", std::vector<uint8_t>(line.begin(), line.end()));
  }
  return lastRound;
}

}  // namespace dam::bench
