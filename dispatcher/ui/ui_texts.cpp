#include "dispatcher/ui/ui_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"

#include <string>

namespace dispatcher::ui {

namespace {

// Replaces the first conversion that begins with '%' and ends with `last` by value.
std::string fill_first(std::string pattern, char last, const std::string& value) {
  const size_t start = pattern.find('%');
  if (start == std::string::npos)
    return pattern;
  const size_t end = pattern.find(last, start);
  if (end == std::string::npos)
    return pattern;
  return pattern.replace(start, end - start + 1, value);
}

} // namespace

QString menu_text(unsigned id) {
  const QString all = zov::gui::text(id);
  const qsizetype line = all.indexOf(QLatin1Char('\n'));
  return line < 0 ? all : all.mid(line + 1);
}

QString text_with(unsigned id, int64_t number) {
  return QString::fromStdString(fill_first(zov::load_string(id), 'd', std::to_string(number)));
}

QString text_with(unsigned id, const std::string& argument) {
  return QString::fromStdString(fill_first(zov::load_string(id), 's', argument));
}

} // namespace dispatcher::ui
