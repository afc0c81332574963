// damclub-tool serve [--lang XX] [--names MODE] COMPETITION [--bind ADDR] [--port N]
// [--stop-after SECONDS]: the published
// pages of a competition in the current folder over HTTP, kept up to date while the program and
// the tool go on writing. The files are only read (the competition's lock is never taken); the
// pages are made in memory and the last good ones stay served while a file is being replaced or
// cannot be read. Only GET and HEAD of the pages themselves are answered.
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/text.h"
#include "commands.h"
#include "core/settings_file.h"
#include "platform/os.h"
#include "publish/live_site.h"
#include "publish/publish.h"
#include "publish/published_site.h"
#include "store/store.h"
#include "texts/texts.h"

namespace dam::tool {
namespace {

constexpr const char* kUsage = "serve COMPETITION [--bind ADDR] [--port N] [--stop-after SECONDS]";

// What a visitor can ask of the server, and for how long it waits on him.
constexpr int kThreads = 64;               // connections served at once
constexpr int kMaxStreams = 32;            // open change streams (each holds one of the threads)
constexpr std::size_t kMaxBody = 1024;     // a page request has no body
constexpr std::size_t kMaxHeaders = 8192;  // all request header lines together
constexpr int kReadSeconds = 5, kWriteSeconds = 5;
// A connection kept open holds one of the threads: it is closed after a short pause or a few
// requests, so that the other visitors' connections get their turn.
constexpr int kKeepAliveSeconds = 2;
constexpr std::size_t kKeepAliveRequests = 10;
// Connections waiting to be taken on (the library's own queue is very short).
constexpr int kBacklog = 256;
// A change stream ends after a while and the browser opens a new one; meanwhile a comment line
// every few seconds finds out whether the browser is still there, so that the streams of pages
// closed or reloaded are let go soon.
constexpr auto kStreamLife = std::chrono::minutes(10);
constexpr auto kStreamPing = std::chrono::seconds(3);
// Changes to the files are taken together until the folder has been quiet this long (at most
// kSettleMax after the first one), so that a save of several files makes one new set of pages.
constexpr auto kSettle = std::chrono::milliseconds(150);
constexpr auto kSettleMax = std::chrono::milliseconds(1000);

using Clock = std::chrono::steady_clock;

struct Options {
  std::string competition;
  std::string bind = "127.0.0.1";
  int port = 8080;
  long stopAfter = 0;    // seconds; 0: until stopped
  std::string language;  // --lang; empty: the program's language
  PublishOptions publish;
};

bool number(const std::string& s, long max, long& out) {
  long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v > max)
    return false;
  out = v;
  return true;
}

// Parses the command line; 0 when it is good, else the exit status after the message.
int parse(const std::vector<std::string>& given, Options& o) {
  std::vector<std::string> args = given;
  std::string error;
  if (!takePublishOptions(args, o.language, o.publish.names, error)) {
    std::fprintf(stderr, "damclub-tool serve: %s\n", error.c_str());
    return 2;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "damclub-tool serve: %s needs %s\n", a.c_str(), what);
        return nullptr;
      }
      return &args[++i];
    };
    long v = 0;
    if (a == "--bind") {
      const std::string* s = value("an address");
      if (!s) return 2;
      o.bind = *s;
    } else if (a == "--port") {
      const std::string* s = value("a port number");
      if (!s) return 2;
      if (!number(*s, 65535, v)) {
        std::fprintf(stderr, "damclub-tool serve: '%s' is not a port number 0..65535\n",
                     s->c_str());
        return 2;
      }
      o.port = static_cast<int>(v);
    } else if (a == "--stop-after") {
      const std::string* s = value("a number of seconds");
      if (!s) return 2;
      if (!number(*s, 10L * 365 * 24 * 3600, v) || v == 0) {
        std::fprintf(stderr, "damclub-tool serve: '%s' is not a number of seconds\n", s->c_str());
        return 2;
      }
      o.stopAfter = v;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "damclub-tool serve: unknown option '%s'\nusage: damclub-tool %s\n",
                   a.c_str(), kUsage);
      return 2;
    } else if (o.competition.empty()) {
      o.competition = a;
    } else {
      std::fprintf(stderr, "usage: damclub-tool %s\n", kUsage);
      return 2;
    }
  }
  if (o.competition.empty()) {
    std::fprintf(stderr, "usage: damclub-tool %s\n", kUsage);
    return 2;
  }
  return 0;
}

