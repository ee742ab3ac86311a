// The page's two fonts from the installed Hershey fonts: "rowmant" (triple
// stroke roman) for the triplex font and "rowmans" (single stroke) for the
// small font.
#pragma once

#include <optional>
#include <string>

#include "opening_page.h"

namespace zemlo {

// Both fonts, or nothing with the reason set when one cannot be loaded.
std::optional<PageFonts> loadPageFonts(std::string& reason);

}  // namespace zemlo
