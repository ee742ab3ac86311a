// The finalize program's reading of the price list PRICELST.EVC.
//
// Each line gives the kind (column 1), the code (columns 2-7) and, as
// blank-separated tokens from column 36 on, the wholesale price, the sale
// price and the min/max stock number. The description is not used. Column
// 36 is where a wholesale price of a million or more begins, so such a
// price is read whole.
#pragma once

#include "data_lines.h"
#include "price_list.h"

namespace zemlo {

// The entry of the walker's current line; the numbers a line lacks are 0.
// Throws RuntimeError(106) naming the line when a number cannot be read.
PriceListEntry readFinalizePriceListLine(const DataLines& lines);

}  // namespace zemlo
