// The progress picture of a group page: an SVG drawn from the places after each round.
#include <algorithm>
#include <cstdio>

#include "publish/html.h"

namespace dam {

namespace {

std::string svgNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// The colour of the i-th line: hues spread around the circle, dark enough on white.
std::string lineColour(std::size_t i) {
  return "hsl(" + std::to_string((i * 137) % 360) + ",70%," + (i % 2 ? "32%" : "40%") + ")";
}

constexpr double kChar = 6.2;  // the width of one character of a code (monospace, 10px)
constexpr std::size_t kCodesPerRow = 4;

// Where each line's code stands at one end of the chart: the codes of the players sharing a
// place written side by side, a few to a row; m players sharing place P take the rows of places
// P .. P + m - 1 (those places are free below a shared one). `row` and `offset` (characters from
// the row's start) per line; `width` the longest row in characters.
struct EndLabels {
  std::vector<int> row;
  std::vector<std::size_t> offset;
  std::size_t width = 0;
};

EndLabels endLabels(const ProgressChart& c, bool atEnd) {
  const int n = c.players;
  std::vector<std::vector<std::size_t>> atPlace(static_cast<std::size_t>(n) + 1);
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const int place = atEnd ? c.lines[i].places.back() : c.lines[i].places.front();
    if (place >= 1 && place <= n) atPlace[static_cast<std::size_t>(place)].push_back(i);
  }
  EndLabels l;
  l.row.assign(c.lines.size(), 0);
  l.offset.assign(c.lines.size(), 0);
  for (int place = 1; place <= n; ++place) {
    const auto& lines = atPlace[static_cast<std::size_t>(place)];
    std::size_t chars = 0;
    for (std::size_t j = 0; j < lines.size(); ++j) {
      if (j % kCodesPerRow == 0) chars = 0;
      l.row[lines[j]] = place + static_cast<int>(j / kCodesPerRow);
      l.offset[lines[j]] = chars;
      chars += c.lines[lines[j]].code.size() + 1;
      l.width = std::max(l.width, chars);
    }
  }
  return l;
}

}  // namespace

// One line per player through his place after each round, places down the left, rounds along
// the top, the player's code at both ends of his line and his code and name when the pointer is
// on it (the other lines then fade); a key of codes and names below.
std::string progressSvg(const ProgressChart& c, const std::string& title, const std::string& note) {
  const int n = c.players;
  const int cols = c.last - c.first + 1;
  if (n <= 0 || cols <= 0 || c.lines.empty()) return {};
  constexpr double kRow = 16, kTop = 18, kLeft = 22, kPlot = 240;
  const EndLabels start = endLabels(c, false), end = endLabels(c, true);
  const double x0 = kLeft + 8 + static_cast<double>(start.width) * kChar + 4;
  const double width = x0 + kPlot + 8 + static_cast<double>(end.width) * kChar + 4;
  const double height = kTop + n * kRow + 4;
  auto x = [&](int k) { return cols == 1 ? x0 + kPlot / 2 : x0 + (k - 1) * kPlot / (cols - 1); };
  auto y = [&](int place) { return kTop + (place - 0.5) * kRow; };

  std::string out = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    svgNumber(width) + " " + svgNumber(height) + "\" role=\"img\"><title>" +
                    htmlEscape(title) + "</title>\n";
  const double spacing = cols == 1 ? kPlot : kPlot / (cols - 1);
  const int every = spacing >= 14 ? 1 : static_cast<int>(14 / spacing) + 1;
  for (int k = 1; k <= cols; ++k) {
    out += "<line class=\"grid\" x1=\"" + svgNumber(x(k)) + "\" y1=\"" + svgNumber(kTop) +
           "\" x2=\"" + svgNumber(x(k)) + "\" y2=\"" + svgNumber(kTop + n * kRow) + "\"/>";
    if ((k - 1) % every == 0 || k == cols)
      out += "<text class=\"round\" x=\"" + svgNumber(x(k)) +
             "\" y=\"11\" text-anchor=\"middle\">" + std::to_string(c.first + k - 1) + "</text>";
  }
  out += "\n";
  for (int place = 1; place <= n; ++place)
    out += "<text class=\"place\" x=\"" + svgNumber(kLeft) + "\" y=\"" + svgNumber(y(place) + 3) +
           "\" text-anchor=\"end\">" + std::to_string(place) + "</text>";
  out += "\n";
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const ProgressLine& l = c.lines[i];
    const std::string colour = lineColour(i);
    std::string places, points, dots;
    for (std::size_t k = 0; k < l.places.size(); ++k) {
      const std::string px = svgNumber(x(static_cast<int>(k) + 1)), py = svgNumber(y(l.places[k]));
      places += (k ? " " : "") + std::to_string(l.places[k]);
      points += (k ? " " : "") + px + "," + py;
      dots += "<circle cx=\"" + px + "\" cy=\"" + py + "\" r=\"1.8\"/>";
    }
    // The code at the start stands before the first round, at the end after the last; both
    // belong to the line, so that pointing at a code shows the line too.
    const double sx = kLeft + 8 + static_cast<double>(start.offset[i]) * kChar;
    const double ex = x(cols) + 6 + static_cast<double>(end.offset[i]) * kChar;
    const std::string code = htmlEscape(l.code);
    out += "<g class=\"line\" data-code=\"" + code + "\" data-places=\"" + places + "\" stroke=\"" +
           colour + "\" fill=\"" + colour + "\"><title>" +
           htmlEscape(l.name == l.code ? l.code : l.code + " " + l.name) +
           "</title><polyline fill=\"none\" stroke-width=\"1.6\" points=\"" + points + "\"/>" +
           dots + "<text class=\"code start\" stroke=\"none\" x=\"" + svgNumber(sx) + "\" y=\"" +
           svgNumber(y(start.row[i]) + 3) + "\">" + code +
           "</text><text class=\"code end\" stroke=\"none\" x=\"" + svgNumber(ex) + "\" y=\"" +
           svgNumber(y(end.row[i]) + 3) + "\">" + code + "</text></g>\n";
  }
  out += "</svg>\n";
  if (!note.empty()) out += "<p class=\"key\">" + htmlEscape(note) + "</p>\n";
  out += "<p class=\"key\">";
  // Where the names shown are the codes themselves, each code stands once.
  for (std::size_t i = 0; i < c.lines.size(); ++i)
    out += std::string(i ? " · " : "") + "<b style=\"color:" + lineColour(i) + "\">" +
           htmlEscape(c.lines[i].code) + "</b>" +
           (c.lines[i].name == c.lines[i].code ? "" : " " + htmlEscape(c.lines[i].name));
  return out + "</p>\n";
}

}  // namespace dam
