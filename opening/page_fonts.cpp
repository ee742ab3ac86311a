/*
 * Loads the two Hershey fonts in turn into one PageFonts and stops at the first that fails, so a
 * result holds both fonts and `reason` is written only on failure.
 */
#include "page_fonts.h"

#include "common/graphics/hershey_fonts.h"

namespace zemlo {

std::optional<PageFonts> loadPageFonts(std::string& reason) {
  PageFonts fonts;
  for (auto [name, font] : {std::pair{"rowmant", &fonts.triplex}, std::pair{"rowmans", &fonts.small}}) {
    std::optional<StrokeFont> loaded = loadHersheyFont(name);
    if (!loaded) {
      reason = std::string("the stroked font ") + name + " cannot be read";
      return std::nullopt;
    }
    *font = std::move(*loaded);
  }
  return fonts;
}

}  // namespace zemlo
