/*
 * Lets the user retype the printed docket words on two screens that differ only in their tables. A
 * pass draws the form from the current settings, then walks the fields in table order and writes
 * each accepted word straight into the settings before the next field opens. The question at the
 * end therefore offers another pass over the new words, not an undo.
 */
#include <span>

#include "setup/docket_form_layout.h"
#include "setup/docket_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

// The longest prompt has 32 characters, so from column 15 it reaches column 46 and stays left of
// its field at column 50.
constexpr int kPromptColumn = 15;

// A word form edits the docket's words; the number of characters allowed
// is the word's width.
using WordField = DocketField<DocketWordIndex>;
using WordForm = DocketForm<DocketWordIndex>;

constexpr ScreenText kWordsTextsII[] = {
    {28, 3, kLightGreen, "D O C K E T   S E T U P"},
    {20, 5, kGreen, "A r t i c l e s   a n d   t o t a l s   II"},
    {8, 7, kCyan, "Press ENTER to accept or correct by typing over in any language."},
    {12, 21, kCyan, "Type the corresponding words in the language you required."},
    {13, 22, kCyan, "Use \"spaces\" before the word, to push it to the right."},
    {21, 23, kCyan, "Press the  Back-space key to go back."},
};

constexpr WordField kWordFieldsII[] = {
    {"Type the word for TOTAL.", 9, 47, 55, kWordTotal},
    {"Type the word for SUBTOTAL.", 11, 47, 58, kWordSubtotal},
    {"Type the word for TAX.", 13, 47, 53, kWordTax},
    {"Type the word for ROUNDING.", 15, 47, 58, kWordRounding},
    {"Type the word for CASH PAID.", 17, 47, 61, kWordCashPaid},
    {"Type the word for CHANGE.", 19, 47, 61, kWordChange},
};

constexpr ScreenText kWordsTextsIII[] = {
    {28, 3, kLightGreen, "D O C K E T   S E T U P"},
    {19, 5, kGreen, "A r t i c l e s   a n d   t o t a l s   III"},
    {8, 21, kCyan, "Press ENTER to accept or correct by typing over in any language."},
    {13, 22, kCyan, "Use \"spaces\" before the word, to push it to the right."},
    {21, 23, kCyan, "Press the  Back-space key to go back."},
};

constexpr WordField kWordFieldsIII[] = {
    {"Type the word for CREDIT TENDER.", 7, 50, 64, kWordCreditTender},
    {"Type the word for CHEQUE TENDER.", 9, 50, 64, kWordChequeTender},
    {"Type the word for CASH   TENDER.", 11, 50, 64, kWordCashTender},
    {"Type the word for CREDIT REFUND.", 13, 50, 64, kWordCreditRefund},
    {"Type the word for CHEQUE REFUND.", 15, 50, 64, kWordChequeRefund},
    {"Type the word for CASH   REFUND.", 17, 50, 64, kWordCashRefund},
    {"Type the word for SERVED BY.", 19, 50, 61, kWordServedBy},
};

// The word is shown on light grey only as wide as the word itself.
void showWord(SetupSession& session, const WordField& field) {
  selectField(session.console, field.left, field.right, field.line, kBlack);
  session.console.writeText(session.settings.words[field.index]);
}

void editWords(SetupSession& session, const WordForm& form) {
  for (const WordField& field : form.fields) {
    // The limit follows the stored word, not the columns on screen; editField itself holds it to
    // 1-14.
    const size_t width = kDocketWordWidths[field.index];
    selectField(session.console, field.left, field.right, field.line, kBlue);
    session.editor.editField(static_cast<int>(width));
    std::string& word = session.settings.words[field.index];
    // Enter in the first column keeps the old word. Otherwise the typed text replaces all of it:
    // AB and Enter over a longer word leaves just AB, and Escape as the first key stores that one
    // character.
    if (!session.editor.fieldUnchanged()) word = session.editor.fieldText().substr(0, width);
    // Needed even for a kept word: editField has cleared the area and written its own text, which
    // is empty after a plain Enter.
    showWord(session, field);
    session.console.clearToLineEnd();
  }
}

void runWordForm(SetupSession& session, const WordForm& form) {
  do {
    drawDocketForm(session, form, showWord);
    editWords(session, form);
  } while (askDoItAgain(session, kDocketFormAgainLine));
}

}  // namespace

void articlesAndTotalsSetup2(SetupSession& session) {
  runWordForm(session, {kWordsTextsII, kWordFieldsII, kPromptColumn});
}

void articlesAndTotalsSetup3(SetupSession& session) {
  runWordForm(session, {kWordsTextsIII, kWordFieldsIII, kPromptColumn});
}

}  // namespace zemlo
