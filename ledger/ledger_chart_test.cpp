/*
 * Checks the chart by sampling single pixels for the stacking and for negative takings, and by
 * comparing the encoded PNG of a labelled chart with a stored picture. The pixel tests pass no
 * font, so that no text can lie over the sampled points.
 */
#include "ledger_chart.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/graphics/hershey_fonts.h"
#include "common/graphics/png_file.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

// The plot runs from y 390 (nothing) up to y 50 (the top of the scale).
TEST(TakingsChart, EachDaysBarIsStackedByTillInProportion) {
  // 30.00 and 10.00: the scale tops at 40.00, till one fills three quarters.
  const ChartData data{{"back", "front"}, {"2026-01-02"}, {{3000, 1000}}};
  const IndexedImage image = drawTakingsChart(data, nullptr);
  const int middle = (80 + 620) / 2;
  EXPECT_EQ(image.at(middle, 389), colour::kBlue);
  EXPECT_EQ(image.at(middle, 136), colour::kBlue);
  // The tills meet at 390 - 340 * 3000 / 4000 = 135, so the samples at 136 and 134 lie on either
  // side of the border.
  EXPECT_EQ(image.at(middle, 134), colour::kGreen);
  EXPECT_EQ(image.at(middle, 50), colour::kGreen);
  EXPECT_EQ(image.at(middle, 48), colour::kWhite);
}

TEST(TakingsChart, ARefundDayDrawsNoBarBelowTheAxis) {
  const ChartData data{{"front"}, {"2026-01-02", "2026-01-03"}, {{-500}, {2000}}};
  const IndexedImage image = drawTakingsChart(data, nullptr);
  // Two days make slots of 270 pixels, so the bars are centred on x 215 and 485.
  for (int y = 391; y < 400; ++y) EXPECT_EQ(image.at(215, y), colour::kWhite) << y;
  EXPECT_EQ(image.at(215, 300), colour::kWhite);
  EXPECT_EQ(image.at(485, 300), colour::kBlue);
}

// Two weeks of three tills, labelled, as the README shows it.
TEST(TakingsChart, TheLabelledChartIsThePictureInTheReadme) {
  ChartData data{{"back", "front", "kiosk"}, {}, {}};
  for (int day = 1; day <= 14; ++day) {
    data.days.push_back("2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
    data.cents.push_back({25'000 + 3'100 * (day % 5), 61'000 + 4'700 * (day % 4), day % 7 == 0 ? 0 : 9'000 + 800 * day});
  }
  const std::optional<StrokeFont> font = loadHersheyFont("rowmans");
  ASSERT_TRUE(font);
  const std::string png = encodePng(drawTakingsChart(data, &*font));
  const std::string picture = std::string(ZEMLO_SOURCE_DIR) + "/tests/pictures/ledger_chart.png";
  // The picture is written before the comparison reads it, so a run with the setting compares the
  // new picture with itself.
  if (std::getenv("ZEMLO_WRITE_PICTURES")) writeTestFile(picture, png);
  EXPECT_EQ(readTestFile(picture), png) << "set ZEMLO_WRITE_PICTURES=1 to write it anew, then look at it";
}

}  // namespace
}  // namespace zemlo
