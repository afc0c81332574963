// A print file read back as pages and drawn as a PDF: what damclub-tool pdf does with a whole
// print file, and the pdf: printer with each printout (all groups at once is some 170 pages of a
// club's full season; the sweep goes to 200).
#include "platform/pdf_render.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/printer_stream.h"

namespace dam {
namespace {

// Pages of a compressed cross table: a wide title, 60 condensed lines of 120 characters with
// wide scores in them, a form feed.
std::string season(int pages) {
  std::string s;
  for (int p = 0; p < pages; ++p) {
    s += "\x0f\x0e*******\x0f\r\n\x0eGroep A\r\n\x0e*******\r\n\x0f\r\n";
    for (int l = 0; l < 60; ++l) {
      s += '\x0f';
      s += std::to_string(l % 50 + 1);
      s += " Speler met een naam  ";
      for (int c = 0; c < 30; ++c) s += (c == l % 30) ? "* " : "2 ";
      s += "\x0e"
           "29\x12\x14 \x0f"
           "28- 1- 0 \x0e"
           "57\x12\x14 \x0f"
           "1597\r\n";
    }
    s += "\f";
  }
  return s;
}

void BM_ParseStream(benchmark::State& state) {
  const std::string s = season(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto pages = platform::parsePrinterStream(s);
    benchmark::DoNotOptimize(pages.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_ParseStream)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_StreamToPdf(benchmark::State& state) {
  const std::string s = season(static_cast<int>(state.range(0)));
  char path[] = "/tmp/damclub-bench-XXXXXX";
  int fd = ::mkstemp(path);
  if (fd >= 0) ::close(fd);
  std::string error;
  for (auto _ : state)
    if (!platform::printStreamToPdf(s, path, error)) state.SkipWithError(error.c_str());
  ::unlink(path);
}
BENCHMARK(BM_StreamToPdf)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dam
