// The 16 PC text colours, as Console::selectArea and the screen model take
// them for background and foreground.
#pragma once

#include <cstdint>

namespace zemlo {

// A colour number 0-15 (a background shows only 0-7). A type of its own, so
// that a colour cannot be passed where a column or a line is meant, nor one
// of them where a colour is.
enum class Colour : uint8_t {};

inline constexpr Colour kBlack{0}, kBlue{1}, kGreen{2}, kCyan{3}, kRed{4}, kMagenta{5}, kBrown{6},
    kLightGrey{7}, kDarkGrey{8}, kLightBlue{9}, kLightGreen{10}, kLightCyan{11}, kLightRed{12},
    kLightMagenta{13}, kYellow{14}, kWhite{15};

constexpr int colourNumber(Colour colour) { return static_cast<int>(colour); }

}  // namespace zemlo
