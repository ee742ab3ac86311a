// What the docket line forms and word forms share: a form is a table of
// fixed texts and a table of fields, each field a yellow prompt at the
// form's prompt column and an input area on the same line, editing the
// settings line or word its index names. Both kinds are drawn by one
// routine and asked again on line 23.
#pragma once

#include <span>
#include <string_view>

#include "setup/setup_screen.h"
#include "setup/setup_session.h"

namespace zemlo {

template <typename Index>
struct DocketField {
  std::string_view prompt;
  int line;
  int left;
  int right;
  Index index;
};

template <typename Index>
struct DocketForm {
  std::span<const ScreenText> texts;
  std::span<const DocketField<Index>> fields;
  int promptColumn;
};

inline constexpr int kDocketFormAgainLine = 23;

// The frame, the texts and every field's prompt, each field's value shown
// by showValue(session, field).
template <typename Index, typename ShowValue>
void drawDocketForm(SetupSession& session, const DocketForm<Index>& form, ShowValue showValue) {
  drawSetupFrame(session.console);
  writeTexts(session.console, form.texts);
  for (const DocketField<Index>& field : form.fields) {
    writeAt(session.console, form.promptColumn, field.line, field.prompt, kBlack, kYellow);
    showValue(session, field);
  }
}

}  // namespace zemlo
