/*
 * Asks whether to repeat a form; the message goes first, as clearing its line would wipe the
 * answer area.
 */
#include "setup/setup_session.h"

#include "setup/setup_screen.h"

namespace zemlo {

bool askDoItAgain(SetupSession& session, int line) {
  showMessage(session.console, 5, 78, line, 22, "Do you want to do it again? Y/N");
  selectField(session.console, 55, 56, line, kBlack);
  session.console.clearArea();
  return session.editor.readAnswer() != 'N';
}

}  // namespace zemlo
