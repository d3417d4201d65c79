// The text fields of every dialog take the focus as on the desktop: the field that has the
// focus as its dialog opens, and a field reached by Tab or Shift+Tab, has its whole text
// selected, so typed keys replace the value shown; a click or a later return of the focus
// leaves the caret where it is.

#include "platform/gui/dialog.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using zov::gui::testing::process_pending;

constexpr int FieldDialogId = 7001;

class FieldSelection : public ::testing::Test {
protected:
  void SetUp() override {
    zov::gui::testing::test_app();
    zov::gui::ModalScripts::reset();
  }
  void TearDown() override { zov::gui::ModalScripts::reset(); }

  // Runs dialog modally (as every dialog of the layer runs) and calls look inside its loop.
  static void run(QDialog& dialog, const std::function<void(QDialog&)>& look) {
    bool looked = false;
    zov::gui::ModalScripts::expect(FieldDialogId, [&](QDialog& shown) {
      process_pending();
      look(shown);
      looked = true;
      return int(zov::IdCancel);
    });
    zov::gui::run_modal(dialog, FieldDialogId);
    EXPECT_TRUE(looked);
  }

  // Types keys where the focus is, as a person's keyboard does.
  static void type_at_focus(const char* keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QString::fromLatin1(keys));
    process_pending();
  }
};

// A dialog of two fields and a button, each field showing a value.
struct TwoFields {
  explicit TwoFields(QDialog& dialog)
      : first(new QLineEdit("1.5")), second(new QLineEdit("250")), button(new QPushButton("OK")) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(button);
  }
  QLineEdit* first;
  QLineEdit* second;
  QPushButton* button;
};

TEST_F(FieldSelection, KeysTypedAsTheDialogOpensReplaceTheValueOfTheFieldWithTheFocus) {
  struct Case {
    const char* name;
    bool layer_dialog;       // the layer's Dialog, else a plain one of Qt's kind
    bool focus_given_before; // the dialog put the focus on the field before it showed
  };
  for (const Case& c : {Case{"the layer's dialog, focus where the tab order starts", true, false},
                        Case{"the layer's dialog, focus put on the field", true, true},
                        Case{"Qt's dialog, focus where the tab order starts", false, false},
                        Case{"Qt's dialog, focus put on the second field", false, true}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> dialog =
        c.layer_dialog ? std::make_unique<zov::gui::Dialog>(FieldDialogId) : std::make_unique<QDialog>();
    TwoFields fields(*dialog);
    QLineEdit* expected = c.focus_given_before && !c.layer_dialog ? fields.second : fields.first;
    if (c.focus_given_before)
      expected->setFocus();
    run(*dialog, [&](QDialog&) {
      ASSERT_EQ(QApplication::focusWidget(), expected);
      EXPECT_EQ(expected->selectedText().toStdString(), expected->text().toStdString()) << "the whole value selected";
      type_at_focus("1,2");
      EXPECT_EQ(expected->text().toStdString(), "1,2") << "typed over the value, not added to it";
    });
  }
}

TEST_F(FieldSelection, TheTextOfAnEditableChoiceWithTheFocusAsItsDialogOpensIsSelected) {
  QDialog dialog;
  auto* choice = new QComboBox;
  choice->setEditable(true);
  choice->addItems({"COM1", "COM2"});
  (new QVBoxLayout(&dialog))->addWidget(choice);
  run(dialog, [&](QDialog&) {
    EXPECT_EQ(choice->lineEdit()->selectedText().toStdString(), "COM1");
    type_at_focus("X");
    EXPECT_EQ(choice->currentText().toStdString(), "X");
  });
}

TEST_F(FieldSelection, TabAndShiftTabSelectTheWholeTextOfTheFieldTheyReach) {
  QDialog dialog;
  TwoFields fields(dialog);
  run(dialog, [&](QDialog&) {
    fields.second->setSelection(0, 1); // a part selected before: Tab selects all the same
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fields.second);
    EXPECT_EQ(fields.second->selectedText().toStdString(), "250");
    fields.first->deselect();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), fields.first);
    EXPECT_EQ(fields.first->selectedText().toStdString(), "1.5");
    type_at_focus("7");
    EXPECT_EQ(fields.first->text().toStdString(), "7");
  });
}

TEST_F(FieldSelection, AFieldClickedIntoOrGivenTheFocusBackLaterKeepsItsCaret) {
  QDialog dialog;
  TwoFields fields(dialog);
  run(dialog, [&](QDialog&) {
    ASSERT_EQ(QApplication::focusWidget(), fields.first);
    const QPoint near_the_end(fields.second->width() - 4, fields.second->height() / 2);
    QTest::mouseClick(fields.second, Qt::LeftButton, {}, near_the_end);
    ASSERT_EQ(QApplication::focusWidget(), fields.second);
    EXPECT_FALSE(fields.second->hasSelectedText()) << "a click puts the caret";
    fields.first->setCursorPosition(1);
    fields.first->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(fields.first->hasSelectedText()) << "the program's focus later is no opening";
    fields.first->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(fields.first->hasSelectedText());
  });
}

TEST_F(FieldSelection, ADialogShownAgainOpensAgain) {
  QDialog dialog;
  TwoFields fields(dialog);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    run(dialog, [&](QDialog&) {
      EXPECT_EQ(fields.first->selectedText().toStdString(), fields.first->text().toStdString());
      fields.first->setText("9");
    });
  }
}

} // namespace