// The pages being served, replaced whole by each rebuild, and the change events the open
// streams wait for.
class Pages {
 public:
  std::shared_ptr<const LiveSite> site() {
    std::lock_guard<std::mutex> lock(m);
    return current;
  }

  void replace(std::shared_ptr<const LiveSite> next, std::vector<std::string> changed) {
    {
      std::lock_guard<std::mutex> lock(m);
      current = std::move(next);
      if (changed.empty()) return;
      ++generation;
      lastChanged = join(changed);
    }
    cv.notify_all();
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(m);
      stopping = true;
    }
    cv.notify_all();
  }

  // Waits for the next change after `seen` (at most `wait`): the event to send, or a comment
  // when nothing changed; false once the server stops.
  bool next(uint64_t& seen, Clock::duration wait, std::string& message) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, wait, [&] { return stopping || generation != seen; });
    if (stopping) return false;
    if (generation == seen) {
      message = ": ping\n\n";
      return true;
    }
    // A stream that missed a change in between brings every page up to date.
    message = "event: update\ndata: " + (generation == seen + 1 ? lastChanged : "*") + "\n\n";
    seen = generation;
    return true;
  }

  uint64_t now() {
    std::lock_guard<std::mutex> lock(m);
    return generation;
  }

  std::atomic<int> streams{0};

 private:
  static std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
  }

  std::mutex m;
  std::condition_variable cv;
  std::shared_ptr<const LiveSite> current = std::make_shared<LiveSite>();
  uint64_t generation = 0;
  std::string lastChanged;
  bool stopping = false;
};

// The moment the competition's files last changed, as the pages' time of making: a page changes
// only when what it is made from changes.
platform::DateTime newestChange(platform::PosixOs& os, const std::string& name) {
  uint32_t newest = 0;
  for (const std::string& mask : {name + ".*", roundFileStem(name) + "@*.*"})
    for (const auto& e : os.findFiles(mask))
      newest = std::max(newest, (uint32_t{e.dosDate} << 16) | e.dosTime);
  platform::DateTime d;
  if (newest == 0) return os.now();
  const uint16_t date = newest >> 16, time = newest & 0xFFFF;
  d.year = 1980 + (date >> 9);
  d.month = (date >> 5) & 15;
  d.day = date & 31;
  d.hour = time >> 11;
  d.minute = (time >> 5) & 63;
  d.second = (time & 31) * 2;
  return d;
}

// Brings the pages up to date with the competition's files as they are now: a copy of `before`
// with the groups drawn again whose files may have changed (those named in `changed`; every
// group when nothing is named).
bool build(platform::PosixOs& os, const Options& o, const Texts& VT, PublishedSite& published,
           const std::optional<std::vector<std::string>>& changed, const LiveSite& before,
           LiveSite& site, std::string& error) {
  std::vector<OutFile> files;
  std::vector<std::string> gone;
  // A damaged group keeps the pages made before, rather than leaving the group out.
  if (!published.update(os, o.competition, readSettingsFile(os, VT).LOTING,
                        newestChange(os, competitionStem(o.competition)), "", changed, files, gone,
                        error))
    return false;
  site = before;
  updateLiveSite(site, std::move(files), gone, published.input(), VT, o.publish);
  return true;
}

