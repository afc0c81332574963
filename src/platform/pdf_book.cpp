#include "platform/pdf_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/files.h"

namespace dam::platform {
namespace {

// The objects every book has: the catalog, the root of the page tree (written again by every
// update, with one more kid) and the document information.
constexpr long kCatalog = 1;
constexpr long kRoot = 2;
constexpr long kInfo = 3;
constexpr long kFirstAdded = 4;
constexpr std::size_t kTailBytes = 1024;
// The newest update's cross-reference section with its trailer, and the root before it, are
// read back; a book whose tail is larger than this is not one of ours.
constexpr std::size_t kMaxTailSection = 8u << 20;

bool white(char c) {
  return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}
bool delimiter(char c) { return std::strchr("()<>[]{}/%", c) != nullptr && c != 0; }
bool regular(char c) { return !white(c) && !delimiter(c); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// A reader of the PDF syntax of a piece of text, enough for numbers, references and keywords.
struct Scanner {
  std::string_view s;
  std::size_t i = 0;

  bool atEnd() const { return i >= s.size(); }
  void skipWhite() {
    while (i < s.size()) {
      if (white(s[i])) {
        ++i;
      } else if (s[i] == '%') {
        while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
      } else {
        break;
      }
    }
  }
  // An unsigned integer token (not the start of a real or of any other token).
  bool integer(long& v) {
    std::size_t j = i;
    while (j < s.size() && digit(s[j])) ++j;
    if (j == i || (j < s.size() && regular(s[j]))) return false;
    if (std::from_chars(s.data() + i, s.data() + j, v).ec != std::errc()) return false;
    i = j;
    return true;
  }
  bool real(double& v) {
    std::size_t j = i;
    while (j < s.size() && regular(s[j])) ++j;
    if (j == i || std::from_chars(s.data() + i, s.data() + j, v).ec != std::errc()) return false;
    i = j;
    return true;
  }
  bool keyword(std::string_view k) {
    if (s.substr(i, k.size()) != k) return false;
    const std::size_t j = i + k.size();
    if (j < s.size() && regular(s[j])) return false;
    i = j;
    return true;
  }
  bool punct(char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
  }
  // "N G R": N.
  bool reference(long& n) {
    const std::size_t from = i;
    long g = 0;
    if (integer(n)) {
      skipWhite();
      if (integer(g)) {
        skipWhite();
        if (keyword("R")) return true;
      }
    }
    i = from;
    return false;
  }
  // Goes to just after the name key (as a whole token) in the text; false when it is not there.
  bool findKey(std::string_view key) {
    for (std::size_t at = s.find(key, i); at != std::string_view::npos; at = s.find(key, at + 1)) {
      const std::size_t end = at + key.size();
      if (end == s.size() || !regular(s[end])) {
        i = end;
        skipWhite();
        return true;
      }
    }
    return false;
  }
};

bool refOf(std::string_view dict, std::string_view key, long& n) {
  Scanner sc{dict};
  return sc.findKey(key) && sc.reference(n);
}
bool integerOf(std::string_view dict, std::string_view key, long& n) {
  Scanner sc{dict};
  return sc.findKey(key) && sc.integer(n);
}

// Copies an object's body into out with every reference N 0 R renumbered through `numbers`, up
// to its stream (copied as it is). False when a reference names an object not in `numbers`.
bool renumbered(std::string_view body, const std::map<long, long>& numbers, std::string& out) {
  Scanner sc{body};
  std::size_t copied = 0;
  while (!sc.atEnd()) {
    const char c = body[sc.i];
    if (c == '(') {  // a string, with nested brackets and escapes
      int depth = 0;
      while (!sc.atEnd()) {
        const char d = body[sc.i++];
        if (d == '\\') {
          ++sc.i;
        } else if (d == '(') {
          ++depth;
        } else if (d == ')' && --depth == 0) {
          break;
        }
      }
    } else if (c == '%') {
      while (!sc.atEnd() && body[sc.i] != '\n' && body[sc.i] != '\r') ++sc.i;
    } else if (c == '<' || c == '>') {
      // "<<" and ">>" bracket a dictionary; a single "<" begins a hexadecimal string.
      if (sc.i + 1 < body.size() && body[sc.i + 1] == c)
        sc.i += 2;
      else if (c == '>')
        ++sc.i;
      else
        while (!sc.atEnd() && body[sc.i] != '>') ++sc.i;
    } else if (c == '/') {
      ++sc.i;
      while (!sc.atEnd() && regular(body[sc.i])) ++sc.i;
    } else if (regular(c)) {
      const std::size_t at = sc.i;
      long n = 0;
      if (digit(c) && sc.reference(n)) {
        const auto it = numbers.find(n);
        if (it == numbers.end()) return false;
        out.append(body.substr(copied, at - copied));
        out += std::to_string(it->second) + " 0 R";
        copied = sc.i;
        continue;
      }
      if (sc.keyword("stream")) break;
      while (!sc.atEnd() && regular(body[sc.i])) ++sc.i;
    } else {
      ++sc.i;
    }
  }
  out.append(body.substr(copied));
  return true;
}

// A cross-reference section at `at` of the text (offsets as it states them) and the trailer
// dictionary after it.
bool readXref(std::string_view text, std::size_t at, std::map<long, std::size_t>& offsets,
              std::string_view& trailer) {
  Scanner sc{text, at};
  if (!sc.keyword("xref")) return false;
  for (;;) {
    sc.skipWhite();
    if (sc.keyword("trailer")) break;
    long first = 0, count = 0;
    if (!sc.integer(first)) return false;
    sc.skipWhite();
    if (!sc.integer(count) || count < 0) return false;
    for (long k = 0; k < count; ++k) {
      long offset = 0, gen = 0;
      sc.skipWhite();
      if (!sc.integer(offset)) return false;
      sc.skipWhite();
      if (!sc.integer(gen)) return false;
      sc.skipWhite();
      if (sc.keyword("n")) {
        offsets[first + k] = static_cast<std::size_t>(offset);
      } else if (!sc.keyword("f")) {
        return false;
      }
    }
  }
  const std::size_t end = text.find("startxref", sc.i);
  if (end == std::string_view::npos) return false;
  trailer = text.substr(sc.i, end - sc.i);
  return true;
}

// The offset the last "startxref" of the text names, when the text ends with "%%EOF".
bool startXref(std::string_view text, std::size_t& at) {
  std::size_t end = text.size();
  while (end > 0 && white(text[end - 1])) --end;
  if (!text.substr(0, end).ends_with("%%EOF")) return false;
  const std::size_t k = text.rfind("startxref");
  if (k == std::string_view::npos) return false;
  Scanner sc{text, k + 9};
  sc.skipWhite();
  long v = 0;
  if (!sc.integer(v)) return false;
  at = static_cast<std::size_t>(v);
  return true;
}

// A document as cairo writes it: its objects' bodies (between "N 0 obj" and "endobj"), its
// catalog, its information and the node of its page tree that holds its pages.
struct Document {
  std::map<long, std::string_view> bodies;
  long catalog = -1, info = -1, pages = -1;
  long pageCount = 0;
};

bool readDocument(std::string_view doc, Document& d) {
  std::size_t xref = 0;
  std::map<long, std::size_t> offsets;
  std::string_view trailer;
  if (!startXref(doc, xref) || xref >= doc.size() || !readXref(doc, xref, offsets, trailer) ||
      !refOf(trailer, "/Root", d.catalog))
    return false;
  if (!refOf(trailer, "/Info", d.info)) d.info = -1;
  std::vector<std::size_t> starts;
  for (const auto& [n, at] : offsets) starts.push_back(at);
  starts.push_back(xref);
  std::sort(starts.begin(), starts.end());
  for (const auto& [n, at] : offsets) {
    const std::size_t end = *std::upper_bound(starts.begin(), starts.end(), at);
    if (at >= xref || end > doc.size()) return false;
    const std::string_view region = doc.substr(at, end - at);
    Scanner sc{region};
    long num = 0, gen = 0;
    if (!sc.integer(num) || num != n) return false;
    sc.skipWhite();
    if (!sc.integer(gen)) return false;
    sc.skipWhite();
    if (!sc.keyword("obj")) return false;
    const std::size_t close = region.rfind("endobj");
    if (close == std::string_view::npos || close < sc.i) return false;
    d.bodies[n] = region.substr(sc.i, close - sc.i);
  }
  const auto cat = d.bodies.find(d.catalog);
  if (cat == d.bodies.end() || !refOf(cat->second, "/Pages", d.pages)) return false;
  const auto node = d.bodies.find(d.pages);
  return node != d.bodies.end() && integerOf(node->second, "/Count", d.pageCount) &&
         d.pageCount >= 0;
}

bool preadAll(int fd, std::size_t at, std::size_t n, std::string& out) {
  out.resize(n);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(at + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

std::string object(long n, std::string_view body) {
  std::string s = std::to_string(n) + " 0 obj";
  if (body.empty() || !white(body.front())) s += '\n';
  s.append(body);
  s += "endobj\n";
  return s;
}

std::string rootObject(const std::vector<int>& kids, int count) {
  std::string s = "<< /Type /Pages /Kids [";
  for (int k : kids) s += " " + std::to_string(k) + " 0 R";
  s += " ] /Count " + std::to_string(count) + " >>\n";
  return object(kRoot, "\n" + s);
}

std::string markOf(const PdfMark& m) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[ %zu %d %.17g ]", m.printed, m.modes.condensed ? 1 : 0,
                m.modes.pitch);
  return buf;
}

bool readMark(std::string_view trailer, PdfMark& m) {
  Scanner sc{trailer};
  if (!sc.findKey("/DamclubPrinted") || !sc.punct('[')) return false;
  long printed = 0, condensed = 0;
  double pitch = 0;
  sc.skipWhite();
  if (!sc.integer(printed)) return false;
  sc.skipWhite();
  if (!sc.integer(condensed)) return false;
  sc.skipWhite();
  if (!sc.real(pitch) || !(pitch > 0)) return false;
  m.printed = static_cast<std::size_t>(printed);
  m.modes.condensed = condensed != 0;
  m.modes.pitch = pitch;
  return true;
}

// The cross-reference section of the objects at their offsets, in runs of consecutive numbers;
// object 0 stands for the head of the free list.
std::string xrefSection(const std::map<long, std::size_t>& at) {
  std::string s = "xref\n";
  for (auto it = at.begin(); it != at.end();) {
    auto end = it;
    long next = it->first;
    while (end != at.end() && end->first == next) ++end, ++next;
    s += std::to_string(it->first) + " " + std::to_string(next - it->first) + "\n";
    for (; it != end; ++it) {
      char line[32];
      if (it->first == 0)
        std::snprintf(line, sizeof line, "0000000000 65535 f \n");
      else
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", it->second);
      s += line;
    }
  }
  return s;
}

}  // namespace

bool PdfBook::open() {
  open_ = false;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  const auto size = static_cast<std::size_t>(st.st_size);
  std::string tail;
  const std::size_t tailFrom = size > kTailBytes ? size - kTailBytes : 0;
  std::size_t xref = 0;
  if (!preadAll(fd, tailFrom, size - tailFrom, tail) || !startXref(tail, xref) || xref >= size ||
      size - xref > kMaxTailSection)
    return false;
  std::string section;
  std::map<long, std::size_t> offsets;
  std::string_view trailer;
  long next = 0, catalog = 0;
  PdfMark mark;
  if (!preadAll(fd, xref, size - xref, section) || !readXref(section, 0, offsets, trailer) ||
      !integerOf(trailer, "/Size", next) || next < kFirstAdded ||
      !refOf(trailer, "/Root", catalog) || catalog != kCatalog || !readMark(trailer, mark))
    return false;
  const auto root = offsets.find(kRoot);
  if (root == offsets.end() || root->second >= xref || xref - root->second > kMaxTailSection)
    return false;
  std::string text;
  if (!preadAll(fd, root->second, xref - root->second, text)) return false;
  Scanner sc{text};
  long num = 0, gen = 0, count = 0;
  if (!sc.integer(num) || num != kRoot) return false;
  sc.skipWhite();
  if (!sc.integer(gen)) return false;
  sc.skipWhite();
  if (!sc.keyword("obj")) return false;
  const std::size_t close = text.find("endobj", sc.i);
  if (close == std::string::npos) return false;
  const std::string_view body = std::string_view(text).substr(sc.i, close - sc.i);
  if (!integerOf(body, "/Count", count) || count < 0) return false;
  Scanner kids{body};
  if (!kids.findKey("/Kids") || !kids.punct('[')) return false;
  std::vector<int> list;
  for (;;) {
    kids.skipWhite();
    if (kids.punct(']')) break;
    long k = 0;
    if (!kids.reference(k) || k < kFirstAdded || k >= next) return false;
    list.push_back(static_cast<int>(k));
  }
  fileSize_ = size;
  lastXref_ = xref;
  nextObject_ = static_cast<int>(next);
  kids_ = std::move(list);
  count_ = static_cast<int>(count);
  mark_ = mark;
  open_ = true;
  return true;
}

bool PdfBook::add(std::string_view document, const PdfMark& mark, std::string& error) {
  Document doc;
  if (!document.empty() && !readDocument(document, doc)) {
    error = path_ + ": the drawn pages could not be added";
    return false;
  }
  const bool fresh = !open_;
  const std::size_t base = fresh ? 0 : fileSize_;
  int next = fresh ? static_cast<int>(kFirstAdded) : nextObject_;
  std::string out;
  std::map<long, std::size_t> at;
  auto put = [&](long n, std::string_view body) {
    at[n] = base + out.size();
    out += object(n, body);
  };
  if (fresh) {
    // Binary bytes in the comment tell a transfer that the file is not text.
    out = "%PDF-1.5\n%\xb5\xed\xae\xfb\n";
    at[0] = 0;
    put(kCatalog, "\n<< /Type /Catalog /Pages 2 0 R >>\n");
    const auto info = doc.bodies.find(doc.info);
    put(kInfo, info != doc.bodies.end() ? info->second
                                        : "\n<< /Title (damclub printout) /Creator (damclub) >>\n");
  }

  std::vector<int> kids = fresh ? std::vector<int>{} : kids_;
  int count = fresh ? 0 : count_;
  if (!document.empty()) {
    std::map<long, long> numbers;
    for (const auto& [n, body] : doc.bodies)
      if (n != doc.catalog && n != doc.info) numbers[n] = next++;
    for (const auto& [n, body] : doc.bodies) {
      const auto to = numbers.find(n);
      if (to == numbers.end()) continue;
      std::string text;
      std::size_t open = std::string::npos;
      const bool copied = renumbered(body, numbers, text);
      if (copied && n == doc.pages) {
        // The document's page tree goes below the book's root.
        open = text.find("<<");
        if (open != std::string::npos) {
          text.insert(open + 2, " /Parent " + std::to_string(kRoot) + " 0 R");
          kids.push_back(static_cast<int>(to->second));
        }
      }
      if (!copied || (n == doc.pages && open == std::string::npos)) {
        error = path_ + ": the drawn pages could not be added";
        return false;
      }
      put(to->second, text);
    }
    count += static_cast<int>(doc.pageCount);
  }
  at[kRoot] = base + out.size();
  out += rootObject(kids, count);
  const std::size_t xref = base + out.size();
  out += xrefSection(at);
  out += "trailer\n<< /Size " + std::to_string(next) + " /Root 1 0 R /Info 3 0 R";
  if (!fresh) out += " /Prev " + std::to_string(lastXref_);
  out +=
      " /DamclubPrinted " + markOf(mark) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";

  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size());
  if (fresh) {
    if (!replaceFile(path_, bytes)) {
      error = path_ + ": cannot be written";
      return false;
    }
  } else {
    // The update goes after the end open() found, and nowhere else: a file changed meanwhile
    // is not added to. A failed write is cut off again, so the file stays a whole PDF. The PDF
    // can always be drawn again from its print file, so it is not flushed to disk here.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) != fileSize_) {
      if (fd >= 0) ::close(fd);
      error = path_ + ": changed while it was written";
      open_ = false;
      return false;
    }
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t w =
          ::pwrite(fd, out.data() + done, out.size() - done, static_cast<off_t>(fileSize_ + done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += static_cast<std::size_t>(w);
    }
    const int why = errno;
    if (done < out.size()) {
      if (::ftruncate(fd, static_cast<off_t>(fileSize_)) != 0) open_ = false;
      ::close(fd);
      error = path_ + ": " + std::strerror(why ? why : EIO);
      return false;
    }
    if (::close(fd) != 0) {
      error = path_ + ": " + std::strerror(errno);
      open_ = false;
      return false;
    }
  }
  open_ = true;
  fileSize_ = base + out.size();
  lastXref_ = xref;
  nextObject_ = next;
  kids_ = std::move(kids);
  count_ = count;
  mark_ = mark;
  return true;
}

}  // namespace dam::platform
