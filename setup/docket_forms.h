// The docket layout screens: two help pages about printer control codes,
// the three line forms (docket header, articles and totals I, docket
// bottom) edited with editLine, and the two word forms (articles and
// totals II and III) edited with editField. Every form but the help pages
// repeats until "N" is answered to "Do you want to do it again? Y/N".
#pragma once

#include "setup/setup_session.h"

namespace zemlo {

// Each page ends with pressAnyKey.
void showDocketHelpPage(SetupSession& session);
void showControlCodeHelpPage(SetupSession& session);

void docketHeaderSetup(SetupSession& session);
void articlesAndTotalsSetup1(SetupSession& session);
void articlesAndTotalsSetup2(SetupSession& session);
void articlesAndTotalsSetup3(SetupSession& session);
void docketBottomSetup(SetupSession& session);

}  // namespace zemlo
