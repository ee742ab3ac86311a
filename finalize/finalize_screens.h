// Finalize's own screens: the title, the two questions and the finish
// screen. The file check, the printer test and the result screens have
// their own files.
#pragma once

#include "finalize_state.h"

namespace zemlo {

// The title page, up to its press-any-key prompt (answered).
void showTitleScreen(Console& console);

// The question screen: the date, the rename question (sets
// periodCloseWanted) and, with the printer ready, the print question (sets
// printWanted) and the request to align the paper; without a printer
// "No printer found !". The screen stays visible for the journal pass.
void askQuestions(FinalizeState& state);

// The finish box with its shadow; sounds its three tones until a key is
// waiting (the key is left unread), then clears the screen blue.
void showFinishBoxWithTune(FinalizeState& state);

// Finalize's press-any-key prompt: black on light grey at column 26 of
// line 25, nothing cleared.
void pressAnyKeyToContinue(Console& console);

}  // namespace zemlo
