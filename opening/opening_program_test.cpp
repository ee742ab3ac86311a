/*
 * Runs the opening flow against FakeDisplays, which takes the place of the real displays. Its two
 * flags decide which views open, and it records the requests, the view used, the image, the
 * captions and the text lines for the tests to compare. The look of the page is not judged here;
 * the first test only checks that the view gets the image drawOpeningPage makes. The fonts are
 * loaded once and shared.
 */
#include "opening/opening_program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "opening/page_fonts.h"

namespace zemlo {
namespace {

// Records which views were asked for and what was shown or written.
class FakeDisplays : public PageDisplays {
 public:
  // Writes into its owner rather than itself, because the view belongs to runOpeningScreen and is
  // gone when the test looks at the results; the owner must outlive it.
  struct FakeView : PictureView {
    explicit FakeView(FakeDisplays& owner, std::string name) : owner(owner), name(std::move(name)) {}
    void showUntilEnter(const IndexedImage& image, const std::vector<PictureCaption>& captions) override {
      owner.shownOn = name;
      owner.shown = image;
      owner.captions = captions;
    }
    FakeDisplays& owner;
    std::string name;
  };

  OpenedView openWindow(int width, int height) override {
    asked.push_back("window " + std::to_string(width) + "x" + std::to_string(height));
    // A null view is what tells the flow that opening failed; the text is then its reason.
    if (!windowOpens) return {nullptr, "no window: no display"};
    return {std::make_unique<FakeView>(*this, "window"), ""};
  }
  OpenedView openTerminalPicture() override {
    asked.push_back("terminal");
    if (!terminalOpens) return {nullptr, "no picture in the terminal: not a terminal"};
    return {std::make_unique<FakeView>(*this, "terminal"), ""};
  }
  void writeLine(std::string_view text) override { lines.emplace_back(text); }
  // Returns at once, so a test does not hang, and counts the waits for Enter.
  void readLine() override { ++linesRead; }

