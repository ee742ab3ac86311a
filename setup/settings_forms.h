// The four forms that edit the shop-wide settings: salespeople, the cash
// drawer, the money and docket numbers, and stock, tax and discounts.
// Each returns when the user is done with it; all but the cash-drawer form
// repeat until "N" is answered to "Do you want to do it again?".
#pragma once

#include <optional>
#include <string_view>

#include "common/datafiles/amount.h"
#include "setup/setup_session.h"

namespace zemlo {

void salespersonSetup(SetupSession& session);
void cashDrawerSetup(SetupSession& session);
void denominationSetup(SetupSession& session);
void stockTaxDiscountSetup(SetupSession& session);

// The number conversion of the settings forms: leading spaces skipped, the
// rest a complete number. A typed space (character 255) makes it invalid.
// Whole numbers are an optional sign and digits within 16 bits.
std::optional<int> parseWholeNumber(std::string_view text);
// Rates also take a decimal point and an exponent ("7.5", "1E1"). A number
// beyond the exact decimal range still counts: it comes back far above 100
// (or below 0 when negative, 0 when tiny), for the form to bring into range.
std::optional<Amount> parseRate(std::string_view text);

}  // namespace zemlo
