/*
 * Turns the daily takings into a table of cents with a row per day and a column per till, and
 * paints that table as stacked bars. chartData fills the table, drawTakingsChart finds the highest
 * day and rounds it up to a scale top, and axes and bars then share that top so that bars and grid
 * labels agree. Bars and legend both colour a till by its index in the tills list, so its order
 * must not change between them. The finished image goes to the terminal's picture view or out as
 * text.
 */
#include "ledger_chart.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "common/graphics/hershey_fonts.h"
#include "common/graphics/raster.h"
#include "common/graphics/terminal_picture.h"

namespace zemlo {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kLeft = 80, kRight = 620, kTop = 50, kBottom = 390;
constexpr int kGridLines = 4;
constexpr int kLabelWidth = 44;  // pixels a date label needs
constexpr int kWidestBar = 60;
constexpr double kTextScale = 0.6;
constexpr uint8_t kTillColours[] = {colour::kBlue,  colour::kGreen,     colour::kRed,      colour::kMagenta,
                                    colour::kBrown, colour::kCyan,      colour::kLightBlue, colour::kLightRed,
                                    colour::kDarkGrey, colour::kLightGreen};

// The colours start again after the tenth till, so the eleventh is blue like the first.
uint8_t tillColour(size_t till) { return kTillColours[till % std::size(kTillColours)]; }

// The smallest 1, 2 or 5 times a power of ten of whole units at or above the top.
int64_t niceTop(int64_t cents) {
  // Starting at 100 cents keeps every grid step a whole unit. For 4000 cents the steps 100, 200
  // and 500 reach 400, 800 and 2000, and 1000 reaches 4000, which is returned; 4001 would give
  // 8000.
  int64_t step = 100;
  for (;;) {
    for (int64_t factor : {1, 2, 5})
      if (step * factor * kGridLines >= cents) return step * factor * kGridLines;
    step *= 10;
  }
}

int64_t dayTotal(const std::vector<int64_t>& tills) {
  int64_t sum = 0;
  // Negative tills count as nothing, just as drawBars skips them, so a stack cannot rise above the
  // scale top.
  for (int64_t cents : tills) sum += std::max<int64_t>(cents, 0);
  return sum;
}

void text(IndexedImage& image, const StrokeFont* font, const std::string& words, Point centre) {
  if (font) drawCentredText(image, TextStyle{font, kTextScale}, words, centre, colour::kBlack);
}

void drawAxes(IndexedImage& image, const StrokeFont* font, int64_t top) {
  for (int line = 0; line <= kGridLines; ++line) {
    const int y = kBottom - (kBottom - kTop) * line / kGridLines;
    drawLine(image, {kLeft, y}, {kRight, y}, line == 0 ? colour::kBlack : colour::kLightGrey);
    // The top is a multiple of 400 cents, so the division leaves no remainder: 4000 gives 0, 10,
    // 20, 30, 40.
    text(image, font, std::to_string(top / 100 * line / kGridLines), {kLeft - 30, y});
  }
  drawLine(image, {kLeft, kTop}, {kLeft, kBottom}, colour::kBlack);
  text(image, font, "Takings per day, by till", {kWidth / 2, 22});
}

void drawBars(IndexedImage& image, const StrokeFont* font, const ChartData& data, int64_t top) {
  const int slot = (kRight - kLeft) / static_cast<int>(std::max<size_t>(data.days.size(), 1));
  // Labels are thinned until each has its 44 pixels. Fourteen days give slots of 540 / 14 = 38,
  // and (44 + 37) / 38 = 2 labels every second day.
  const int every = std::max(1, (kLabelWidth + slot - 1) / std::max(slot, 1));
  for (size_t d = 0; d < data.days.size(); ++d) {
    const int width = std::min(kWidestBar, slot - 2 * std::max(1, slot / 6));
    const int left = kLeft + static_cast<int>(d) * slot + (slot - width) / 2, right = left + width - 1;
    int64_t below = 0;
    for (size_t t = 0; t < data.tills.size(); ++t) {
      const int64_t cents = std::max<int64_t>(data.cents[d][t], 0);
      if (cents == 0) continue;
      // Both edges come from the running sum, not from rounded heights, so neighbouring segments
      // meet without a gap. With 3000 and 1000 of 4000 the first covers y 135 to 389 and the
      // second 50 to 134.
      const int y0 = kBottom - static_cast<int>((kBottom - kTop) * below / top);
      below += cents;
      const int y1 = kBottom - static_cast<int>((kBottom - kTop) * below / top);
      fillBar(image, {left, y1}, {right, y0 - 1}, tillColour(t));
    }
    if (static_cast<int>(d) % every == 0) text(image, font, data.days[d].substr(5), {(left + right) / 2, kBottom + 14});
  }
}

void drawLegend(IndexedImage& image, const StrokeFont* font, const ChartData& data) {
  const int step = (kRight - kLeft) / static_cast<int>(std::max<size_t>(data.tills.size(), 1));
  for (size_t t = 0; t < data.tills.size(); ++t) {
    const int x = kLeft + static_cast<int>(t) * step;
    fillBar(image, {x, kHeight - 44}, {x + 14, kHeight - 30}, tillColour(t));
    if (font) {
      const TextStyle style{font, kTextScale};
      // The text is placed by its centre, so half its width is added to make it begin at x + 22.
      const int width = static_cast<int>(textWidth(style, data.tills[t]));
      drawCentredText(image, style, data.tills[t], {x + 22 + width / 2, kHeight - 37}, colour::kBlack);
    }
  }
}

}  // namespace

