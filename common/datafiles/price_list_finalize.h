// The finalize program's reading of the price list PRICELST.EVC.
//
// Each line gives the kind (column 1), the code (columns 2-7) and, as
// blank-separated tokens from column 35 on, the wholesale price, the sale
// price and the min/max stock number. The description is not used. The
// numbers are taken from the first column after the description, as the
// register takes them, so a hand-written line whose wholesale price starts
// in column 35, and a RECORD line whose price of a million or more starts
// in column 36, are both read whole.
#pragma once

#include "data_lines.h"
#include "price_list.h"

namespace zemlo {

// The entry of the walker's current line; the numbers a line lacks are 0.
// Throws RuntimeError(106) naming the line when a number cannot be read.
PriceListEntry readFinalizePriceListLine(const DataLines& lines);

}  // namespace zemlo
