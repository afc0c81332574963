// The records of the previous file generation, read when an old competition is converted: the
// header file ".khf" (at most 9 sub-competitions), one file per sub-competition and the totals
// file ".KON". Their byte codecs follow the same rules as those of codec.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/pascal.h"
#include "store/records.h"

namespace dam {

constexpr int OUD_AANTAL_SUB = 9;

constexpr std::size_t SIZE_DAMHOOFD = 300;
constexpr std::size_t SIZE_SPELERREC = 105;
constexpr std::size_t SIZE_DAMKOMP = 5767;

struct DAMHOOFD {  // 300 bytes
  uint8_t AANTAL_VELDORANS = 0;
  PString<8> NAAM_VELDORAN;
  Arr<PString<20>, 1, OUD_AANTAL_SUB> NAAM_SUBKOMP;
  Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL> WEDSTRIJDHOOFD;
  uint8_t LSUB = 0;
};

// The first 105 bytes of SPELERREC60: no moyenne values and no reserve.
struct SPELERREC {  // 105 bytes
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
};

struct DAMKOMP {  // 5767 bytes
  Arr<SPELERREC, 1, MAXSPEL> SPELER;
  uint8_t SOORTKOMP = 0;
  uint8_t KEIZERBASIS = 0;
  bool GESORTEERD = false;
  uint8_t KEIZERREKENFAKTOR = 0;
  uint8_t AANTAL_SPELERS = 0;
  Arr<double, 0, MAXSPEL> SORTGET;
  Arr<int16_t, 0, MAXSPEL> SORTNR;
  Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL> WEDSTRIJDSUB;
  bool DRUKPLAATS = false;
  bool DRUKVORNOT = false;
  bool AFRONDING = false;
  bool ONDRES = false;
};

// decode: false (record untouched) unless the span holds exactly one record.
// encode: false (span untouched) unless the span has exactly the record's size.
bool decode(std::span<const uint8_t> in, DAMHOOFD& r);
bool decode(std::span<const uint8_t> in, SPELERREC& r);
bool decode(std::span<const uint8_t> in, DAMKOMP& r);
bool encode(const DAMHOOFD& r, std::span<uint8_t> out);
bool encode(const SPELERREC& r, std::span<uint8_t> out);
bool encode(const DAMKOMP& r, std::span<uint8_t> out);

}  // namespace dam