ChartData chartData(Database& db) {
  ChartData data;
  std::map<std::string, std::map<std::string, int64_t>> byDay;
  for (const Row& row : db.query("SELECT closed_on, till, total_cents FROM daily_takings ORDER BY closed_on, till")) {
    byDay[row[0]][row[1]] = std::stoll(row[2]);
    if (std::ranges::find(data.tills, row[1]) == data.tills.end()) data.tills.push_back(row[1]);
  }
  std::ranges::sort(data.tills);
  for (const auto& [day, tills] : byDay) {
    data.days.push_back(day);
    std::vector<int64_t> cents;
    // A till without takings that day gets 0, which keeps the rows equally long; drawBars indexes
    // them unchecked.
    for (const std::string& till : data.tills) cents.push_back(tills.contains(till) ? tills.at(till) : 0);
    data.cents.push_back(std::move(cents));
  }
  return data;
}

IndexedImage drawTakingsChart(const ChartData& data, const StrokeFont* font) {
  IndexedImage image(kWidth, kHeight);
  fillBar(image, {0, 0}, {kWidth - 1, kHeight - 1}, colour::kWhite);
  int64_t highest = 0;
  for (const auto& tills : data.cents) highest = std::max(highest, dayTotal(tills));
  const int64_t top = niceTop(std::max<int64_t>(highest, 1));
  drawAxes(image, font, top);
  drawBars(image, font, data, top);
  drawLegend(image, font, data);
  return image;
}

IndexedImage takingsChart(Database& db) {
  // The font must outlive the drawing, which gets a pointer into this optional.
  const std::optional<StrokeFont> font = loadHersheyFont("rowmans");
  return drawTakingsChart(chartData(db), font ? &*font : nullptr);
}

void showChartInTerminal(const IndexedImage& image) {
  // Input must be a terminal too, because the view waits for Enter.
  if (::isatty(STDOUT_FILENO) && ::isatty(STDIN_FILENO)) {
    OpenedView opened = openTerminalPicture();
    if (opened.view) {
      opened.view->showUntilEnter(image);
      return;
    }
  }
  std::cout << terminalPictureText(image, TerminalGeometry{}, PictureMode::kSymbols, PictureColours::kSixteen) << "\n";
}

}  // namespace zemlo
