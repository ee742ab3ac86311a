// Loading the Hershey vector fonts installed with libhersheyfont
// (/usr/share/hershey-fonts, or HERSHEY_FONTS_DIR) into StrokeFonts.
#pragma once

#include <optional>
#include <string>

#include "stroke_font.h"

namespace zemlo {

// The font of that name (e.g. "rowmant"), or nothing when it cannot be read.
std::optional<StrokeFont> loadHersheyFont(const std::string& name);

}  // namespace zemlo
