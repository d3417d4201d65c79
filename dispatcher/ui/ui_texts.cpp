/*
 * Loads the dispatcher's texts by number and either cuts out the menu part or fills in one
 * argument.
 */
#include "dispatcher/ui/ui_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <string>

namespace dispatcher::ui {

QString menu_text(unsigned id) {
  const QString all = zov::gui::text(id);
  const qsizetype line = all.indexOf(QLatin1Char('\n'));
  // Without a new line the whole text comes back; with several, the cut is at the first.
  return line < 0 ? all : all.mid(line + 1);
}

QString text_with(unsigned id, int64_t number) {
  return QString::fromStdString(zov::fill_placeholders(zov::load_string(id), {std::to_string(number)}));
}

QString text_with(unsigned id, const std::string& argument) {
  return QString::fromStdString(zov::fill_placeholders(zov::load_string(id), {argument}));
}

} // namespace dispatcher::ui
