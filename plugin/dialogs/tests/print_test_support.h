#pragma once
// The set-up of the printing tests: the application, a scripted port that records every box,
// the plug-in's German string table as the current resources, the print clock stopped at
// 05.03.2004 14:07:09, a folder of the test's own, and lists built from a table.

#include "common/list/visual_list_ctrl.h"
#include "language/builtin_strings.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"
#include "plugin/dialogs/print_texts.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace print_test {

struct column {
  std::string title;
  int format = LVCFMT_LEFT;
  int width = 100;
};

/// A list with these columns and rows; a row without cells is a separator row.
inline std::unique_ptr<TVisualListCtrl> make_list(const std::vector<column>& columns,
                                                  const std::vector<std::vector<std::string>>& rows) {
  auto list = std::make_unique<TVisualListCtrl>();
  for (const column& c : columns)
    list->InsertColumn(list->GetColumnCount(), QString::fromStdString(c.title), c.format, c.width);
  for (const auto& row : rows) {
    const int index = list->GetItemCount();
    if (row.empty()) {
      list->InsertSeparator(index, TVisualListCtrl::SEPARATOR_SINGLE);
      continue;
    }
    list->InsertItem(index, QString::fromStdString(row.front()));
    for (std::size_t c = 1; c < row.size(); ++c)
      list->SetItemText(index, int(c), QString::fromStdString(row[c]));
  }
  return list;
}

/// Rows "Zeile 1" .. "Zeile n" with a value each.
inline std::vector<std::vector<std::string>> numbered_rows(int count) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back({"Zeile " + std::to_string(i), std::to_string(i * 10)});
  return rows;
}

/// The next print dialog chooses a PDF file at path (none: the file is left to choose) and,
/// when given, the pages from..to.
inline void expect_pdf_print(const std::optional<std::string>& path, std::optional<std::pair<int, int>> pages = {}) {
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [=](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path ? QString::fromStdString(*path) : QString());
    if (pages) {
      printer->setPrintRange(QPrinter::PageRange);
      printer->setFromTo(pages->first, pages->second);
    }
    return int(QDialog::Accepted);
  });
}

inline QByteArray read_file(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void write_file(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write " << path;
}

inline int pdf_page_count(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return int(QString::fromLatin1(pdf).count(page));
}

inline QDateTime set_time() { return QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9)); }

class PrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
    zov::gui::ModalScripts::reset();
    install_print_clock(std::move(saved_clock));
  }

  std::string path(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }
  std::vector<std::string> box_texts() const { return port.box_texts(); }
  QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

  zov::gui::Application& app = zov::gui::testing::test_app(); // before the port: the application installs its own
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  zov::ResourceScope german{&zov::language::halvane_dll_strings()};
  print_clock saved_clock = install_print_clock(set_time);
  QTemporaryDir folder;
};

} // namespace print_test
