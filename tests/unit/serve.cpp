// damclub-tool serve, run as a club runs it, on the demo competition and spoken to over loopback
// only: the pages and the club screen are served, everything else of the folder and every other
// method is refused, a changed file is announced to the open pages and served anew, a damaged
// one leaves the last good pages, and the competition's lock is never taken.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/serve_process.h"
#include "tool_run.h"

namespace dam {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Reply {
  int status = 0;
  std::string head;  // status line and headers
  std::string body;
};

// A connection to the port of 127.0.0.1; -1 when there is none.
int connectTo(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return s;
  ::close(s);
  return -1;
}

// What arrives on `s` until the server closes, `enough` says so of all that came, or `seconds`
// have passed.
std::string receive(int s, int seconds,
                    const std::function<bool(const std::string&)>& enough = nullptr) {
  std::string all;
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  char buf[4096];
  while (Clock::now() < until) {
    pollfd p{s, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::recv(s, buf, sizeof buf, 0);
    if (n <= 0) break;
    all.append(buf, static_cast<std::size_t>(n));
    if (enough && enough(all)) break;
  }
  return all;
}

// Sends `request` as it stands and reads the reply until the server closes (at most 5 s).
Reply ask(int port, const std::string& request) {
  Reply r;
  const int s = connectTo(port);
  if (s < 0) return r;
  for (std::size_t sent = 0; sent < request.size();) {
    const ssize_t n = ::send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the server may close before it has read everything
    sent += static_cast<std::size_t>(n);
  }
  const std::string all = receive(s, 5);
  ::close(s);
  const auto end = all.find("\r\n\r\n");
  r.head = all.substr(0, end);
  if (end != std::string::npos) r.body = all.substr(end + 4);
  if (all.rfind("HTTP/1.1 ", 0) == 0) r.status = std::atoi(all.c_str() + 9);
  return r;
}

Reply get(int port, const std::string& target, const std::string& method = "GET",
          const std::string& extra = "") {
  return ask(port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra +
                       "Connection: close\r\n\r\n");
}

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The demo competition in a folder of its own, served on a free port of 127.0.0.1; the server
// stops by itself after a minute at the latest.
class Served : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/damclub-serve-XXXXXX";
    dir = ::mkdtemp(tmpl);
    ASSERT_EQ(test::tool(dir, "seed").status, 0);
  }

  void start(std::vector<std::string> options = {}) {
    const test::ServeProcess s = test::startServe(dir, 60, std::move(options), true);
    server = s.pid;
    ASSERT_GT(server, 0);
    port = s.port;
    ASSERT_GT(port, 0) << s.firstLine;
  }

  // Stops the server as Ctrl-C does; its exit status.
  int stop() { return test::stopServe(server); }

  void TearDown() override {
    test::stopServe(server, SIGKILL);
    fs::remove_all(dir);
  }

  // Replaces a file of the competition as a save does: written beside it, renamed over it.
  void replace(const std::string& name, const std::string& bytes) {
    const fs::path tmp = fs::path(dir) / (name + ".1-x.tmp~");
    std::ofstream(tmp, std::ios::binary) << bytes;
    fs::rename(tmp, fs::path(dir) / name);
  }

  std::string dir;
  pid_t server = -1;
  int port = 0;
};

TEST_F(Served, ServesThePagesAndTheClubScreen) {
  start();
  const Reply index = get(port, "/");
  EXPECT_EQ(index.status, 200);
  EXPECT_NE(index.head.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
  EXPECT_NE(index.body.find("href=\"DEMO-1.html\""), std::string::npos);
  // Every page can follow the changes: the script and, without scripts, a refresh.
  EXPECT_NE(index.body.find("new EventSource(\"/events\")"), std::string::npos);
  EXPECT_NE(index.body.find("<noscript><meta http-equiv=\"refresh\""), std::string::npos);

  const Reply page = get(port, "/DEMO-1.html");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("Jansen, P."), std::string::npos);
  const Reply head = get(port, "/DEMO-1.html", "HEAD");
  EXPECT_EQ(head.status, 200);
  EXPECT_TRUE(head.body.empty());
  EXPECT_NE(head.head.find("Content-Length: " + std::to_string(page.body.size())),
            std::string::npos);
  const Reply csv = get(port, "/DEMO-2-standings.csv");
  EXPECT_EQ(csv.status, 200);
  EXPECT_NE(csv.head.find("Content-Type: text/csv"), std::string::npos);

  const Reply screen = get(port, "/screen.html");
  EXPECT_EQ(screen.status, 200);
  EXPECT_NE(screen.body.find("<section id=\"g1\""), std::string::npos);
  EXPECT_NE(screen.body.find("<section id=\"g2\""), std::string::npos);
  EXPECT_EQ(stop(), 0);
}

TEST_F(Served, SpeaksTheLanguageAndShowsTheNamesAsAsked) {
  start({"--lang", "en", "--names", "codes"});
  for (const char* page : {"/DEMO-1.html", "/screen.html"}) {
    const Reply r = get(port, page);
    EXPECT_EQ(r.status, 200) << page;
    EXPECT_NE(r.body.find("<html lang=\"en\""), std::string::npos) << page;
    EXPECT_EQ(r.body.find("Jansen"), std::string::npos) << page;
  }
  EXPECT_NE(get(port, "/screen.html").body.find("<h2>Standings</h2>"), std::string::npos);
  EXPECT_EQ(stop(), 0);
}

