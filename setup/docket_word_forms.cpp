#include <span>

#include "setup/docket_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr int kPromptColumn = 15;
constexpr int kAgainLine = 23;

// One docket word on a word form: prompt, line, field area and the word.
// The number of characters allowed is the word's width.
struct WordField {
  std::string_view prompt;
  int line;
  int left;
  int right;
  DocketWordIndex index;
};

struct WordForm {
  std::span<const ScreenText> texts;
  std::span<const WordField> fields;
};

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

void drawWordForm(SetupSession& session, const WordForm& form) {
  drawSetupFrame(session.console);
  for (const ScreenText& text : form.texts) writeAt(session.console, text);
  for (const WordField& field : form.fields) {
    writeAt(session.console, kPromptColumn, field.line, kYellow, field.prompt);
    showWord(session, field);
  }
}

void editWords(SetupSession& session, const WordForm& form) {
  for (const WordField& field : form.fields) {
    const size_t width = kDocketWordWidths[field.index];
    selectField(session.console, field.left, field.right, field.line, kBlue);
    session.editor.editField(static_cast<int>(width));
    std::string& word = session.settings.words[field.index];
    if (!session.editor.fieldUnchanged()) word = session.editor.fieldText().substr(0, width);
    showWord(session, field);
    session.console.clearToLineEnd();
  }
}

void runWordForm(SetupSession& session, const WordForm& form) {
  do {
    drawWordForm(session, form);
    editWords(session, form);
  } while (askDoItAgain(session, kAgainLine, 22, "Do you want to do it again? Y/N", 55, 56));
}

}  // namespace

void articlesAndTotalsSetup2(SetupSession& session) {
  runWordForm(session, WordForm{kWordsTextsII, kWordFieldsII});
}

void articlesAndTotalsSetup3(SetupSession& session) {
  runWordForm(session, WordForm{kWordsTextsIII, kWordFieldsIII});
}

}  // namespace zemlo
