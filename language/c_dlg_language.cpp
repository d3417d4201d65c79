/*
 * Fills a list with the languages of the main program's libraries and stores the chosen one for
 * the program and its plug-in. The constructor builds the controls, on_init_dialog scans the
 * libraries and remembers their identifiers by row, and on_ok turns the selected row back into an
 * identifier for choose. The language found at opening serves both to preselect a row and to
 * decide whether a restart message is due.
 */
#include "language/c_dlg_language.h"

#include "language/c_language_dll.h"
#include "language/language_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace {

// Answers 0 when no row matches, which the caller takes as "no text".
unsigned name_text(std::span<const language_ids::LanguageNameText> table, unsigned language) {
  for (const language_ids::LanguageNameText& row : table)
    if (row.language == language)
      return row.text;
  return 0;
}

// A language's name in the program's language; the system's name for a language the tables
// do not name.
QString shown_language_name(uint32_t language, const std::string& system_name) {
  // The exact language is tried first, then its primary language in the low 10 bits: 0x0807
  // without a row of its own is looked up as 7.
  unsigned text = name_text(language_ids::FullLanguageNames, language);
  if (text == 0)
    text = name_text(language_ids::PrimaryLanguageNames, language & 0x3FF);
  return text != 0 ? zov::gui::text(text) : zov::gui::to_qstring(system_name);
}

} // namespace

c_dlg_language::c_dlg_language(QWidget* parent)
    : Dialog(DialogId, parent), m_list(new QListWidget), m_ok(new QPushButton(zov::gui::text(language_ids::OkText))) {
  setWindowTitle(zov::gui::text(language_ids::LanguageCaption));
  auto* cancel = new QPushButton(zov::gui::text(language_ids::CancelText));
  add_control(IdcLanguageList, m_list);
  add_control(zov::IdOk, m_ok);
  add_control(zov::IdCancel, cancel);
  m_ok->setDefault(true);
  // Stays disabled until a row is selected; if the running language has no row, the user must pick
  // one first.
  m_ok->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);

  connect(m_ok, &QPushButton::clicked, this, &c_dlg_language::accept);
  connect(cancel, &QPushButton::clicked, this, &c_dlg_language::reject);
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { m_ok->setEnabled(true); });
}

void c_dlg_language::on_init_dialog() {
  c_language_dll languages(ProgramName);
  languages.scan();
  // Copied because languages ends with this method. The scan must come first: identifiers, full
  // languages and names are the parallel lists it fills.
  m_language_ids = languages.language_ids();
  for (int row = 0; row < int(m_language_ids.size()); ++row)
    m_list->addItem(shown_language_name(languages.library_languages()[row], languages.get_name(row)));
  m_language_at_opening = languages.get_language_id();
  select_running_language();
}

// The language the program runs in is the one selected and focused at opening.
void c_dlg_language::select_running_language() {
  const auto running = std::find(m_language_ids.begin(), m_language_ids.end(), m_language_at_opening);
  if (running == m_language_ids.end())
    return;
  // Selecting the row also fires itemSelectionChanged, which enables OK. If several libraries
  // share the identifier, the first is taken.
  m_list->setCurrentRow(int(running - m_language_ids.begin()));
  m_list->setFocus();
}

void c_dlg_language::on_ok() {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  // -1 stands for no selection; the dialog then closes without storing anything.
  const int row = selected.isEmpty() ? -1 : m_list->row(selected.front());
  if (row >= 0 && row < int(m_language_ids.size()))
    choose(m_language_ids[row]);
  end_dialog(zov::IdOk);
}

// Both applications get the language by its identifier, so that the plug-in's choice can
// never fall on another language, or outside its list, when its libraries differ.
void c_dlg_language::choose(uint16_t language_id) {
  // Scans again, so a library that has gone since opening gives 0 and nothing is stored for the
  // program.
  const uint16_t chosen = c_language_dll(ProgramName).select_by_id(language_id);
  // The answer is not used: a plug-in without a library of this language keeps its earlier choice.
  c_language_dll(PluginName).select_by_id(language_id);
  // Running in 7 and choosing 9 shows the message; choosing 7 again stores it silently, as the
  // program already runs in it.
  if (chosen != 0 && chosen != m_language_at_opening)
    zov::message_box(zov::load_string(language_ids::RestartNeeded),
                     zov::load_string(language_ids::AppTitle), zov::mb::Ok | zov::mb::IconWarning);
}