// A file whose change may change the pages: one of the competition (header, groups, rounds),
// the settings file; never the temporary files of a save in progress.
bool concernsPages(const std::string& file, const std::string& competition) {
  if (file.size() >= 5 && file.compare(file.size() - 5, 5, ".tmp~") == 0) return false;
  const std::string upper = upcase(file);
  const std::string name = upcase(competition);
  return upper.rfind(name + ".", 0) == 0 ||
         upper.rfind(upcase(roundFileStem(competition)) + "@", 0) == 0 || upper == SETTINGSFILE;
}

void refuse(httplib::Response& res, int status, const char* text) {
  res.status = status;
  res.set_content(std::string(text) + "\n", "text/plain; charset=utf-8");
}

void setUpServer(httplib::Server& svr, Pages& pages) {
  svr.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  svr.set_payload_max_length(kMaxBody);
  svr.set_read_timeout(kReadSeconds, 0);
  svr.set_write_timeout(kWriteSeconds, 0);
  svr.set_keep_alive_timeout(kKeepAliveSeconds);
  svr.set_keep_alive_max_count(kKeepAliveRequests);
  svr.set_tcp_nodelay(true);  // a page's head and body go out at once
  svr.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                           {"Cache-Control", "no-cache"},
                           {"Referrer-Policy", "no-referrer"}});

  svr.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET" && req.method != "HEAD") {
      res.set_header("Allow", "GET, HEAD");
      refuse(res, 405, "Method Not Allowed");
      return httplib::Server::HandlerResponse::Handled;
    }
    std::size_t size = 0;
    for (const auto& [k, v] : req.headers) size += k.size() + v.size() + 4;
    if (size > kMaxHeaders) {
      refuse(res, 431, "Request Header Fields Too Large");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  svr.Get(LIVE_EVENTS_PATH, [&pages](const httplib::Request&, httplib::Response& res) {
    if (pages.streams.fetch_add(1) >= kMaxStreams) {
      pages.streams.fetch_sub(1);
      res.set_header("Retry-After", "30");
      refuse(res, 503, "Service Unavailable");
      return;
    }
    struct Stream {
      uint64_t seen;
      Clock::time_point start = Clock::now();
      bool opened = false;
    };
    auto s = std::make_shared<Stream>(Stream{pages.now()});
    res.set_chunked_content_provider(
        "text/event-stream",
        [&pages, s](std::size_t, httplib::DataSink& sink) {
          std::string message;
          if (!s->opened) {
            s->opened = true;
            message = "retry: 2000\n\n";
          } else if (Clock::now() - s->start > kStreamLife ||
                     !pages.next(s->seen, kStreamPing, message)) {
            sink.done();
            return true;
          }
          return sink.write(message.data(), message.size());
        },
        [&pages](bool) { pages.streams.fetch_sub(1); });
  });

  svr.Get(".*", [&pages](const httplib::Request& req, httplib::Response& res) {
    // The pages are names of the set in memory: nothing else of the folder or the disk can be
    // reached, whatever the path holds.
    std::string name = req.path == "/" ? "index.html" : req.path.substr(1);
    const auto site = pages.site();
    const auto it = site->pages.find(name);
    if (req.path.empty() || req.path[0] != '/' || it == site->pages.end()) {
      refuse(res, 404, "Not Found");
      return;
    }
    res.set_content(it->second.bytes, it->second.type.c_str());
  });

  svr.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", "text/plain");
  });
}

