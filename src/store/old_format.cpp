/*
 * Converts the records of the older layouts between structs and bytes, in both directions. The
 * public functions compare the span's size with that of the record and then call the field
 * functions, where the competition record passes a 105-byte subspan for each player to the player
 * functions. Strings, integers, reals and pairs go through the shared field helpers, while single
 * bytes and booleans are indexed directly. The result stays in the old structs; nothing here fills
 * the newer records.
 */
#include "store/old_format.h"

#include "store/field_bytes.h"

namespace dam {

namespace {

using field::getInt;
using field::getPairs;
using field::getReal;
using field::getStr;
using field::In;
using field::Out;
using field::putInt;
using field::putPairs;
using field::putReal;
using field::putStr;

// The fields at the offsets of the old layouts; the spans have the record's size.

void decodeHeader(In in, DAMHOOFD& r) {
  r.AANTAL_VELDORANS = in[0];
  getStr(in, 1, r.NAAM_VELDORAN);
  // Each sub-competition has only a name here, 21 bytes with its length byte, against 25 bytes in
  // the newer header. Name 1 starts at 10 and name 9 at 178, ending where the pairs begin at 199.
  for (long k = 1; k <= OUD_AANTAL_SUB; ++k)
    getStr(in, 10 + 21 * static_cast<std::size_t>(k - 1), r.NAAM_SUBKOMP[k]);
  getPairs(in, 199, r.WEDSTRIJDHOOFD);
  r.LSUB = in[299];
}
void encodeHeader(const DAMHOOFD& r, Out out) {
  out[0] = r.AANTAL_VELDORANS;
  putStr(out, 1, r.NAAM_VELDORAN);
  for (long k = 1; k <= OUD_AANTAL_SUB; ++k)
    putStr(out, 10 + 21 * static_cast<std::size_t>(k - 1), r.NAAM_SUBKOMP[k]);
  putPairs(out, 199, r.WEDSTRIJDHOOFD);
  out[299] = r.LSUB;
}

// The offsets equal those of the newer player record up to BARRAGE at 104, which is the last byte
// here. Players therefore follow each other at steps of 105 instead of 123.
void decodePlayer(In in, SPELERREC& r) {
  getStr(in, 0, r.NAAM);
  getStr(in, 21, r.PLAATS);
  getStr(in, 32, r.KORT);
  for (long j = 1; j <= MAXSPEL; ++j) r.RESULT[j] = in[35 + static_cast<std::size_t>(j - 1)];
  r.WEDSTR = in[85];
  r.GEW = in[86];
  r.REM = in[87];
  r.VERL = in[88];
  r.WEDSTRPNT = in[89];
  r.SB = getInt(in, 90);
  r.WP = getInt(in, 92);
  r.KEIZERTOT = getReal(in, 94);
  r.KEIZERPNT = in[100];
  r.VOR_PLAATS = in[101];
  r.KLEURVERH = getInt(in, 102);
  r.BARRAGE = in[104];
}
void encodePlayer(const SPELERREC& r, Out out) {
  putStr(out, 0, r.NAAM);
  putStr(out, 21, r.PLAATS);
  putStr(out, 32, r.KORT);
  // The cast makes the zero-based index unsigned like the span's own; j starts at 1, so j - 1
  // cannot go below zero.
  for (long j = 1; j <= MAXSPEL; ++j) out[35 + static_cast<std::size_t>(j - 1)] = r.RESULT[j];
  out[85] = r.WEDSTR;
  out[86] = r.GEW;
  out[87] = r.REM;
  out[88] = r.VERL;
  out[89] = r.WEDSTRPNT;
  putInt(out, 90, r.SB);
  putInt(out, 92, r.WP);
  putReal(out, 94, r.KEIZERTOT);
  out[100] = r.KEIZERPNT;
  out[101] = r.VOR_PLAATS;
  putInt(out, 102, r.KLEURVERH);
  out[104] = r.BARRAGE;
}

void decodeComp(In in, DAMKOMP& r) {
  for (long p = 1; p <= MAXSPEL; ++p)
    decodePlayer(in.subspan(SIZE_SPELERREC * static_cast<std::size_t>(p - 1), SIZE_SPELERREC),
                 r.SPELER[p]);
  // The players end at 50 * 105 = 5250. The fields behind them stand in another order than in the
  // newer record, with SOORTKOMP and KEIZERBASIS before GESORTEERD, so offsets cannot be carried
  // over by adding a constant.
  r.SOORTKOMP = in[5250];
  r.KEIZERBASIS = in[5251];
  r.GESORTEERD = in[5252] != 0;
  r.KEIZERREKENFAKTOR = in[5253];
  r.AANTAL_SPELERS = in[5254];
  // Both sort arrays include element 0: 51 reals fill 5255..5560 and 51 integers fill 5561..5662.
  for (long i = 0; i <= MAXSPEL; ++i)
    r.SORTGET[i] = getReal(in, 5255 + 6 * static_cast<std::size_t>(i));
  for (long i = 0; i <= MAXSPEL; ++i)
    r.SORTNR[i] = getInt(in, 5561 + 2 * static_cast<std::size_t>(i));
  getPairs(in, 5663, r.WEDSTRIJDSUB);
  r.DRUKPLAATS = in[5763] != 0;
  r.DRUKVORNOT = in[5764] != 0;
  r.AFRONDING = in[5765] != 0;
  r.ONDRES = in[5766] != 0;
}
void encodeComp(const DAMKOMP& r, Out out) {
  for (long p = 1; p <= MAXSPEL; ++p)
    encodePlayer(r.SPELER[p],
                 out.subspan(SIZE_SPELERREC * static_cast<std::size_t>(p - 1), SIZE_SPELERREC));
  out[5250] = r.SOORTKOMP;
  out[5251] = r.KEIZERBASIS;
  // Booleans are written as exactly 1 or 0, whatever non-zero byte they were read from.
  out[5252] = r.GESORTEERD ? 1 : 0;
  out[5253] = r.KEIZERREKENFAKTOR;
  out[5254] = r.AANTAL_SPELERS;
  for (long i = 0; i <= MAXSPEL; ++i)
    putReal(out, 5255 + 6 * static_cast<std::size_t>(i), r.SORTGET[i]);
  for (long i = 0; i <= MAXSPEL; ++i)
    putInt(out, 5561 + 2 * static_cast<std::size_t>(i), r.SORTNR[i]);
  putPairs(out, 5663, r.WEDSTRIJDSUB);
  out[5763] = r.DRUKPLAATS ? 1 : 0;
  out[5764] = r.DRUKVORNOT ? 1 : 0;
  out[5765] = r.AFRONDING ? 1 : 0;
  out[5766] = r.ONDRES ? 1 : 0;
}

}  // namespace

// The exact size is required because decodeHeader reads up to byte 299 without checking; a span of
// 299 or 301 bytes gives false.
bool decode(std::span<const uint8_t> in, DAMHOOFD& r) {
  if (in.size() != SIZE_DAMHOOFD) return false;
  decodeHeader(in, r);
  return true;
}
bool decode(std::span<const uint8_t> in, SPELERREC& r) {
  if (in.size() != SIZE_SPELERREC) return false;
  decodePlayer(in, r);
  return true;
}
bool decode(std::span<const uint8_t> in, DAMKOMP& r) {
  if (in.size() != SIZE_DAMKOMP) return false;
  decodeComp(in, r);
  return true;
}

bool encode(const DAMHOOFD& r, std::span<uint8_t> out) {
  if (out.size() != SIZE_DAMHOOFD) return false;
  encodeHeader(r, out);
  return true;
}
bool encode(const SPELERREC& r, std::span<uint8_t> out) {
  if (out.size() != SIZE_SPELERREC) return false;
  encodePlayer(r, out);
  return true;
}
// Writes into the caller's buffer, which must already be 5767 bytes long; it is never resized
// here.
bool encode(const DAMKOMP& r, std::span<uint8_t> out) {
  if (out.size() != SIZE_DAMKOMP) return false;
  encodeComp(r, out);
  return true;
}

}  // namespace dam
