#pragma once
// What the list tests share: one application object, a shown and active list, and lists
// built from a short description of their rows.

#include "common/list/visual_list_ctrl.h"
#include "platform/gui/tests/event_pump.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Made once and never destroyed: Qt's own objects may outlive the test program's statics.
inline QApplication& test_app() {
  static int argc = 1;
  static char name[] = "common_list_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Rows from a description: '-' a single separator, '=' a double one, any other character
// an ordinary row whose column-0 text is that character.
inline void fill_rows(TVisualListCtrl& list, const char* rows) {
  for (const char* c = rows; *c; ++c) {
    const int row = list.GetItemCount();
    if (*c == '-')
      list.InsertSeparator(row, TVisualListCtrl::SEPARATOR_SINGLE);
    else if (*c == '=')
      list.InsertSeparator(row, TVisualListCtrl::SEPARATOR_DOUBLE);
    else
      list.InsertItem(row, QString(QChar::fromLatin1(*c)));
  }
}

// A list with two columns (100 and 80 pixels) in a window of its own, shown and active.
class ShownListTest : public ::testing::Test {
protected:
  void SetUp() override {
    test_app();
    list = std::make_unique<TVisualListCtrl>(nullptr, LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
    list->InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list->InsertColumn(1, "Value", LVCFMT_LEFT, 80);
    list->resize(300, 200);
    ASSERT_TRUE(zov::gui::testing::show_active(*list));
    list->setFocus();
  }

  // The centre of a row in the list's viewport.
  QPoint row_centre(int row, int x = 50) const {
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    return {x, cell.center().y()};
  }

  std::unique_ptr<TVisualListCtrl> list;
};