TEST_F(Served, RefusesWhatIsNoPage) {
  start();
  const std::string header = fileText(fs::path(dir) / "DEMO.K60");
  const std::string big(9000, 'a'), half(5000, 'b');
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  auto req = [](const std::string& line, const std::string& extra = "") {
    return line + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "Connection: close\r\n\r\n";
  };
  const Case cases[] = {
      {"a competition file", req("GET /DEMO.K60"), 404},
      {"a path out of the pages", req("GET /../DEMO.K60"), 404},
      {"a path out of the pages, encoded", req("GET /%2e%2e/DEMO.K60"), 404},
      {"an encoded slash", req("GET /%2E%2E%2FDEMO.K60"), 404},
      {"a folder", req("GET /backup/"), 404},
      {"a listing of the folder", req("GET /."), 404},
      {"an absolute path", req("GET //etc/passwd"), 404},
      {"a post", req("POST /", "Content-Length: 3\r\n") + "a=b", 405},
      {"a put", req("PUT /index.html", "Content-Length: 1\r\n") + "x", 405},
      {"a delete", req("DELETE /index.html"), 405},
      {"options", req("OPTIONS /"), 405},
      {"headers over the limit", req("GET /", "X-A: " + half + "\r\nX-B: " + half + "\r\n"), 431},
      {"a large post", req("POST /", "Content-Length: 5000\r\n") + std::string(5000, 'x'), 405},
  };
  for (const Case& c : cases) {
    const Reply r = ask(port, c.request);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.head;
    EXPECT_EQ(r.body.find(header.substr(0, 8)), std::string::npos) << c.what;
    if (c.status == 405) {
      EXPECT_NE(r.head.find("Allow: GET, HEAD"), std::string::npos) << c.what;
    }
  }
  // One header line longer than the library takes is refused by the library itself.
  const Reply line = get(port, "/", "GET", "X-Big: " + big + "\r\n");
  EXPECT_GE(line.status, 400) << line.head;
  EXPECT_LT(line.status, 500) << line.head;
  // And the server goes on serving.
  EXPECT_EQ(get(port, "/index.html").status, 200);
  EXPECT_EQ(stop(), 0);
}

// Reads a change stream until a line starting with "data: " arrives (at most `seconds`).
std::string nextChange(int s, int seconds) {
  const auto line = [](const std::string& all) {
    const auto at = all.find("\ndata: ");
    const auto end = at == std::string::npos ? at : all.find('\n', at + 1);
    return end == std::string::npos ? std::string() : all.substr(at + 7, end - at - 7);
  };
  return line(receive(s, seconds, [&](const std::string& all) { return !line(all).empty(); }));
}

TEST_F(Served, FollowsTheFilesWithoutTheLock) {
  // The program has the competition open: its lock is held the whole time.
  const fs::path lock = fs::path(dir) / ".DEMO.lck";
  const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  start();

  const int s = connectTo(port);
  ASSERT_GE(s, 0);
  const std::string open = "GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_EQ(::send(s, open.data(), open.size(), MSG_NOSIGNAL), static_cast<ssize_t>(open.size()));

  // A player's name changed in group 1, saved as the program saves.
  std::string b = fileText(fs::path(dir) / "DEMO.1");
  const auto at = b.find("Jansen, P.");
  ASSERT_NE(at, std::string::npos);
  b.replace(at, 6, "Hansen");
  replace("DEMO.1", b);
  const std::string changed = nextChange(s, 10);
  ::close(s);
  EXPECT_NE((" " + changed + " ").find(" DEMO-1.html "), std::string::npos) << changed;
  EXPECT_NE((" " + changed + " ").find(" screen.html "), std::string::npos) << changed;
  EXPECT_EQ(changed.find("DEMO-2.html"), std::string::npos) << changed;
  EXPECT_NE(get(port, "/DEMO-1.html").body.find("Hansen, P."), std::string::npos);

  // Group 2 damaged: its last good page stays.
  const std::string before = get(port, "/DEMO-2.html").body;
  ASSERT_FALSE(before.empty());
  std::string two = fileText(fs::path(dir) / "DEMO.2");
  replace("DEMO.2", "not a group");
  ::usleep(1500 * 1000);
  EXPECT_EQ(get(port, "/DEMO-2.html").body, before);
  EXPECT_EQ(get(port, "/DEMO-1.html").status, 200);

  // Mended, with a change of its own: its page shows it, and group 1's its own change still.
  const std::string name = two.substr(two.find(", ") - 4, 4);
  two.replace(two.find(name), 4, "Xyzw");
  replace("DEMO.2", two);
  bool shown = false;
  for (int i = 0; i < 50 && !shown; ++i, ::usleep(100 * 1000))
    shown = get(port, "/DEMO-2.html").body.find("Xyzw") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_NE(get(port, "/DEMO-1.html").body.find("Hansen, P."), std::string::npos);
  EXPECT_EQ(stop(), 0);
  ::close(held);
}

}  // namespace
}  // namespace dam
