/*
 * Turns the dialog's language row into text ids and a text column. The row picks a block of ids
 * and the column picks the table they are looked up in, so use_column has to run before row_text.
 */
#include "setup/ui/brenlow_texts.h"

#include "platform/core/ui_port.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/resource_provider.h"

namespace zov::language {
zov::gui::StringTable& brenlow_strings_de();
zov::gui::StringTable& brenlow_strings_en();
} // namespace zov::language

namespace brenlow_texts {
namespace {

// The thousand that a row's ids begin with; the control's id (1002 ...) less 1000 follows.
unsigned row_base(brenlow::language_row row) {
  switch (row) {
  case brenlow::language_row::french: return 2000;
  case brenlow::language_row::italian: return 3000;
  case brenlow::language_row::german:
  case brenlow::language_row::english: break;
  }
  return 1000;
}

} // namespace

column column_of(brenlow::language_row row) {
  return row == brenlow::language_row::german ? column::german : column::english;
}

void use_column(column col) {
  zov::gui::use_texts(col, zov::language::brenlow_strings_de(), zov::language::brenlow_strings_en());
}

std::string row_text(brenlow::language_row row, int control_id) {
  // Control 1002 in the Italian row gives 3000 + 2 = 3002; in the German and English rows it gives
  // 1002, and the column tells those two apart.
  return zov::load_string(row_base(row) + unsigned(control_id - 1000));
}

void message(column col, unsigned id) {
  use_column(col);
  zov::message_box(zov::load_string(id), zov::load_string(id::BoxCaption), zov::mb::Ok);
}

} // namespace brenlow_texts
