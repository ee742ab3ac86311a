// The sample docket: the shape of the register's docket built from the
// current settings with placeholder texts and zero amounts, so the shop
// can see its printer codes, words, width and push-out lines before saving.
#pragma once

#include <string>

#include "common/console/console.h"
#include "common/datafiles/shop_settings.h"
#include "common/devices/printer.h"

namespace zemlo {

// The printer bytes of the sample docket, every line ended by CR LF. A
// docket width below 40 gives the small layout, widened by width - 34
// characters (never by less than none).
std::string sampleDocketText(const ShopSettings& settings);

// Writes the sample's notes in cyan on black over the question screen and
// sends the sample to the printer, whatever the printer's status.
void printSampleDocket(Console& console, Printer& printer, const ShopSettings& settings);

}  // namespace zemlo
