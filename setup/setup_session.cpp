#include "setup/setup_session.h"

#include "setup/setup_screen.h"

namespace zemlo {

bool askDoItAgain(SetupSession& session, int line, int column, std::string_view question,
                  int answerLeft, int answerRight) {
  showMessage(session.console, 5, 78, line, column, question);
  selectField(session.console, answerLeft, answerRight, line, kBlack);
  session.console.clearArea();
  return session.editor.readAnswer() != 'N';
}

}  // namespace zemlo
