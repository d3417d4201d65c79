#pragma once
// A person's road through the platform's file dialogs (QtUiPort's save and open choices) in
// tests: a name typed into the name field and Enter, and the names the dialog's list shows.

#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractItemModel>
#include <QFileDialog>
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

} // namespace zov::gui::testing
