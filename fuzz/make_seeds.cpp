// Writes the seed corpus of the fuzz targets: sound files of every kind made here, the demo
// competition of damclub-tool seed, and damaged variants (cut short, one byte too long, right
// size with counts out of range).
//   fuzz_make_seeds CORPUS_DIR DEMO_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "dump_input.h"
#include "replay.h"

namespace fs = std::filesystem;
using namespace dam;
using Buf = std::vector<uint8_t>;

namespace {

// Seeds written so far per kind. write() takes the next file number from it, and main prints it at
// the end, "dump" included.
std::map<std::string, int> counts;
// Set once in main, before the first write; each kind gets a folder of its own below it.
fs::path root;

void write(const std::string& kind, const Buf& bytes) {
  fs::create_directories(root / kind);
  const fs::path file = root / kind / ("seed-" + std::to_string(++counts[kind]));
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The kind's number in the drawing target's first byte; -1 for kinds it does not draw.
int drawKind(const std::string& kind) {
  if (kind == "sub") return 0;
  if (kind == "header") return 1;
  if (kind == "round") return 2;
  if (kind == "language") return 3;
  return -1;
}

// A seed of a loader's kind; the same file for the dump tool under the name of its kind; and for
// the drawing target: the first file of a kind with each of its variants, the others with one
// each in turn.
void add(const std::string& kind, const Buf& bytes) {
  write(kind, bytes);
  if (const int prefix = fuzz::dumpPrefix(kind); prefix >= 0) {
    Buf dumped{static_cast<uint8_t>(prefix)};
    dumped.insert(dumped.end(), bytes.begin(), bytes.end());
    write("dump", dumped);
  }
  const int number = drawKind(kind);
  if (number < 0) return;
  const int variants = fuzz::kDrawVariants[number];
  const int nth = counts[kind];
  for (int v = 0; v < variants; ++v) {
    if (nth > 1 && v != nth % variants) continue;
    // The variant, and a player for the player view that differs from seed to seed.
    Buf drawn{static_cast<uint8_t>(number + fuzz::kDrawKinds * v), static_cast<uint8_t>(nth + v)};
    static_assert(fuzz::kDrawPrefix == 2);
    drawn.insert(drawn.end(), bytes.begin(), bytes.end());
    write("draw", drawn);
  }
}

// The sound file and the same cut short and one byte too long.
void addWithDamage(const std::string& kind, const Buf& bytes) {
  add(kind, bytes);
  // An empty file has no last byte to drop, and end() - 1 would then point before the buffer.
  if (!bytes.empty()) add(kind, Buf(bytes.begin(), bytes.end() - 1));
  Buf longer = bytes;
  longer.push_back(0);
  add(kind, longer);
}

// A file that cannot be opened gives an empty buffer, not an error.
Buf readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Buf(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Buf text(const std::string& s) { return Buf(s.begin(), s.end()); }

void headers(const Texts& VT) {
  auto a = std::make_unique<DAMHOOFD60>();
  fuzz::goodHeader(*a, VT);
  addWithDamage("header", encoded(*a));
  add("header", Buf());
  // Copied from the sound header, as are the variants below, so that only the fields set here
  // differ from it.
  auto all = std::make_unique<DAMHOOFD60>(*a);
  all->AANTAL_VELDORANS = AANTAL_SUB;
  for (int k = 1; k <= AANTAL_SUB; ++k) {
    all->SUBKOMP[k].NAAM = "Groep " + std::to_string(k);
    all->SUBKOMP[k].INGEBRUIK = true;
  }
  all->LSUB = 99;
  add("header", encoded(*all));
  // Counts and numbers out of their ranges.
  for (uint8_t count : {uint8_t{100}, uint8_t{255}}) {
    auto bad = std::make_unique<DAMHOOFD60>(*a);
    bad->AANTAL_VELDORANS = count;
    add("header", encoded(*bad));
  }
  auto odd = std::make_unique<DAMHOOFD60>(*a);
  odd->LSUB = 200;
  odd->SUBKOMP[1].TELKOMP = true;
  odd->SUBKOMP[1].TELVAN = 90;
  odd->SUBKOMP[1].TELTOT = 250;
  odd->SUBKOMP[1].NAAM.len = 255;
  odd->WEDSTRIJDHOOFD[1][1] = 255;
  add("header", encoded(*odd));
}

void subs() {
  for (int n : {0, 1, 12, 50})
    for (uint8_t soort = 0; soort <= 3; ++soort) {
      auto b = fuzz::goodSub(n, soort);
      // Encoded before computeStandings, which changes the record in place.
      add("sub", encoded(*b));
      // The same with its standings computed and stored.
      int16_t del = 0;
      StandingsPolicy policy;
      policy.keizer = untilStable(5);
      computeStandings(*b, false, del, policy);
      add("sub", encoded(*b));
    }
  auto b = fuzz::goodSub(12, 0);
  addWithDamage("sub", encoded(*b));
  // Right size, counts out of range.
  auto tooMany = std::make_unique<DAMKOMP60>(*b);
  // One more than the 50 players of a full group.
  tooMany->AANTAL_SPELERS = 51;
  add("sub", encoded(*tooMany));
  auto sorted = std::make_unique<DAMKOMP60>(*b);
  sorted->GESORTEERD = true;
  // SORTNR holds player numbers counted from 1, so with GESORTEERD set these zeros name no player.
  for (long i = 0; i <= MAXSPEL; ++i) sorted->SORTNR[i] = 0;
  add("sub", encoded(*sorted));
  // Both lie within 1 to 50 but beyond the 12 players of this group, 13 being the first that does;
  // the other places stay 0.
  sorted->SORTNR[1] = 50;
  sorted->SORTNR[2] = 13;
  add("sub", encoded(*sorted));
  auto odd = std::make_unique<DAMKOMP60>(*b);
  odd->SOORTKOMP = 9;
  odd->TABELTELLER = -3;
  // In a sound record the two sides of a game add up to 2, as 2 and 0 or 1 and 1; these do
  // neither.
  odd->SPELER[1].RESULT[2] = 200;
  odd->SPELER[2].RESULT[1] = 89;
  odd->SPELER[3].WEDSTR = 255;
  // The lowest 16-bit value, whose negation does not fit in 16 bits.
  odd->SPELER[3].KLEURVERH = -32768;
  odd->SPELER[5].VOR_PLAATS = 255;
  odd->WEDSTRIJDSUB[1][1] = 40;
  odd->WEDSTRIJDSUB[1][2] = 0;
  add("sub", encoded(*odd));
  auto keizer = fuzz::goodSub(30, 1);
  keizer->KEIZERBASIS = 255;
  keizer->KEIZERREKENFAKTOR = 255;
  keizer->KEIZERDAAL = 0;
  keizer->KEIZERWRDWINST = 255;
  add("sub", encoded(*keizer));
}

void rounds() {
  add("round", Buf());
  add("round", Buf{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // An odd number of bytes leaves the last pair half filled.
  add("round", Buf{1, 2, 3});
  add("round", Buf{12, 0, 0, 11, 13, 1});
  add("round", Buf{51, 1});
  Buf full;
  // 51 pairs with every number from 1 to 50. Pair 25 is 26-26 and pair 50 is 1-1, a player against
  // himself, and pair 51 repeats the first, 2-8.
  for (int i = 1; i <= 51; ++i) {
    full.push_back(static_cast<uint8_t>(i % 50 + 1));
    full.push_back(static_cast<uint8_t>((i * 7) % 50 + 1));
  }
  add("round", full);
}

void exports() {
  auto b = fuzz::goodSub(12, 0);
  auto c = std::make_unique<WEDSTRIJDREC>();
  fillRatingRecord(*b, *c);
  addWithDamage("export", encoded(*c));
}

void languages(const Texts& VT) {
  // The language file must have been built first: the slices below need at least 20 records of 43
  // bytes, 860 in all.
  const Buf built = readFile(fs::path(DAM_BINARY_DIR) / "MIRADOLE.TXT");
  addWithDamage("language", built);
  add("language", Buf(built.begin(), built.begin() + 43 * 20));
  // A few records with numbers out of range and long length bytes.
  Buf few = Buf(built.begin(), built.begin() + 43 * 3);
  // Numbers are stored low byte first: F4 01 is 0x01F4. Offset 43 starts the second record, and
  // offset 2 is the length byte of the first, where 255 runs past the 40 bytes left in the record.
  few[0] = 0xF4;
  few[1] = 0x01;  // 500
  few[43] = 0xFF;
  few[44] = 0xFF;  // -1
  few[2] = 255;
  add("language", few);
  (void)VT;
}

void settings(const Texts& VT) {
  // Names and values come from the built texts, so the seeds follow the language file.
  const std::string on = VT[100], off = VT[101], debug = VT[102], loting = VT[103];
  add("settings", Buf());
  add("settings", text(debug + "=" + on + "\r\n" + loting + "=" + off + "\r\n"));
  // Spaces around the parts and bare line feeds, then 0x1A, the DOS end-of-file mark, with a
  // second value for the same setting behind it.
  add("settings", text("  " + loting + " =  ON \n" + debug + "=OFF\x1a" + debug + "=" + on));
  // Blank lines, an empty name, a name without "=", a doubled "=" and a long last line without an
  // end.
  add("settings", text("\r\r=\n" + debug + "\n==" + on + "\r\n" + std::string(300, 'x')));
}

void oldFormat() {
  addWithDamage("old_header", fuzz::oldBytes(*fuzz::goodOldHeader(2), SIZE_DAMHOOFD));
  add("old_header", fuzz::oldBytes(*fuzz::goodOldHeader(9), SIZE_DAMHOOFD));
  add("old_header", fuzz::oldBytes(*fuzz::goodOldHeader(0), SIZE_DAMHOOFD));
  auto bad = fuzz::goodOldHeader(2);
  bad->AANTAL_VELDORANS = 10;
  add("old_header", fuzz::oldBytes(*bad, SIZE_DAMHOOFD));
  // Both kinds get the same bytes, since each is read from an old group file.
  for (const char* kind : {"old_sub", "old_totals"}) {
    for (int n : {0, 10, 50})
      for (uint8_t soort = 0; soort <= 3; ++soort)
        add(kind, fuzz::oldBytes(*fuzz::goodOldSub(n, soort), SIZE_DAMKOMP));
    auto sub = fuzz::goodOldSub(10, 0);
    addWithDamage(kind, fuzz::oldBytes(*sub, SIZE_DAMKOMP));
    sub->AANTAL_SPELERS = 51;
    add(kind, fuzz::oldBytes(*sub, SIZE_DAMKOMP));
    // Back to a sound count, so that only the order is wrong in the next seed: 0 names no player
    // and 40 is beyond the 10.
    sub->AANTAL_SPELERS = 10;
    sub->GESORTEERD = true;
    sub->SORTNR[1] = 0;
    sub->SORTNR[2] = 40;
    add(kind, fuzz::oldBytes(*sub, SIZE_DAMKOMP));
  }
}

// The files of damclub-tool seed, sorted by kind.
void demo(const fs::path& dir) {
  // With the error code, a folder that cannot be opened yields no entries instead of an exception,
  // and the corpus simply lacks the demo files.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;  // backup/ and anything else that is no file
    const std::string name = e.path().filename().string();
    const Buf bytes = readFile(e.path());
    // Name before size: headers go by their ending and rounds by the "@", and what remains counts
    // as a group only at its exact size. Other files are passed over.
    if (name.ends_with(".K60"))
      add("header", bytes);
    else if (name.find('@') != std::string::npos)
      add("round", bytes);
    else if (bytes.size() == SIZE_DAMKOMP60)
      add("sub", bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_DIR DEMO_DIR\n");
    return 2;
  }
  root = argv[1];
  // Clears everything under CORPUS_DIR so that no seeds of an earlier run stay behind. DEMO_DIR
  // must lie outside it, as it is read only at the end.
  fs::remove_all(root);
  const Texts& VT = fuzz::builtTexts();
  headers(VT);
  subs();
  rounds();
  exports();
  languages(VT);
  settings(VT);
  oldFormat();
  demo(argv[2]);
  for (const auto& [kind, n] : counts) std::printf("%s: %d seeds\n", kind.c_str(), n);
  return 0;
}
