// The competition records, field for field as they are stored; the byte codecs are in codec.h.
#pragma once

#include <cstdint>
#include <optional>

#include "base/pascal.h"

namespace dam {

constexpr int MAXSPEL = 50;
constexpr int DUBMAXSPEL = 100;
constexpr int AANTAL_SUB = 99;

// The scoring systems, by the value SOORTKOMP stores.
enum class ScoringSystem : uint8_t {
  Points = 0,   // points per game
  Keizer = 1,   // the Keizer system: points weighted by the opponent's value
  Swiss = 2,    // the Swiss system
  Moyenne = 3,  // points per game, with the opponents' average
};
// The system a stored SOORTKOMP names; none for any other byte, whose standings keys the
// computation leaves as they are.
constexpr std::optional<ScoringSystem> scoringSystem(uint8_t SOORTKOMP) {
  if (SOORTKOMP > 3) return std::nullopt;
  return static_cast<ScoringSystem>(SOORTKOMP);
}
constexpr uint8_t stored(ScoringSystem s) { return static_cast<uint8_t>(s); }

// Result cells.
constexpr uint8_t RES_VERLIES = 0;
constexpr uint8_t RES_REMISE = 1;
constexpr uint8_t RES_WINST = 2;
constexpr uint8_t RES_UITGESTELD = 98;
constexpr uint8_t RES_GEEN = 99;

struct SUBHOOFD60 {  // 25 bytes
  PString<20> NAAM;
  bool INGEBRUIK = false;
  bool TELKOMP = false;
  uint8_t TELVAN = 0;
  uint8_t TELTOT = 0;
};

struct DAMHOOFD60 {  // 2586 bytes
  uint8_t AANTAL_VELDORANS = 0;
  PString<8> NAAM_VELDORAN;
  Arr<SUBHOOFD60, 1, AANTAL_SUB> SUBKOMP;
  Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL> WEDSTRIJDHOOFD;
  uint8_t LSUB = 0;
};

struct SPELERREC60 {  // 123 bytes
  PString<20> NAAM;
  PString<10> PLAATS;
  PString<2> KORT;
  Arr<uint8_t, 1, MAXSPEL> RESULT;
  uint8_t WEDSTR = 0;
  uint8_t GEW = 0;
  uint8_t REM = 0;
  uint8_t VERL = 0;
  uint8_t WEDSTRPNT = 0;
  int16_t SB = 0;
  int16_t WP = 0;
  double KEIZERTOT = 0;
  uint8_t KEIZERPNT = 0;
  uint8_t VOR_PLAATS = 0;
  int16_t KLEURVERH = 0;
  uint8_t BARRAGE = 0;
  double MOYENNE = 0;
  double TEGMOYENNE = 0;
  double RESERVE = 0;
};

struct TABELTYPE {  // 43 bytes
  PString<20> WIT;
  PString<20> ZWART;
  uint8_t RES = 0;
};

struct DAMKOMP60 {  // 10981 bytes
  Arr<SPELERREC60, 1, MAXSPEL> SPELER;
  bool GESORTEERD = false;
  uint8_t SOORTKOMP = 0;
  uint8_t MINWED = 0;
  uint8_t PUNTWINST = 2;
  uint8_t PUNTREMISE = 1;
  uint8_t PUNTVERLIES = 0;
  uint8_t KEIZERBASIS = 0;
  uint8_t KEIZERREKENFAKTOR = 0;
  uint8_t KEIZERDAAL = 1;
  uint8_t KEIZERWRDWINST = 100;
  uint8_t KEIZERWRDREMISE = 50;
  uint8_t KEIZERWRDVERLIES = 0;
  uint8_t KEIZERWRDNIETSPEEL = 33;
  uint8_t MOYWRDEIGEN = 1;
  uint8_t MOYWRDTEG = 1;
  bool MOYTEGWEGEN = false;
  uint8_t AANTAL_SPELERS = 0;
  Arr<double, 0, MAXSPEL> SORTGET;
  Arr<int16_t, 0, MAXSPEL> SORTNR;
  Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL> WEDSTRIJDSUB;
  bool DRUKPLAATS = false;
  bool DRUKVORNOT = true;
  bool AFRONDING = true;
  bool ONDRES = false;
  Arr<TABELTYPE, 1, DUBMAXSPEL> TABEL;
  int16_t TABELTELLER = 1;
};

struct UITSLAG {  // 3 bytes
  uint8_t WITNR = 0;
  uint8_t ZWARTNR = 0;
  uint8_t RES = 0;
};

struct WEDSTRIJDREC {  // 16710 bytes
  Arr<PString<20>, 1, 255> NAAM;
  Arr<PString<20>, 1, 255> KLUB;
  Arr<UITSLAG, 1, 2000> WEDSTRIJD;
};

// One line of a Swiss ranking (memory only).
struct VOLGTYPE {
  PString<20> NAAM;
  int16_t WEDSTR = 0;
  int16_t PUNTEN = 0;
  int16_t WP = 0;
  int16_t SB = 0;
  int16_t RANGNR = 0;
  int16_t KLEURVERH = 0;
  int16_t NUMMER = 0;
};
using RIJTYPE = Arr<uint8_t, 1, MAXSPEL>;

struct KONSTANTTYPE {
  bool DEBUG = false;
  bool LOTING = false;
};

}  // namespace dam
