// The setup program's main flow: start-up and loading, the fixed order of
// the forms and help pages, the closing questions with the sample docket,
// the save and the finish screen.
#pragma once

#include "common/devices/platform.h"
#include "setup/setup_session.h"

namespace zemlo {

// Runs the whole setup program on the platform. Returns the exit code, 0.
// A settings file that cannot be read throws RuntimeError from the loading
// step, with the warning screen still showing.
int runSetup(Platform& platform);

// Shows the warning about corrupt settings files and loads SHOPDATA.EVC
// from the current directory: the defaults when there is no file,
// otherwise the last complete set in it, backed up at once to SHOPDATA.OLD.
void loadAndBackUpSettings(SetupSession& session);

// What the closing questions asked for next.
enum class ClosingChoice { kDocketAgain, kWholeAgain, kFinished };

// The closing question screen: the printer test, the sample docket, the
// two "again" questions and the save question (which saves on "Y").
ClosingChoice askClosingQuestions(SetupSession& session);

// The setup's closing Y/N question: a two-column answer field at column
// 62 of the line. Returns true iff the key was "y" or "Y".
bool askYesNo(SetupSession& session, int line);

}  // namespace zemlo
