// The program state shared by the operations: the header A, the loaded sub-competition B, the
// export record C and the switches and strings that go with them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/os.h"
#include "store/records.h"

namespace dam {

// The last whole state of the competition in memory: the header and the sub-competition as they
// were last loaded, saved or left by a finished operation, with the number that record belongs
// to. This, and never a record half-way through an operation, is what a hang-up writes.
struct SavePoint {
  std::unique_ptr<DAMHOOFD60> A = std::make_unique<DAMHOOFD60>();  // LSUB as it would be written
  std::unique_ptr<DAMKOMP60> B = std::make_unique<DAMKOMP60>();
  uint8_t SUBNR = 0;  // 0: no sub-competition of this header loaded
};

struct Globals {
  std::unique_ptr<DAMHOOFD60> pA = std::make_unique<DAMHOOFD60>();
  std::unique_ptr<DAMKOMP60> pB = std::make_unique<DAMKOMP60>();
  std::unique_ptr<WEDSTRIJDREC> pC = std::make_unique<WEDSTRIJDREC>();
  DAMHOOFD60& A = *pA;
  DAMKOMP60& B = *pB;
  WEDSTRIJDREC& C = *pC;

  uint8_t SUBNR = 0;
  // While a previous ranking list is loaded (SUBNR 100..198): the round it shows the standings
  // after, for the frame.
  uint8_t previousListRound = 0;
  bool PASVORNOTAAN = true;
  int16_t DELNR = 0;
  uint8_t NRSPELER = 0;
  bool UITZONDERING = false;
  KONSTANTTYPE KON;
  PString<4> EXTENSIE{".K60"};
  PString<5> FORMAAT{"*.K60"};
  PString<10> P_COMPR, P_NORM, P_BREED;
  uint16_t DAG = 0, MAAND = 0, JAAR = 0;
  uint16_t UUR = 0, MINUUT = 0, SEC = 0;
  PString<4> VERNUM{"6.14"};
  PString<18> VERSIE{"08.06.1992"};

  SavePoint saved;
  // Files whose last write failed (kept by the store; a later successful write takes a name off).
  std::vector<std::string> unwritten;
  // The lock of the competition in memory, taken before the first of its files was read (or,
  // for a new one, as soon as it had a name) and held until it is closed.
  std::string lockedName;
  std::unique_ptr<platform::FileLock> lock;

  Globals() = default;
  Globals(const Globals&) = delete;
  Globals& operator=(const Globals&) = delete;
};

}  // namespace dam
