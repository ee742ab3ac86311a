// The 16 PC text colours by number, as Console::selectArea and the screen
// model take them for background and foreground.
#pragma once

namespace zemlo {

inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14,
                     kWhite = 15;

}  // namespace zemlo