  bool windowOpens = true;
  bool terminalOpens = true;
  std::vector<std::string> asked;
  std::string shownOn;
  std::optional<IndexedImage> shown;
  std::vector<PictureCaption> captions;
  std::vector<std::string> lines;
  int linesRead = 0;
};

const PageFonts* fonts() {
  static const std::optional<PageFonts> loaded = [] {
    std::string reason;
    return loadPageFonts(reason);
  }();
  // Null when the fonts cannot be read, which is the form OpeningRequest expects.
  return loaded ? &*loaded : nullptr;
}

std::vector<std::string> errorScreen(const std::string& reason) {
  return {"GRAFICS ERROR : " + reason, "This program does need a EGA screen or better.",
          "Press  >ENTER<  to EXIT"};
}

TEST(OpeningProgramTest, WindowShowsThePageOfTheWord) {
  // Without fonts the flow would turn to the text screen and the checks below would fail for the
  // wrong reason.
  ASSERT_NE(fonts(), nullptr);
  FakeDisplays displays;
  EXPECT_EQ(runOpeningScreen({"INSTALL", GraphicsChoice::kAutomatic, fonts(), ""}, displays), 0);
  // The terminal is not asked once the window has opened.
  EXPECT_EQ(displays.asked, std::vector<std::string>{"window 640x480"});
  EXPECT_EQ(displays.shownOn, "window");
  ASSERT_TRUE(displays.shown);
  EXPECT_EQ(displays.shown->pixels(), drawOpeningPage("INSTALL", *fonts()).pixels());
  EXPECT_TRUE(displays.lines.empty());
}

TEST(OpeningProgramTest, TerminalPictureWhenNoWindowOpensOrWhenChosen) {
  FakeDisplays noWindow;
  noWindow.windowOpens = false;
  runOpeningScreen({"", GraphicsChoice::kAutomatic, fonts(), ""}, noWindow);
  EXPECT_EQ(noWindow.asked, (std::vector<std::string>{"window 640x480", "terminal"}));
  EXPECT_EQ(noWindow.shownOn, "terminal");

  // windowOpens is still true here, so only the choice keeps the window from being asked.
  FakeDisplays chosen;
  runOpeningScreen({"", GraphicsChoice::kTerminal, fonts(), ""}, chosen);
  EXPECT_EQ(chosen.asked, std::vector<std::string>{"terminal"});
  EXPECT_EQ(chosen.shownOn, "terminal");
}

// The view gets the page's texts once each, in colours that read on their
// backgrounds, for a terminal that can draw block symbols only.
TEST(OpeningProgramTest, TheViewGetsThePageTexts) {
  ASSERT_NE(fonts(), nullptr);
  FakeDisplays displays;
  runOpeningScreen({"INSTALL", GraphicsChoice::kTerminal, fonts(), ""}, displays);
  std::vector<std::string> shown;
  for (const PictureCaption& c : displays.captions)
    shown.push_back(c.text + "|" + std::to_string(c.x) + "," + std::to_string(c.y) + "|" +
                    std::to_string(c.colour) + " on " + std::to_string(c.background));
  // Positions follow from maxX 639 and maxY 479: the title's front copy lies at 319 + 7 = 326 and
  // (479 - 13) / 2 = 233. "B y" and the maker keep their black copy at x 320, as the light green
  // one at 319 is left out.
  EXPECT_EQ(shown, (std::vector<std::string>{"T h e|319,149|0 on 7", "Install program for|320,182|0 on 7",
                                             " Z E M L O 3.6 |326,233|4 on 7", "B y|320,291|0 on 7",
                                             "QUINTARO|320,320|0 on 7", " Press ENTER to continue: |321,456|10 on 0"}));
}

// Without graphics the text screen gives the reason and waits for Enter.
TEST(OpeningProgramTest, TextScreenSaysWhyThereIsNoPicture) {
  FakeDisplays switchedOff;
  EXPECT_EQ(runOpeningScreen({"END", GraphicsChoice::kText, fonts(), ""}, switchedOff), 0);
  EXPECT_TRUE(switchedOff.asked.empty());
  EXPECT_EQ(switchedOff.lines, errorScreen("graphics switched off by ZEMLO_GRAPHICS=text"));
  EXPECT_EQ(switchedOff.linesRead, 1);

  FakeDisplays neither;
  neither.windowOpens = neither.terminalOpens = false;
  EXPECT_EQ(runOpeningScreen({"END", GraphicsChoice::kAutomatic, fonts(), ""}, neither), 0);
  EXPECT_EQ(neither.lines,
            errorScreen("no window: no display; no picture in the terminal: not a terminal"));
  EXPECT_EQ(neither.linesRead, 1);
  EXPECT_EQ(neither.shownOn, "");

  FakeDisplays noFonts;
  runOpeningScreen({"", GraphicsChoice::kAutomatic, nullptr, "the stroked font rowmant cannot be read"},
                   noFonts);
  // Missing fonts are noticed before a view is opened, though both views would open here.
  EXPECT_TRUE(noFonts.asked.empty());
  EXPECT_EQ(noFonts.lines, errorScreen("the stroked font rowmant cannot be read"));
}

TEST(OpeningProgramTest, GraphicsSetting) {
  EXPECT_EQ(graphicsChoiceFromSetting(nullptr), GraphicsChoice::kAutomatic);
  EXPECT_EQ(graphicsChoiceFromSetting(""), GraphicsChoice::kAutomatic);
  EXPECT_EQ(graphicsChoiceFromSetting("text"), GraphicsChoice::kText);
  EXPECT_EQ(graphicsChoiceFromSetting("terminal"), GraphicsChoice::kTerminal);
  // The setting is compared exactly, so capitals do not switch graphics off.
  EXPECT_EQ(graphicsChoiceFromSetting("TEXT"), GraphicsChoice::kAutomatic);
}

}  // namespace
}  // namespace zemlo
