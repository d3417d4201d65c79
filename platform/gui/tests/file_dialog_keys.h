#pragma once
// A person's road through the platform's file dialogs (QtUiPort's save and open choices) in
// tests: a name typed into the name field and Enter, and the names the dialog's list shows.

#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QTest>

namespace zov::gui::testing {

inline QLineEdit* file_name_field(QFileDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

/// Replaces the name field's text by name (typed key by key; empty: the name proposed stays)
/// and presses Enter in it.
inline void type_name_and_enter(QFileDialog& dialog, const QString& name = {}) {
  QLineEdit* field = file_name_field(dialog);
  if (!field)
    return;
  field->setFocus();
  if (!name.isEmpty()) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, name);
  }
  QTest::keyClick(field, Qt::Key_Return);
}

/// The names the dialog's list shows now, sorted.
inline QStringList listed_names(QFileDialog& dialog) {
  QStringList names;
  const auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (!list || !list->model())
    return names;
  const QModelIndex root = list->rootIndex();
  for (int row = 0; row < list->model()->rowCount(root); ++row)
    names << list->model()->index(row, 0, root).data().toString();
  names.sort();
  return names;
}

/// Waits while the dialog's list is read on Qt's own thread until it shows expected; answers
/// whether it did.
inline bool lists(QFileDialog& dialog, const QStringList& expected) {
  return run_until([&] { return listed_names(dialog) == expected; }, 5000);
}

/// What a file dialog showed after Enter on a name with a pattern.
struct PatternTry {
  bool asked = false;       // the dialog was shown
  bool stayed_open = false; // Enter did not choose the name
  QString folder;           // the folder it showed
  QStringList filters;      // the patterns its list was filtered by
};

/// Scripts the next file dialog of dialog_id (dialog_ids::SaveFile or OpenFile) as a person
/// who types pattern over the proposed name (empty: Enter on the proposal), presses Enter,
/// and then Escape; seen records what the dialog did.
inline void try_pattern_then_escape(int dialog_id, const QString& pattern, PatternTry& seen) {
  ModalScripts::expect(dialog_id, [pattern, &seen](QDialog& d) {
    auto& files = static_cast<QFileDialog&>(d);
    seen.asked = true;
    type_name_and_enter(files, pattern);
    seen.stayed_open = files.isVisible() && files.result() != QDialog::Accepted;
    seen.folder = files.directory().absolutePath();
    if (const auto* model = files.findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model")))
      seen.filters = model->nameFilters();
    if (files.isVisible())
      QTest::keyClick(file_name_field(files), Qt::Key_Escape);
    return int(IdCancel);
  });
}

} // namespace zov::gui::testing
