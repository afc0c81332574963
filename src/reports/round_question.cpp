/*
 * Seeds the shared input field with a default and hands back a number only after a NORM finish.
 */
#include "reports/round_question.h"

#include "ui/field_editor.h"

namespace dam {

bool askRoundNumber(Ui& ui, const std::string& deflt, int& value) {
  VULDEF(ui);
  ui.io.DEFAULT.TEKST = deflt;
  INPUT(ui, 0, 0, 3, 1, 0);
  if (ui.io.INVOER.KODE != KODETYPE::NORM) {
    VULDEF(ui);
    return false;
  }
  value = ui.io.INVOER.WRDB;
  return true;
}

}  // namespace dam
