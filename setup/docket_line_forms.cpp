/*
 * Edits the docket lines of three forms with one routine. A form is constant data: a table of
 * texts and a table of fields, each field tied by its index to an entry of settings.docketLines.
 * runLineForm draws the form, lets editLines go through the fields in table order and repeats
 * until askDoItAgain returns false. Entries go straight into the settings, so a repeated pass
 * shows them. The first articles form alone adds a drawing step, the length bars.
 */
#include <algorithm>
#include <span>
#include <string>

#include "setup/docket_form_layout.h"
#include "setup/docket_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

// The longest prompt has 31 characters and so ends at column 35, just short of the articles fields
// at column 37. A longer prompt would run into the input area.
constexpr int kPromptColumn = 5;
constexpr uint8_t kUpperHalfBlock = 223;

// A line form edits whole docket lines (printer codes and texts).
using LineField = DocketField<DocketLineIndex>;
using LineForm = DocketForm<DocketLineIndex>;

constexpr ScreenText kHeaderTexts[] = {
    {28, 3, kLightGreen, "D O C K E T   S E T U P"},
    {27, 5, kGreen, "D o c k e t   h e a d e r"},
    {16, 7, kCyan, "Press ENTER to accept or correct by typing over."},
    {8, 22, kCyan, "To type printer codes, hold down the ALT key and type the number."},
    {12, 23, kCyan, "To type an escape character ' \x1b ' , press the ESC key."},
    {21, 24, kCyan, "Press the  ~ key , to do a line again."},
};

// Each row gives prompt, line, left and right column and the setting. The rows come in pairs, a
// code with its text and then the release code, which has a shorter field. The order here is the
// order in which the user is asked.
constexpr LineField kHeaderFields[] = {
    {"Type print code and shopname.", 9, 36, 77, kShopNameLine},
    {"Type release code for above.", 11, 36, 57, kShopNameRelease},
    {"Type p-code and the address.", 13, 36, 77, kAddressLine},
    {"Type release code for above.", 15, 36, 57, kAddressRelease},
    {"Type p-code and Tel./ Fax No.", 17, 36, 77, kPhoneLine},
    {"Type release code for above.", 19, 36, 57, kPhoneRelease},
};

constexpr ScreenText kArticlesTexts[] = {
    {28, 3, kLightGreen, "D O C K E T   S E T U P"},
    {20, 5, kGreen, "A r t i c l e s   a n d   t o t a l s   I"},
    {14, 7, kCyan, "Press ENTER to accept or correct by typing over:"},
    {8, 21, kCyan, "To type printer codes, hold down the ALT key and type the number."},
    {9, 22, kCyan, "To push printout to the right, press the space bar as required."},
    {21, 23, kCyan, "Press the  ~ key , to do a line again."},
};

// The row order is fixed by drawLengthBars, which finds a row by its distance from kArticleCode.
// The free line under each code field, 10, 14 and 18, is where its bar goes.
constexpr LineField kArticlesFields[] = {
    {"Type p-code of article line.", 9, 37, 77, kArticleCode},
    {"Type release code for above.", 11, 37, 57, kArticleRelease},
    {"Type p-code for paid with line.", 13, 37, 77, kPaidWithCode},
    {"Type release code for above.", 15, 37, 57, kPaidWithRelease},
    {"Type p-code for served by line.", 17, 37, 77, kServedByCode},
    {"Type release code for above.", 19, 37, 57, kServedByRelease},
};

constexpr ScreenText kBottomTexts[] = {
    {27, 3, kLightGreen, "D O C K E T   B O T T O M"},
    {16, 5, kCyan, "Press ENTER to accept or correct by typing over:"},
    {8, 19, kCyan, "To type printer codes, hold down the ALT key and type the number."},
    {21, 20, kCyan, "Press the  ~  key , to do a line again."},
    {6, 22, kLightRed,
     "If the cash drawer is opened by the printer,  then put the \"open drawer\""},
    {12, 23, kLightRed, "code\" at the end of the \"thank you...\" or any other line."},
};

constexpr LineField kBottomFields[] = {
    {"Type p-code and thank you ...", 7, 37, 77, kThankYouLine},
    {"Type release code for above.", 9, 37, 57, kThankYouRelease},
    {"Type p-code and shop name", 11, 37, 77, kBottomNameLine},
    {"Type release code for above.", 13, 37, 57, kBottomNameRelease},
    {"Type p-code and call again...", 15, 37, 77, kCallAgainLine},
    {"Type release code for above.", 17, 37, 57, kCallAgainRelease},
};

// Serves as the showValue of drawDocketForm and runs again after each edit, where it takes the
// field from the blue of selectField back to its normal look.
void showLine(SetupSession& session, const LineField& field) {
  showField(session.console, field.left, field.right, field.line, kBlack,
            session.settings.docketLines[field.index]);
}

void editLines(SetupSession& session, const LineForm& form) {
  for (const LineField& field : form.fields) {
    selectField(session.console, field.left, field.right, field.line, kBlue);
    session.editor.editLine();
    // Enter without typing, or after ~ has cleared the line, counts as unchanged and keeps the
    // stored text.
    if (!session.editor.fieldUnchanged())
      session.settings.docketLines[field.index] = session.editor.fieldText();
    showLine(session, field);
  }
}

// The code lines of form I usually hold only invisible control characters,
// so a bar of upper half blocks under each shows its length. The bar stops
// at column 78 so that a long line cannot run over the frame.
void drawLengthBars(SetupSession& session) {
  constexpr int kBarColumn = 37, kLastColumn = 78;
  for (DocketLineIndex index : {kArticleCode, kPaidWithCode, kServedByCode}) {
    // Turns the setting's index into a table row. This works as long as the table begins with
    // kArticleCode and follows the numbering of DocketLineIndex.
    const LineField& field = kArticlesFields[index - kArticleCode];
    // At most 78 - 37 + 1 = 42 blocks, and none for an empty code. The type is named because
    // size() and the int expression would not give std::min one common type.
    const size_t length = std::min<size_t>(session.settings.docketLines[index].size(),
                                           kLastColumn - kBarColumn + 1);
    writeAt(session.console, kBarColumn, field.line + 1,
            std::string(length, static_cast<char>(kUpperHalfBlock)), kBlack, kDarkGrey);
  }
}

// Draws the form (and, where given, what it shows beside its fields) and
// edits its lines until the form is not asked again.
void runLineForm(SetupSession& session, const LineForm& form, void (*drawExtra)(SetupSession&) = nullptr) {
  do {
    drawDocketForm(session, form, showLine);
    // The bars come after the form, so they lie on its frame, and before the editing, so they show
    // the lengths from the start of the pass. A code changed in this pass gets its new bar when
    // the form is repeated.
    if (drawExtra) drawExtra(session);
    editLines(session, form);
  } while (askDoItAgain(session, kDocketFormAgainLine));
}

}  // namespace

void docketHeaderSetup(SetupSession& session) {
  // The braces build the LineForm in place. Its spans only point at the tables, which is sound
  // because those live as long as the program.
  runLineForm(session, {kHeaderTexts, kHeaderFields, kPromptColumn});
}

void articlesAndTotalsSetup1(SetupSession& session) {
  runLineForm(session, {kArticlesTexts, kArticlesFields, kPromptColumn}, drawLengthBars);
}

void docketBottomSetup(SetupSession& session) {
  runLineForm(session, {kBottomTexts, kBottomFields, kPromptColumn});
}

}  // namespace zemlo
