// The figures and line texts of the returns and petty-cash screens: the
// tax and the cash rounding of a return total, and the lines a returned
// article or a paid-out expense gets in the sale list and on the docket.
// Nothing here touches the screen, the printer or a file.
#pragma once

#include <string>

#include "common/datafiles/amount.h"
#include "common/datafiles/shop_settings.h"
#include "docket_format.h"

namespace zemlo {

// The tax of a return, on the whole return total at once: total times the
// rate taken to whole hundredths, halves to the even neighbour. -10.05 at
// 15 % gives -1.51 (a sale line of 10.05 is cut to 1.50 instead).
Amount returnTaxOf(Amount total, Amount taxRate);

struct RefundRounding {
  Amount total;     // the refund: a multiple of 0.05, towards zero
  Amount rounding;  // refund minus the total before, 0 or positive for a refund
};
// The cash rounding of a return total, towards zero: the mirror of a
// sale's rounding. Decimals past the hundredths are cut off first, so the
// refund is always a multiple of 0.05 and never larger than the total.
// -24.74 gives -24.70 (rounding 0.04); -12.37 gives -12.35 (0.02).
RefundRounding roundRefund(Amount total);

// A returned article is shown and printed from the fields of a docket
// article line (docket_format.h), its quantity negated as in the journal.
// From column 7 of the list: description, quantity in 4, " X ", unit and
// line amount texts in 13 each.
std::string formatReturnListLine(const ShopSettings& settings, const DocketArticle& line);
// The docket line with its line end: wide, the description and the
// amount texts; small, the code, the pad and narrower columns.
std::string formatReturnDocketLine(const ShopSettings& settings, const DocketArticle& line);

// A paid-out expense: from column 11 of the list, the description in 33
// and the amount text in 14.
std::string formatExpenseListLine(const ShopSettings& settings, const std::string& description,
                                  Amount amount);
// The docket line with its line end: wide, the code, the description in
// 31 and the amount text in 19; small, the first 23 characters of the
// description, the pad and the amount text in 11.
std::string formatExpenseDocketLine(const ShopSettings& settings, const std::string& code,
                                    const std::string& description, Amount amount);

}  // namespace zemlo
