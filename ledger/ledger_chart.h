// The takings per day as a bar chart, each day's bar stacked by till: a
// 640 x 480 picture of 16 colours, saved as PNG or shown in the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/graphics/indexed_image.h"
#include "common/graphics/stroke_font.h"
#include "database.h"

namespace zemlo {

struct ChartData {
  std::vector<std::string> tills;             // in name order
  std::vector<std::string> days;              // ISO dates, in order
  std::vector<std::vector<int64_t>> cents;    // [day][till]: the total takings
};

ChartData chartData(Database& db);

// The chart; texts are left out when no font is given.
IndexedImage drawTakingsChart(const ChartData& data, const StrokeFont* font);
// The chart of the database, labelled in the small Hershey font where it
// is installed.
IndexedImage takingsChart(Database& db);

// Shows the chart in the terminal as the opening page is shown (graphics
// where the terminal has them, else block symbols; Enter ends it); when
// output is no terminal, writes the block-symbol picture as text.
void showChartInTerminal(const IndexedImage& image);

}  // namespace zemlo
