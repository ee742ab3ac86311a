/*
 * Keeps the cells line after line in one array and checks the bounds on every access, so callers
 * may pass positions off the screen. Text is read through at, so a stretch running past column 80
 * is filled up with spaces.
 */
#include "screen_model.h"

namespace zemlo {
namespace {

bool inside(int column, int line) {
  return column >= 1 && column <= kScreenColumns && line >= 1 && line <= kScreenLines;
}

}  // namespace

Cell ScreenModel::at(int column, int line) const {
  if (!inside(column, line)) return Cell{};
  return cells_[(line - 1) * kScreenColumns + (column - 1)];
}

void ScreenModel::set(int column, int line, Cell cell) {
  if (!inside(column, line)) return;
  cells_[(line - 1) * kScreenColumns + (column - 1)] = cell;
}

std::string ScreenModel::lineText(int line) const { return text(1, line, kScreenColumns); }

std::string ScreenModel::text(int column, int line, int length) const {
  std::string result;
  if (length <= 0) return result;
  result.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) result.push_back(static_cast<char>(at(column + i, line).ch));
  return result;
}

}  // namespace zemlo
