/*
 * Converts the competition records between their in-memory structs and their stored bytes. A
 * public decode or encode, chosen by the type of the record, goes through a template that compares
 * the span's size with recordSize and only then runs the field function for that record. The
 * larger records cut fixed-size subspans and hand them to the field functions of the smaller ones,
 * so a player or result has its layout in one place. The decode and encode function of a record
 * each spell out the same offsets, so a change to one needs the same change in the other.
 */
#include "store/codec.h"

#include "store/field_bytes.h"

namespace dam {

namespace {

using field::getBool;
using field::getByte;
using field::getInt;
using field::getPairs;
using field::getReal;
using field::getStr;
using field::In;
using field::Out;
using field::putBool;
using field::putByte;
using field::putInt;
using field::putPairs;
using field::putReal;
using field::putStr;

// The fields of each record, with the offsets of the stored layout. The decode* and encode*
// functions assume the span has the record's size.

void decodeSub(In in, SUBHOOFD60& r) {
  // The number of bytes read follows from the capacity of the field: a PString<20> takes its
  // length byte plus 20 characters, bytes 0..20, which is why the next field sits at 21.
  getStr(in, 0, r.NAAM);
  r.INGEBRUIK = getBool(in, 21);
  r.TELKOMP = getBool(in, 22);
  r.TELVAN = getByte(in, 23);
  r.TELTOT = getByte(in, 24);
}
void encodeSub(const SUBHOOFD60& r, Out out) {
  putStr(out, 0, r.NAAM);
  putBool(out, 21, r.INGEBRUIK);
  putBool(out, 22, r.TELKOMP);
  putByte(out, 23, r.TELVAN);
  putByte(out, 24, r.TELTOT);
}

void decodeHeader(In in, DAMHOOFD60& r) {
  r.AANTAL_VELDORANS = getByte(in, 0);
  getStr(in, 1, r.NAAM_VELDORAN);
  // SUBKOMP counts from 1 but the bytes from 0, hence k - 1: entry 1 starts at 10, entry 2 at 35
  // and entry 99 at 2460, ending just before the pairs at 2485.
  for (long k = 1; k <= AANTAL_SUB; ++k)
    decodeSub(in.subspan(10 + SIZE_SUBHOOFD60 * (k - 1), SIZE_SUBHOOFD60), r.SUBKOMP[k]);
  // Fifty pairs of bytes fill 2485..2584, which leaves the last byte of the record for LSUB.
  getPairs(in, 2485, r.WEDSTRIJDHOOFD);
  r.LSUB = getByte(in, 2585);
}
void encodeHeader(const DAMHOOFD60& r, Out out) {
  putByte(out, 0, r.AANTAL_VELDORANS);
  putStr(out, 1, r.NAAM_VELDORAN);
  for (long k = 1; k <= AANTAL_SUB; ++k)
    encodeSub(r.SUBKOMP[k], out.subspan(10 + SIZE_SUBHOOFD60 * (k - 1), SIZE_SUBHOOFD60));
  putPairs(out, 2485, r.WEDSTRIJDHOOFD);
  putByte(out, 2585, r.LSUB);
}

void decodePlayer(In in, SPELERREC60& r) {
  getStr(in, 0, r.NAAM);
  getStr(in, 21, r.PLAATS);
  getStr(in, 32, r.KORT);
  // One byte per opponent, RESULT[1] at 35 up to RESULT[50] at 84. The cells are copied as they
  // are, so the codes 98 and 99 pass through like any score.
  for (long j = 1; j <= MAXSPEL; ++j) r.RESULT[j] = getByte(in, 35 + (j - 1));
  r.WEDSTR = getByte(in, 85);
  r.GEW = getByte(in, 86);
  r.REM = getByte(in, 87);
  r.VERL = getByte(in, 88);
  r.WEDSTRPNT = getByte(in, 89);
  // Two bytes, low byte first, read as signed: FF FF gives -1. WP therefore starts at 92, not 91.
  r.SB = getInt(in, 90);
  r.WP = getInt(in, 92);
  // A real takes six bytes in the record, 94..99, although it is a double in memory.
  r.KEIZERTOT = getReal(in, 94);
  r.KEIZERPNT = getByte(in, 100);
  r.VOR_PLAATS = getByte(in, 101);
  r.KLEURVERH = getInt(in, 102);
  r.BARRAGE = getByte(in, 104);
  r.MOYENNE = getReal(in, 105);
  r.TEGMOYENNE = getReal(in, 111);
  r.RESERVE = getReal(in, 117);
}
void encodePlayer(const SPELERREC60& r, Out out) {
  putStr(out, 0, r.NAAM);
  putStr(out, 21, r.PLAATS);
  putStr(out, 32, r.KORT);
  // All 50 cells are written, not just those of players in use, so no byte of the span keeps its
  // earlier content.
  for (long j = 1; j <= MAXSPEL; ++j) putByte(out, 35 + (j - 1), r.RESULT[j]);
  putByte(out, 85, r.WEDSTR);
  putByte(out, 86, r.GEW);
  putByte(out, 87, r.REM);
  putByte(out, 88, r.VERL);
  putByte(out, 89, r.WEDSTRPNT);
  putInt(out, 90, r.SB);
  putInt(out, 92, r.WP);
  // The double is rounded to the 39 fraction bits of the stored real, so a freshly calculated
  // value such as 0.1 can come back slightly different, while a value that was decoded from a
  // record is written back exactly.
  putReal(out, 94, r.KEIZERTOT);
  putByte(out, 100, r.KEIZERPNT);
  putByte(out, 101, r.VOR_PLAATS);
  putInt(out, 102, r.KLEURVERH);
  putByte(out, 104, r.BARRAGE);
  putReal(out, 105, r.MOYENNE);
  putReal(out, 111, r.TEGMOYENNE);
  putReal(out, 117, r.RESERVE);
}

void decodeTable(In in, TABELTYPE& r) {
  getStr(in, 0, r.WIT);
  getStr(in, 21, r.ZWART);
  r.RES = getByte(in, 42);
}
void encodeTable(const TABELTYPE& r, Out out) {
  putStr(out, 0, r.WIT);
  putStr(out, 21, r.ZWART);
  putByte(out, 42, r.RES);
}

// The player block comes first and takes 50 * 123 = 6150 bytes, which fixes the offset of
// GESORTEERD and of everything behind it. A change in the size of a player record shifts all those
// literal offsets.
void decodeComp(In in, DAMKOMP60& r) {
  for (long p = 1; p <= MAXSPEL; ++p)
    decodePlayer(in.subspan(SIZE_SPELERREC60 * (p - 1), SIZE_SPELERREC60), r.SPELER[p]);
  r.GESORTEERD = getBool(in, 6150);
  r.SOORTKOMP = getByte(in, 6151);
  r.MINWED = getByte(in, 6152);
  r.PUNTWINST = getByte(in, 6153);
  r.PUNTREMISE = getByte(in, 6154);
  r.PUNTVERLIES = getByte(in, 6155);
  r.KEIZERBASIS = getByte(in, 6156);
  r.KEIZERREKENFAKTOR = getByte(in, 6157);
  r.KEIZERDAAL = getByte(in, 6158);
  r.KEIZERWRDWINST = getByte(in, 6159);
  r.KEIZERWRDREMISE = getByte(in, 6160);
  r.KEIZERWRDVERLIES = getByte(in, 6161);
  r.KEIZERWRDNIETSPEEL = getByte(in, 6162);
  r.MOYWRDEIGEN = getByte(in, 6163);
  r.MOYWRDTEG = getByte(in, 6164);
  r.MOYTEGWEGEN = getBool(in, 6165);
  r.AANTAL_SPELERS = getByte(in, 6166);
  // SORTGET and SORTNR count from 0, so they have 51 elements and need no k - 1. The reals take 51
  // * 6 = 306 bytes, from 6167 up to 6473, and the integers 51 * 2 = 102 bytes, up to 6575.
  for (long i = 0; i <= MAXSPEL; ++i) r.SORTGET[i] = getReal(in, 6167 + 6 * i);
  for (long i = 0; i <= MAXSPEL; ++i) r.SORTNR[i] = getInt(in, 6473 + 2 * i);
  getPairs(in, 6575, r.WEDSTRIJDSUB);
  r.DRUKPLAATS = getBool(in, 6675);
  r.DRUKVORNOT = getBool(in, 6676);
  r.AFRONDING = getBool(in, 6677);
  r.ONDRES = getBool(in, 6678);
  // The 100 table lines of 43 bytes run from 6679 up to 10979, where the two bytes of TABELTELLER
  // close the record.
  for (long k = 1; k <= DUBMAXSPEL; ++k)
    decodeTable(in.subspan(6679 + SIZE_TABELTYPE * (k - 1), SIZE_TABELTYPE), r.TABEL[k]);
  r.TABELTELLER = getInt(in, 10979);
}
// Mirrors decodeComp offset for offset. Every player slot and table line is written whatever
// AANTAL_SPELERS and TABELTELLER say, because the record has a fixed size.
void encodeComp(const DAMKOMP60& r, Out out) {
  for (long p = 1; p <= MAXSPEL; ++p)
    encodePlayer(r.SPELER[p], out.subspan(SIZE_SPELERREC60 * (p - 1), SIZE_SPELERREC60));
  putBool(out, 6150, r.GESORTEERD);
  putByte(out, 6151, r.SOORTKOMP);
  putByte(out, 6152, r.MINWED);
  putByte(out, 6153, r.PUNTWINST);
  putByte(out, 6154, r.PUNTREMISE);
  putByte(out, 6155, r.PUNTVERLIES);
  putByte(out, 6156, r.KEIZERBASIS);
  putByte(out, 6157, r.KEIZERREKENFAKTOR);
  putByte(out, 6158, r.KEIZERDAAL);
  putByte(out, 6159, r.KEIZERWRDWINST);
  putByte(out, 6160, r.KEIZERWRDREMISE);
  putByte(out, 6161, r.KEIZERWRDVERLIES);
  putByte(out, 6162, r.KEIZERWRDNIETSPEEL);
  putByte(out, 6163, r.MOYWRDEIGEN);
  putByte(out, 6164, r.MOYWRDTEG);
  putBool(out, 6165, r.MOYTEGWEGEN);
  putByte(out, 6166, r.AANTAL_SPELERS);
  for (long i = 0; i <= MAXSPEL; ++i) putReal(out, 6167 + 6 * i, r.SORTGET[i]);
  for (long i = 0; i <= MAXSPEL; ++i) putInt(out, 6473 + 2 * i, r.SORTNR[i]);
  putPairs(out, 6575, r.WEDSTRIJDSUB);
  putBool(out, 6675, r.DRUKPLAATS);
  putBool(out, 6676, r.DRUKVORNOT);
  putBool(out, 6677, r.AFRONDING);
  putBool(out, 6678, r.ONDRES);
  for (long k = 1; k <= DUBMAXSPEL; ++k)
    encodeTable(r.TABEL[k], out.subspan(6679 + SIZE_TABELTYPE * (k - 1), SIZE_TABELTYPE));
  putInt(out, 10979, r.TABELTELLER);
}

void decodeResult(In in, UITSLAG& r) {
  r.WITNR = getByte(in, 0);
  r.ZWARTNR = getByte(in, 1);
  r.RES = getByte(in, 2);
}
void encodeResult(const UITSLAG& r, Out out) {
  putByte(out, 0, r.WITNR);
  putByte(out, 1, r.ZWARTNR);
  putByte(out, 2, r.RES);
}

// Three arrays one after the other: 255 names of 21 bytes end at 5355, 255 KLUB strings end at
// 10710, and 2000 results of 3 bytes end at 16710. Unused entries are read as well.
void decodeExport(In in, WEDSTRIJDREC& r) {
  for (long i = 1; i <= 255; ++i) getStr(in, 21 * (i - 1), r.NAAM[i]);
  for (long i = 1; i <= 255; ++i) getStr(in, 5355 + 21 * (i - 1), r.KLUB[i]);
  for (long i = 1; i <= 2000; ++i)
    decodeResult(in.subspan(10710 + SIZE_UITSLAG * (i - 1), SIZE_UITSLAG), r.WEDSTRIJD[i]);
}
void encodeExport(const WEDSTRIJDREC& r, Out out) {
  for (long i = 1; i <= 255; ++i) putStr(out, 21 * (i - 1), r.NAAM[i]);
  for (long i = 1; i <= 255; ++i) putStr(out, 5355 + 21 * (i - 1), r.KLUB[i]);
  for (long i = 1; i <= 2000; ++i)
    encodeResult(r.WEDSTRIJD[i], out.subspan(10710 + SIZE_UITSLAG * (i - 1), SIZE_UITSLAG));
}

// Wraps a field function with the size check it relies on. F is a template argument whose
// signature contains T, so pairing a record with the field function of another one does not
// compile.
template <typename T, void (*F)(In, T&)>
bool decodeChecked(In in, T& r) {
  // The size must match exactly: a header span of 2585 or 2587 bytes is refused. The check has to
  // come before F, since span indexing and subspan do not report a range error themselves.
  if (in.size() != recordSize<T>) return false;
  F(in, r);
  return true;
}
// The check runs once, for the outermost record; nested records are reached through their field
// functions directly, with subspans already cut to size.
template <typename T, void (*F)(const T&, Out)>
bool encodeChecked(const T& r, Out out) {
  if (out.size() != recordSize<T>) return false;
  F(r, out);
  return true;
}

}  // namespace

bool decode(In in, SUBHOOFD60& r) { return decodeChecked<SUBHOOFD60, decodeSub>(in, r); }
bool decode(In in, DAMHOOFD60& r) { return decodeChecked<DAMHOOFD60, decodeHeader>(in, r); }
bool decode(In in, SPELERREC60& r) { return decodeChecked<SPELERREC60, decodePlayer>(in, r); }
bool decode(In in, TABELTYPE& r) { return decodeChecked<TABELTYPE, decodeTable>(in, r); }
bool decode(In in, DAMKOMP60& r) { return decodeChecked<DAMKOMP60, decodeComp>(in, r); }
bool decode(In in, UITSLAG& r) { return decodeChecked<UITSLAG, decodeResult>(in, r); }
bool decode(In in, WEDSTRIJDREC& r) { return decodeChecked<WEDSTRIJDREC, decodeExport>(in, r); }

// The result has to be looked at when the caller supplies the buffer: on false nothing has been
// written to it.
bool encode(const SUBHOOFD60& r, Out out) { return encodeChecked<SUBHOOFD60, encodeSub>(r, out); }
bool encode(const DAMHOOFD60& r, Out out) {
  return encodeChecked<DAMHOOFD60, encodeHeader>(r, out);
}
bool encode(const SPELERREC60& r, Out out) {
  return encodeChecked<SPELERREC60, encodePlayer>(r, out);
}
bool encode(const TABELTYPE& r, Out out) { return encodeChecked<TABELTYPE, encodeTable>(r, out); }
bool encode(const DAMKOMP60& r, Out out) { return encodeChecked<DAMKOMP60, encodeComp>(r, out); }
bool encode(const UITSLAG& r, Out out) { return encodeChecked<UITSLAG, encodeResult>(r, out); }
bool encode(const WEDSTRIJDREC& r, Out out) {
  return encodeChecked<WEDSTRIJDREC, encodeExport>(r, out);
}

}  // namespace dam
