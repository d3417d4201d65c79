#include "setup/ui/brenlow_texts.h"

#include "platform/core/ui_port.h"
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

std::string text(column col, unsigned id) {
  const zov::gui::StringTable& table =
      col == column::german ? zov::language::brenlow_strings_de() : zov::language::brenlow_strings_en();
  return table.find_string(id).value_or(std::string());
}

std::string row_text(brenlow::language_row row, int control_id) {
  return text(column_of(row), row_base(row) + unsigned(control_id - 1000));
}

void message(column col, unsigned id) { zov::message_box(text(col, id), text(col, id::BoxCaption), zov::mb::Ok); }

} // namespace brenlow_texts
