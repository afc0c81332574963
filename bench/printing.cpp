// Printing all groups at once of a club's full competition (99 groups of 50 players after 49
// rounds) with the file: and the pdf: printer, in turn in one run: ratio_pdf_file is what the PDF
// costs against the print file alone (the goal: at most 3), in time and in processor time. The
// printout holds each group's full standings with the cross table; every round of printing adds
// it again to the same print file and PDF, so the later rounds show what a printout costs when
// the PDF already holds many.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "app.h"
#include "club_fixture.h"
#include "competition/comp_files.h"
#include "core/init.h"
#include "platform/os.h"
#include "platform/pdf_book.h"
#include "reports/series_print.h"
#include "shell/printer_codes.h"
#include "shell/shell.h"
#include "support/script_terminal.h"
#include "ui/console/console.h"
#include "ui/printer_check.h"

namespace dam {
namespace {

constexpr int kGroups = 99;

// A competition folder printing to `kind` (a print file or a PDF in the folder); each round of
// printing is a run of the program of its own on a scripted terminal, the printer staying.
struct PrintingClub {
  bench::TempFolder dir;
  std::unique_ptr<platform::PosixOs> os;
  std::string prn;

  explicit PrintingClub(const std::string& kind) {
    const auto files = bench::clubFiles("CLUB", kGroups, 50, 49);
    bench::writeClub(dir.path(), files, 0);
    prn = dir.path() + (kind == "pdf" ? "/club.prn" : "/LPT1.PRN");
    const std::string setting = kind == "pdf" ? "pdf:" + dir.path() + "/club.pdf" : "file:" + prn;
    os = std::make_unique<platform::PosixOs>(dir.path(), platform::makePrinter(setting));
  }
  // All groups, 1 to 99: the number of reports printed, -1 when the competition did not open.
  int printAll() {
    ScriptTerminal term;
    Console con(term);
    auto app = std::make_unique<App>(con, *os);
    if (startModules(*app, {"", DAM_BINARY_DIR}).empty()) return -1;  // no language file
    setPrinterStrings(app->g, false);
    emptyState(*app);
    if (!readHeaderFile(*app, "CLUB.K60") || !LAADSUB(*app, 1)) return -1;
    const std::size_t before = printed();
    term.type("1").enter().type(std::to_string(kGroups)).enter();
    SERIEPRINT(*app);
    // The printout ends with its menu operation, as the program's main loop ends it.
    if (!endPrintout(app->ui)) return -1;
    return static_cast<int>(printed() - before);
  }
  // The reports in the print file: each names its group in its title.
  std::size_t printed() const {
    std::size_t n = 0;
    if (FILE* f = std::fopen(prn.c_str(), "rb")) {
      std::string all;
      char buf[1 << 16];
      for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) all.append(buf, got);
      std::fclose(f);
      for (std::size_t at = all.find("\x0eGroep "); at != std::string::npos;
           at = all.find("\x0eGroep ", at + 1))
        ++n;
    }
    return n;
  }
};

double cpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_PrintAllGroups(benchmark::State& state) {
  static PrintingClub file("file");
  static PrintingClub pdf("pdf");
  using Clock = std::chrono::steady_clock;
  double fileMs = 0, pdfMs = 0, fileCpu = 0, pdfCpu = 0, pdfFirst = 0, pdfLast = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    double c0 = cpuSeconds();
    const int a = file.printAll();
    fileMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    fileCpu += cpuSeconds() - c0;
    t0 = Clock::now();
    c0 = cpuSeconds();
    const int b = pdf.printAll();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    pdfMs += ms;
    if (pdfFirst == 0) pdfFirst = ms;
    pdfLast = ms;
    pdfCpu += cpuSeconds() - c0;
    if (a != kGroups || b != kGroups) state.SkipWithError("not every group was printed");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["file_ms"] = fileMs / n;
  state.counters["pdf_ms"] = pdfMs / n;
  state.counters["ratio_pdf_file"] = fileMs > 0 ? pdfMs / fileMs : 0;
  state.counters["file_cpu_ms"] = 1000 * fileCpu / n;
  state.counters["pdf_cpu_ms"] = 1000 * pdfCpu / n;
  state.counters["cpu_ratio_pdf_file"] = fileCpu > 0 ? pdfCpu / fileCpu : 0;
  // The printout into an empty PDF against the last one, into a PDF holding all those before.
  state.counters["pdf_first_ms"] = pdfFirst;
  state.counters["pdf_last_ms"] = pdfLast;
  platform::PdfBook book(pdf.dir.path() + "/club.pdf");
  state.counters["pdf_pages"] = book.open() ? book.pageCount() : 0;
}
BENCHMARK(BM_PrintAllGroups)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dam
