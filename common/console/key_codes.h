// The console's key codes: what Console::readKey returns for the named keys.
//
// A key is a CP437 code 0-255, or an extended key as kExtendedKey followed by
// its PC scan code (namespace scan), or kBreakKey (terminal.h) for Ctrl+C or
// Ctrl+Break. The ASCII control characters the console writes (bell, line
// feed, carriage return) share these codes.
#pragma once

namespace zemlo {

inline constexpr int kExtendedKey = 0;  // the first of an extended key's two codes
inline constexpr int kCtrlA = 1;
inline constexpr int kCtrlC = 3;
inline constexpr int kCtrlD = 4;
inline constexpr int kCtrlF = 6;
inline constexpr int kBell = 7;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kLineFeed = 10;
inline constexpr int kEnter = 13;  // also the carriage return
inline constexpr int kCtrlS = 19;
inline constexpr int kCtrlV = 22;
inline constexpr int kEscape = 27;

// PC scan codes of the extended keys.
namespace scan {
inline constexpr int kF1 = 59;  // F1-F10 are 59-68
inline constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77;
inline constexpr int kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
}  // namespace scan

}  // namespace zemlo
