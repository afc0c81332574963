// damclub-tool serve under load, on loopback only: the demo competition served on a free port of
// 127.0.0.1, then 200 clients at once ask 20,000 pages in all (100 each, over connections kept
// open as a browser keeps them), and the benchmark reports the requests per second and the
// latency of a request (median and 99th percentile, in milliseconds). It stops by itself: every
// client has its count and the client library's timeouts, and the server is stopped afterwards
// (and would stop itself after two minutes).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/serve_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 200;
constexpr int kRequests = 20000;

// The pages a member's phone and the club screen ask for.
const char* const kPages[] = {"/",
                              "/DEMO-1.html",
                              "/DEMO-2.html",
                              "/screen.html",
                              "/DEMO-2-standings.csv",
                              "/DEMO-1-p1.html"};

struct Server {
  std::string dir;
  pid_t pid = -1;
  int port = 0;

  Server() {
    char tmpl[] = "/tmp/damclub-bench-serve-XXXXXX";
    dir = ::mkdtemp(tmpl);
    const std::string tool = std::string(DAM_BINARY_DIR) + "/damclub-tool";
    if (std::system(("cd '" + dir + "' && '" + tool + "' seed >/dev/null").c_str()) != 0) return;
    const dam::test::ServeProcess s = dam::test::startServe(dir, 120);
    pid = s.pid;
    port = s.port;
  }
  ~Server() {
    dam::test::stopServe(pid);
    std::filesystem::remove_all(dir);
  }
};

double percentile(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1)));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

void BM_ServeLoad(benchmark::State& state) {
  Server server;
  if (server.port <= 0) {
    state.SkipWithError("the server did not start");
    return;
  }
  for (auto _ : state) {
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int> failed{0};
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client cli("127.0.0.1", server.port);
        cli.set_keep_alive(true);
        cli.set_tcp_nodelay(true);
        cli.set_connection_timeout(5, 0);
        cli.set_read_timeout(5, 0);
        cli.set_write_timeout(5, 0);
        auto& mine = latencies[static_cast<std::size_t>(c)];
        for (int i = 0; i < kRequests / kClients; ++i) {
          const char* page = kPages[static_cast<std::size_t>(c + i) % std::size(kPages)];
          const auto t0 = Clock::now();
          const auto res = cli.Get(page);
          const auto t1 = Clock::now();
          if (!res || res->status != 200) ++failed;
          mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
      });
    for (auto& t : clients) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_ms"] = percentile(all, 0.50);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["max_ms"] = percentile(all, 1.0);
    state.counters["failed"] = failed.load();
  }
}
BENCHMARK(BM_ServeLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