int serveMain(const std::vector<std::string>& args) {
  Options o;
  if (int st = parse(args, o)) return st;

  platform::PosixOs os(".");
  Texts VT;
  if (std::string error; !loadPublishTexts(os, o.language, VT, o.publish.lang, error)) {
    std::fprintf(stderr, "damclub-tool serve: %s\n", error.c_str());
    return 1;
  }

  Pages pages;
  PublishedSite published(VT, o.publish, true);
  {
    auto site = std::make_shared<LiveSite>();
    std::string error;
    if (!build(os, o, VT, published, std::nullopt, LiveSite{}, *site, error)) {
      std::fprintf(stderr, "damclub-tool serve: %s\n", error.c_str());
      return 1;
    }
    pages.replace(std::move(site), {});
  }

  // The signals that stop the server are read by the watching loop, not by a handler; the
  // server's threads inherit the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, s);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  const int sigfd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (sigfd < 0 || watch < 0 ||
      inotify_add_watch(watch, os.folder().c_str(),
                        IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE) < 0) {
    std::fprintf(stderr, "damclub-tool serve: cannot watch the folder for changes\n");
    return 1;
  }

  httplib::Server svr;
  setUpServer(svr, pages);
  // The listening socket, to give it a longer queue once it listens.
  int listening = -1;
  svr.set_socket_options([&listening](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = sock;
  });
  int port = o.port;
  if (o.port == 0) {
    port = svr.bind_to_any_port(o.bind);
  } else if (!svr.bind_to_port(o.bind, o.port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "damclub-tool serve: cannot listen on %s port %d\n", o.bind.c_str(),
                 o.port);
    return 1;
  }
  if (listening >= 0) ::listen(listening, kBacklog);
  const std::string host = o.bind.find(':') != std::string::npos ? "[" + o.bind + "]" : o.bind;
  std::printf("damclub-tool serve: http://%s:%d/ (club screen: http://%s:%d/%s); Ctrl-C stops\n",
              host.c_str(), port, host.c_str(), port, CLUB_SCREEN_PAGE);
  std::fflush(stdout);
  std::thread listener([&svr] { svr.listen_after_bind(); });

  const auto stopAt =
      o.stopAfter > 0 ? Clock::now() + std::chrono::seconds(o.stopAfter) : Clock::time_point::max();
  Clock::time_point first{}, due{};  // the first change not yet built and when to build it
  bool pending = false;
  // The files changed since the last build; nothing when events were lost.
  std::optional<std::vector<std::string>> changedNames = std::vector<std::string>{};
  std::string lastError;
  for (;;) {
    auto wake = stopAt;
    if (pending && due < wake) wake = due;
    int timeout = -1;
    if (wake != Clock::time_point::max()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now());
      timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(left.count(), 60000)));
    }
    pollfd fds[2] = {{sigfd, POLLIN, 0}, {watch, POLLIN, 0}};
    const int n = poll(fds, 2, timeout);
    if (n < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) break;
    if (Clock::now() >= stopAt) break;
    if (fds[1].revents & POLLIN) {
      alignas(inotify_event) char buf[8192];
      for (ssize_t len; (len = read(watch, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + len;) {
          const auto* e = reinterpret_cast<const inotify_event*>(p);
          // Events lost: any file may have changed.
          if (e->mask & IN_Q_OVERFLOW) {
            changedNames.reset();
            const auto now = Clock::now();
            if (!pending) first = now;
            pending = true;
            due = std::min(now + kSettle, first + kSettleMax);
          }
          if (e->len > 0 && concernsPages(e->name, o.competition)) {
            if (changedNames) changedNames->push_back(e->name);
            const auto now = Clock::now();
            if (!pending) first = now;
            pending = true;
            due = std::min(now + kSettle, first + kSettleMax);
          }
          p += sizeof(inotify_event) + e->len;
        }
      }
    }
    if (pending && Clock::now() >= due) {
      pending = false;
      auto site = std::make_shared<LiveSite>();
      std::string error;
      const auto names = std::exchange(changedNames, std::vector<std::string>{});
      if (!build(os, o, VT, published, names, *pages.site(), *site, error)) {
        // The pages of before stay; a file being written or damaged is read again at its
        // next change.
        if (error != lastError)
          std::fprintf(stderr, "damclub-tool serve: %s; the pages stay as they were\n",
                       error.c_str());
        lastError = error;
        continue;
      }
      lastError.clear();
      auto changed = changedPages(*pages.site(), *site);
      pages.replace(std::move(site), std::move(changed));
    }
  }
  pages.stop();
  svr.stop();
  listener.join();
  close(watch);
  close(sigfd);
  return 0;
}

static Register reg("serve", serveMain, kUsage);

}  // namespace
}  // namespace dam::tool
