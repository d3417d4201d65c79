// CNumEdit as the user meets it: typed keys, a burst of keys already waiting, a held key,
// pasting and the other ways of editing, and the error boxes.

#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "common/controls/tests/typed_numbers.h"

#include "language/builtin_strings.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/field_tip.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using zov::gui::testing::process_pending;

namespace zov::language {
zov::gui::StringTable& controls_test_strings_en();
} // namespace zov::language

namespace {

// The English texts of a program that has number fields, for the field's refusal tip.
class WithProgramTexts {
public:
  WithProgramTexts() { zov::gui::ResourceChain::add(&zov::language::controls_test_strings_en()); }
  ~WithProgramTexts() { zov::gui::ResourceChain::remove(&zov::language::controls_test_strings_en()); }
  WithProgramTexts(const WithProgramTexts&) = delete;
  WithProgramTexts& operator=(const WithProgramTexts&) = delete;
};

// The text of the refusal tip at field; empty when none shows.
QString tip_at(const QWidget& field) {
  const FieldTip* tip = FieldTip::shown_at(field);
  return tip ? tip->text() : QString();
}

// A shown field with the limits -100..100; message boxes go to a script.
class NumEditTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(show_new_edit()); }

  // A new field (no decimals collected yet) in place of the one before.
  bool show_new_edit() {
    edit = std::make_unique<CNumEdit>();
    edit->SetLimits(-100, 100);
    const bool active = zov::gui::testing::show_active(*edit);
    edit->setFocus();
    return active;
  }

  // Types each key after the one before was handled; '\b' is Backspace.
  void type(const char* keys) {
    for (const char* k = keys; *k; ++k) {
      if (*k == '\b')
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
      else
        QTest::keyClick(edit.get(), *k);
      process_pending();
    }
  }

  // A key event as the window system delivers it.
  static QKeyEvent* key(QEvent::Type type, char c, bool auto_repeat = false) {
    const Qt::Key code = c == '\b' ? Qt::Key_Backspace : Qt::Key(QChar(c).toUpper().unicode());
    return new QKeyEvent(type, code, Qt::NoModifier, c == '\b' ? QString() : QString(QChar(c)), auto_repeat);
  }
  void send(QEvent::Type type, char c, bool auto_repeat = false) {
    std::unique_ptr<QKeyEvent> event(key(type, c, auto_repeat));
    QCoreApplication::sendEvent(edit.get(), event.get());
  }

  // Made first: the application installs its own port, which the script then replaces.
  zov::gui::Application& app = zov::gui::testing::test_app();
  WithProgramTexts texts;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort port_scope{port};
  std::unique_ptr<CNumEdit> edit;
};

TEST_F(NumEditTest, TypedKeysLeaveANumberOrALoneSign) {
  struct Case {
    const char* start;
    const char* keys;
    const char* text;
    int refusals; // keys refused (each with the field's beep and refused())
  };
  const Case cases[] = {
      {"", "12a", "12", 1},      {"", "-", "-", 0},         {"", "-a", "-", 1},
      {"", "1 2", "12", 0},      {"", "12.5", "12.5", 0},   {"", "150", "15", 1},
      {"12", "\b", "1", 0},      {"", "+", "+", 0},
      {"", "-5", "-5", 0},       {"", "0x", "0", 1},
      // A comma is the decimal separator, shown as a point; a number may start with either.
      {"", "2,3", "2.3", 0},     {"", "1,75", "1.75", 0},   {"", ",5", ".5", 0},
      {"", ".5", ".5", 0},       {"", "-,25", "-.25", 0},   {"", "1,5,", "1.5", 1},
      {"", "1.5,", "1.5", 1},    {"", "1..", "1.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.start << "\" + \"" << c.keys << '"');
    ASSERT_TRUE(show_new_edit());
    edit->setText(c.start);
    edit->end(false);
    QSignalSpy refused(edit.get(), &CNumEdit::refused);
    type(c.keys);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_EQ(refused.count(), c.refusals);
    // Typed at the end, the caret stays there, refused key or not, and nothing is selected.
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    EXPECT_FALSE(edit->hasSelectedText());
  }
  EXPECT_TRUE(port.boxes().empty());
}

// Keys typed one after the other, as a person types at normal speed: a refused key leaves the
// text, the caret and the selection as they were, and so does every character typed, pasted
// or shifted after it, so a slip never turns into a number made of the keys after it.
TEST_F(NumEditTest, AfterARefusedKeyEveryFurtherCharacterIsRefusedTooWithTheNumberKept) {
  const auto typing = [this](const char* keys) { return [this, keys] { type(keys); }; };
  const auto pasting = [this](const char* pasted) {
    return [this, pasted] {
      QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
      QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
      process_pending();
    };
  };
  struct Case {
    const char* start;
    int caret;                 // -1: the whole text selected (Ctrl+A)
    const char* slip;          // the keys up to and with the refused one
    const char* text;          // after the slip, and after the edits that follow it
    std::function<void()> next; // edits after the slip, each refused
    int next_refusals;
  };
  const Case cases[] = {
      {"1.5", -1, "x", "1.5", typing("2"), 1},        // the selection stands, and the digit
      {"12", 1, "x", "12", typing(".5"), 2},          // in the middle of the number
      {"", 0, "7a", "7", typing("77"), 2},
      {"", 0, "1.x", "1.", typing("5"), 1},
      {"", 0, "2,5,", "2.5", typing("3"), 1},
      {"", 0, "1.2.", "1.2", typing("5"), 1},
      {"", 0, "1.234,", "1.234", typing("5"), 1},
      {"", 0, "1e", "1", typing("3"), 1},
      {"15", 2, "0", "15", typing("5"), 1},           // 150 is out of range
      {"", 0, "1e", "1", pasting("3"), 1},
      {"", 0, "1e", "1",
       [this] {
         QTest::keyClick(edit.get(), Qt::Key_E, Qt::ShiftModifier); // Shift corrects nothing
         type("3");
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.start << "\" + \"" << c.slip << '"');
    ASSERT_TRUE(show_new_edit());
    edit->setText(c.start);
    if (c.caret < 0)
      QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
    else
      edit->setCursorPosition(c.caret);
    const int caret_before_slip = c.caret < 0 ? edit->text().size() : c.caret + int(std::strlen(c.slip)) - 1;
    QSignalSpy refused(edit.get(), &CNumEdit::refused);
    type(c.slip);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    c.next();
    EXPECT_EQ(refused.count(), 1 + c.next_refusals);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    if (c.caret < 0)
      EXPECT_EQ(edit->selectedText(), edit->text());
    else
      EXPECT_EQ(edit->cursorPosition(), caret_before_slip);
  }
}

// "1.2" and a slip ("." and "5" refused), then one correction, then "5": the correction ends
// the refusal and the 5 goes where the caret or the selection then stands.
TEST_F(NumEditTest, TheRefusalLastsUntilTheUserCorrectsAndTypingGoesOnFromTheCaret) {
  struct Case {
    const char* name;
    std::function<void(CNumEdit&, QLineEdit& other)> correct;
    const char* text; // after the correction and "5"
  };
  const Case cases[] = {
      {"Backspace", [](CNumEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Backspace); }, "1.5"},
      {"an arrow key", [](CNumEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Left); }, "1.52"},
      {"Home", [](CNumEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Home); }, "51.2"},
      {"Delete", [](CNumEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Delete); }, "1.25"},
      {"a selection by keys", [](CNumEdit& e, QLineEdit&) { QTest::keyClick(&e, Qt::Key_Left, Qt::ShiftModifier); },
       "1.5"},
      {"a mouse press at the field's left edge",
       [](CNumEdit& e, QLineEdit&) { QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(1, e.height() / 2)); }, "51.2"},
      {"the focus taken by another field and given back by Shift+Tab there",
       [](CNumEdit& e, QLineEdit& other) {
         QTest::mouseClick(&other, Qt::LeftButton);
         EXPECT_FALSE(e.hasFocus());
         QTest::keyClick(&other, Qt::Key_Backtab); // comes back with the whole text selected
         EXPECT_TRUE(e.hasFocus());
       },
       "5"},
      {"SetNumber", [](CNumEdit& e, QLineEdit&) { e.SetNumber(2.5f); }, "2.55"},
      {"SetNumber with the number shown", [](CNumEdit& e, QLineEdit&) { e.SetNumber(1.2f); }, "1.25"},
      {"setText", [](CNumEdit& e, QLineEdit&) { e.setText("3"); }, "35"},
      {"a selection by the program", [](CNumEdit& e, QLineEdit&) { e.selectAll(); }, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    auto* field = new CNumEdit(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    ASSERT_TRUE(zov::gui::testing::show_active(window));
    field->setFocus();
    QSignalSpy refused(field, &CNumEdit::refused);
    QTest::keyClicks(field, "1.2");
    process_pending();
    for (const char* key : {".", "5"}) {
      QTest::keyClicks(field, key);
      process_pending();
    }
    EXPECT_EQ(field->text(), "1.2");
    EXPECT_EQ(refused.count(), 2);
    EXPECT_FALSE(tip_at(*field).isEmpty());
    c.correct(*field, *other);
    process_pending();
    EXPECT_EQ(tip_at(*field), "") << "the tip outlived the correction";
    QTest::keyClick(field, '5');
    process_pending();
    EXPECT_EQ(field->text().toStdString(), c.text);
    EXPECT_EQ(refused.count(), 2);
  }
}

// A decimal sign typed beside the one the number has is a doubled key with one reading: it
// alone is refused, with a tip that goes with the next key taken, and the digits after it join
// the number.
TEST_F(NumEditTest, ADoubledDecimalSignCostsItsKeyAlone) {
  struct Case {
    const char* start;
    int caret;
    const char* keys;
    const char* text;
    int refusals;
  };
  const Case cases[] = {
      {"", 0, "1..5", "1.5", 1},  {"", 0, "1.,5", "1.5", 1},   {"", 0, "2,,3", "2.3", 1}, {"", 0, "1...5", "1.5", 2},
      {"", 0, ",,5", ".5", 1},    {"-", 1, ".,25", "-.25", 1}, {"1.5", 2, ".2", "1.25", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.start << "\" + \"" << c.keys << '"');
    ASSERT_TRUE(show_new_edit());
    edit->setText(c.start);
    edit->setCursorPosition(c.caret);
    QSignalSpy refused(edit.get(), &CNumEdit::refused);
    type(c.keys);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_EQ(refused.count(), c.refusals);
    EXPECT_EQ(tip_at(*edit), "");
  }
  ASSERT_TRUE(show_new_edit());
  type("1.,");
  EXPECT_EQ(tip_at(*edit), "\",\" not taken. The number has its decimal sign already; the digits after it are taken.");
  type("5");
  EXPECT_EQ(tip_at(*edit), "");
  EXPECT_EQ(edit->text(), "1.5");
}

// The tip of a slip names the characters refused, why, and what the field waits for; it stands
// below the field, is read by assistive tools by its whole text, and leaves the focus in the
// field.
TEST_F(NumEditTest, TheTipOfASlipNamesTheRefusedKeysWhyAndWhatTheFieldWaitsFor) {
  const QString waits = "\nNothing more, Return neither, until you correct: an arrow key, Backspace, Delete or a click.";
  const QString a_number = "The field takes a number only: digits, a leading minus, one decimal comma or point.";
  struct Case {
    const char* name;
    std::function<void(CNumEdit&)> slip;
    QString tip;
  };
  const auto typing = [](const char* keys) {
    return [keys](CNumEdit& e) {
      QTest::keyClicks(&e, keys);
      process_pending();
    };
  };
  const Case cases[] = {
      {"a letter", typing("12a"), "\"a\" not taken. " + a_number + waits},
      {"a second decimal sign apart from the first", typing("1.2,"), "\",\" not taken. " + a_number + waits},
      {"a digit beyond the limits", typing("150"), "\"0\" not taken. The field takes numbers from -100 to 100." + waits},
      {"a decimal sign in a field of whole numbers",
       [](CNumEdit& e) {
         e.SetDecimalLimit(0u);
         QTest::keyClicks(&e, "2,");
       },
       "\",\" not taken. The field takes whole numbers only." + waits},
      {"a letter in a field of whole numbers",
       [](CNumEdit& e) {
         e.SetDecimalLimit(0u);
         QTest::keyClicks(&e, "2x");
       },
       "\"x\" not taken. The field takes whole numbers only." + waits},
      {"a third decimal in a field of two",
       [](CNumEdit& e) {
         e.SetDecimalLimit(2u);
         QTest::keyClicks(&e, "1.234");
       },
       "\"4\" not taken. The field takes at most 2 decimals." + waits},
      {"a long text pasted",
       [](CNumEdit& e) {
         QGuiApplication::clipboard()->setText("abcdefghijklmnopq");
         QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
       },
       QString("\"abcdefghijkl") + QChar(0x2026) + "\" not taken. " + a_number + waits},
      {"a deletion that leaves a number out of range",
       [](CNumEdit& e) {
         e.SetLimits(50, 200.5f);
         e.setText("100");
         e.home(false);
         QTest::keyClick(&e, Qt::Key_Delete);
       },
       "Change not taken. The field takes numbers from 50 to 200.5." + waits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(show_new_edit());
    c.slip(*edit);
    process_pending();
    EXPECT_EQ(tip_at(*edit), c.tip);
    const FieldTip* tip = FieldTip::shown_at(*edit);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<FieldTip*>(tip))->text(QAccessible::Name), c.tip);
    EXPECT_GE(tip->geometry().top(), edit->mapToGlobal(QPoint(0, edit->height())).y());
    EXPECT_EQ(QApplication::focusWidget(), edit.get());
    QTest::keyClick(edit.get(), Qt::Key_Left);
    EXPECT_EQ(tip_at(*edit), "");
  }
}

// Return while a slip stands reaches no default button: "2x51" shows 2, which the user did not
// mean; after a correction Return takes the number shown. A doubled decimal sign needs no
// correction: "1..5" and Return take 1.5.
TEST_F(NumEditTest, ReturnTakesNoNumberWhileASlipStands) {
  struct Case {
    const char* keys;
    bool taken_at_once;
    const char* taken;
  };
  const Case cases[] = {{"2x51", false, "2"}, {"1..5", true, "1.5"}, {"1e3", false, "1"}, {"25", true, "25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    QDialog dialog;
    auto* field = new CNumEdit(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(buttons);
    ASSERT_TRUE(zov::gui::testing::show_active(dialog));
    field->setFocus();
    QTest::keyClicks(field, c.keys);
    process_pending();
    QTest::keyClick(field, Qt::Key_Return);
    process_pending();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken_at_once);
    if (!c.taken_at_once) {
      EXPECT_FALSE(tip_at(*field).isEmpty()) << "the tip went with the Return it held back";
      QTest::keyClick(field, Qt::Key_End);
      QTest::keyClick(field, Qt::Key_Return);
      process_pending();
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(field->text().toStdString(), c.taken);
  }
}

TEST_F(NumEditTest, TheKeypadCommaOfAGermanKeyboardTypesThePointAtTheCaret) {
  edit->setText("15");
  edit->setCursorPosition(1);
  QTest::keyClick(edit.get(), Qt::Key_Comma, Qt::KeypadModifier);
  type("2");
  EXPECT_EQ(edit->text(), "1.25");
  EXPECT_EQ(edit->cursorPosition(), 3);
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_FLOAT_EQ(edit->GetNumber(), 1.25f);
}

TEST_F(NumEditTest, KeysAlreadyWaitingWhenOneIsRefusedAreDropped) {
  for (char c : {'1', '2', 'a', '3', '4'}) {
    QCoreApplication::postEvent(edit.get(), key(QEvent::KeyPress, c));
    QCoreApplication::postEvent(edit.get(), key(QEvent::KeyRelease, c));
  }
  QSignalSpy refused(edit.get(), &CNumEdit::refused);
  process_pending();
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(edit->cursorPosition(), 2);
  EXPECT_EQ(refused.count(), 1); // the waiting 3 and 4 went without a signal
  type(".5"); // typed after the burst: refused one by one, until a correction
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(refused.count(), 3);
  QTest::keyClick(edit.get(), Qt::Key_End);
  type(".5");
  EXPECT_EQ(edit->text(), "12.5");
}

TEST_F(NumEditTest, AKeyHeldThroughARefusalAddsNothingUntilReleased) {
  type("12");
  send(QEvent::KeyPress, '7'); // 127 is out of range
  for (int repeat = 0; repeat < 3; ++repeat) {
    send(QEvent::KeyRelease, '7', true);
    send(QEvent::KeyPress, '7', true);
    process_pending();
  }
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(edit->cursorPosition(), 2);
  send(QEvent::KeyRelease, '7');
  QSignalSpy refused(edit.get(), &CNumEdit::refused);
  type("."); // pressed anew: refused with a signal, not dropped
  EXPECT_EQ(refused.count(), 1);
  EXPECT_EQ(edit->text(), "12");

  // A held Backspace stops at the last number instead of emptying the field.
  edit->setText("34");
  edit->end(false);
  send(QEvent::KeyPress, '\b');
  for (int repeat = 0; repeat < 3; ++repeat)
    send(QEvent::KeyPress, '\b', true);
  EXPECT_EQ(edit->text(), "3");
}

TEST_F(NumEditTest, EveryWayOfEditingLeavesAValidField) {
  const QString many_digits(100000, QLatin1Char('9'));
  const QString long_small_number = QStringLiteral("0.") + QString(50000, QLatin1Char('0')) + QStringLiteral("1");
  auto paste_over_all = [](const QString& pasted) {
    return [pasted](CNumEdit& e) {
      QGuiApplication::clipboard()->setText(pasted);
      e.selectAll();
      QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    };
  };
  struct Case {
    const char* name;
    std::function<void(CNumEdit&)> edit;
    const char* text; // null: whatever valid text the edit left
  };
  const Case cases[] = {
      {"delete all",
       [](CNumEdit& e) {
         e.selectAll();
         QTest::keyClick(&e, Qt::Key_Delete);
       },
       "42"},
      {"cut all",
       [](CNumEdit& e) {
         e.selectAll();
         QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
       },
       "42"},
      {"paste letters", paste_over_all("abc"), "42"},
      {"paste a decimal comma", paste_over_all("1,5"), "1.5"},
      {"paste a decimal comma, then type at the caret",
       [&](CNumEdit& e) {
         paste_over_all("1,5")(e);
         QTest::keyClick(&e, '0');
       },
       "1.50"},
      {"paste two commas", paste_over_all("1,5,0"), "42"},
      {"paste inf", paste_over_all("inf"), "42"},
      {"paste hexadecimal", paste_over_all("0x10"), "42"},
      {"paste 100000 digits", paste_over_all(many_digits), "42"},
      {"paste a long number near zero", paste_over_all(long_small_number), nullptr},
      {"paste a number", paste_over_all("-7.25"), "-7.25"},
      {"paste a number with more digits than the field showed", paste_over_all("0.125"), "0.125"},
      {"input method commits a letter",
       [](CNumEdit& e) {
         QInputMethodEvent commit;
         commit.setCommitString("x");
         QCoreApplication::sendEvent(&e, &commit);
       },
       "42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(show_new_edit());
    edit->setText("42");
    process_pending();
    c.edit(*edit);
    process_pending();
    EXPECT_EQ(edit->CheckWindowText(), 0) << edit->text().left(40).toStdString();
    if (c.text) {
      EXPECT_EQ(edit->text().toStdString(), c.text);
    }
  }
}

TEST_F(NumEditTest, ShowsTheErrorOfARefusedKeyOnlyWithErrorsShown) {
  type("5a");
  EXPECT_TRUE(port.boxes().empty());

  edit->SetShowErrors(true);
  edit->clear();
  type("5"); // the empty text before the key is no error of the user's
  EXPECT_TRUE(port.boxes().empty());
  type("0a"); // 50a
  QTest::keyClick(edit.get(), Qt::Key_End); // the correction after which keys count again
  type("0"); // 500
  EXPECT_EQ(edit->text(), "50");
  const std::vector<zov::ScriptedUiPort::Call> boxes = port.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Characters must be a number.\n");
  EXPECT_EQ(boxes[1].text, "Given value is out of range.\n");
  for (const zov::ScriptedUiPort::Call& box : boxes)
    EXPECT_EQ(box.flags & zov::mb::IconMask, zov::mb::IconError);
}

TEST_F(NumEditTest, NumbersAndStepsGoThroughTheField) {
  EXPECT_EQ(edit->SetNumber(0.5f), 1);
  EXPECT_EQ(edit->SetNumber(1.25f), 1);
  EXPECT_EQ(edit->SetNumber(0.5f), 1);
  EXPECT_EQ(edit->text(), "0.50");
  EXPECT_EQ(edit->SetNumber(101), 0);
  EXPECT_EQ(edit->text(), "0.50");

  edit->SetStep(0.25f);
  EXPECT_EQ(edit->StepBy(2), 1);
  EXPECT_EQ(edit->text(), "1.00");
  EXPECT_FLOAT_EQ(edit->GetNumber(), 1.0f);
  EXPECT_EQ(edit->StepBy(1000), 1);
  EXPECT_EQ(edit->text(), "100.00");

  edit->setText("abc"); // a text the program wrote stands, and reads as the minimum
  EXPECT_FLOAT_EQ(edit->GetNumber(), -100);
  EXPECT_EQ(edit->StepBy(-1), 1);
  EXPECT_EQ(edit->text(), "-100.00");
  float minimum = 0, maximum = 0;
  edit->GetLimits(minimum, maximum);
  EXPECT_EQ(minimum, -100);
  EXPECT_EQ(maximum, 100);
}

// The table of slips in a field of any decimals, of two, one and of whole numbers: each keeps
// the number the keys before the slip give, and a key that would bring one decimal more than
// the field takes is refused as a slip.
TEST_F(NumEditTest, EveryTypedSlipKeepsTheNumberBeforeItInFieldsOfEveryDecimalLimit) {
  using namespace zov::controls::testing;
  const std::optional<unsigned> limits[] = {std::nullopt, 3u, 2u, 1u, 0u};
  for (const number_language language : number_languages) {
    const number_locale locale(language);
    for (const std::optional<unsigned> limit : limits) {
      for (const typing way : typings) {
        for (const typed_number& c : typed_numbers) {
          SCOPED_TRACE(testing::Message() << (language == number_language::german ? "German, " : "English, ")
                                          << (limit ? std::to_string(*limit) : std::string("any")) << " decimals, "
                                          << (way == typing::burst ? "burst: " : "pace: ") << c.keys);
          ASSERT_TRUE(show_new_edit());
          edit->SetDecimalLimit(limit);
          edit->SetNumber(42);
          const typed_outcome outcome = outcome_in(c, limit);
          EXPECT_EQ(type_over(*edit, c.keys, way), refusals_of(c.keys, outcome.refused_from, outcome.key_alone, way));
          EXPECT_EQ(edit->text().toStdString(), outcome.shown);
          EXPECT_EQ(edit->TypedNumber(), outcome.meant);
          if (outcome.refused_from >= 0 && !outcome.key_alone)
            EXPECT_EQ(refusal_tip_naming(*edit, c.keys[outcome.refused_from]), "");
          else
            EXPECT_EQ(no_refusal_tip(*edit), "");
        }
      }
    }
  }
}

// Every road a person takes from a field's number to another (deleting it, selecting a part of
// it, slipping and correcting), in fields of every decimal limit, German and English: each ends
// in the number meant, with no key refused but the slips.
TEST_F(NumEditTest, EveryEditingRoadEndsInTheNumberTyped) {
  using namespace zov::controls::testing;
  struct Case {
    std::optional<unsigned> decimal_limit;
    float start;
    const char* meant;
  };
  const Case cases[] = {
      {std::nullopt, 1.2f, "1.5"}, {1u, 1.2f, "2.5"}, {2u, 0.25f, "12.75"}, {0u, 35, "12"}, {0u, 3, "7"}, {std::nullopt, 42, "-3"},
  };
  for (const number_language language : number_languages) {
    const number_locale locale(language);
    for (const Case& c : cases) {
      for (const editing_road& road : editing_roads) {
        SCOPED_TRACE(testing::Message() << (language == number_language::german ? "German, " : "English, ") << c.start
                                        << " to " << c.meant << ": " << road.name);
        ASSERT_TRUE(show_new_edit());
        edit->SetDecimalLimit(c.decimal_limit);
        edit->SetNumber(c.start);
        edit->selectAll();
        road_hands hands(*edit, keys_in(language, c.meant));
        if (!road.fits(hands))
          continue;
        QSignalSpy refused(edit.get(), &CNumEdit::refused);
        road.take(hands);
        EXPECT_EQ(edit->text().toStdString(), c.meant);
        EXPECT_EQ(refused.count(), hands.refusals());
        EXPECT_EQ(hands.tip_faults(), "");
        EXPECT_EQ(no_refusal_tip(*edit), "");
      }
    }
  }
  EXPECT_TRUE(port.boxes().empty());
}

// Backspace, Delete or a cut that would leave the field empty brings its number back with the
// whole text selected, without a refusal, so the next key replaces it; a slip after that is
// refused as ever.
TEST_F(NumEditTest, AnEditThatWouldEmptyTheFieldBringsItsNumberBackSelected) {
  struct Case {
    const char* name;
    const char* start;
    std::function<void(CNumEdit&)> empty;
  };
  const Case cases[] = {
      {"Backspace", "5", [](CNumEdit& e) { e.end(false); QTest::keyClick(&e, Qt::Key_Backspace); }},
      {"Delete", "5", [](CNumEdit& e) { e.home(false); QTest::keyClick(&e, Qt::Key_Delete); }},
      {"Backspace on the whole text", "-1.5", [](CNumEdit& e) { e.selectAll(); QTest::keyClick(&e, Qt::Key_Backspace); }},
      {"cut", "12", [](CNumEdit& e) { e.selectAll(); QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier); }},
      {"Backspace after a slip", "2",
       [](CNumEdit& e) {
         e.end(false);
         QTest::keyClicks(&e, "x");
         process_pending();
         QTest::keyClick(&e, Qt::Key_Backspace);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(show_new_edit());
    edit->SetShowErrors(true);
    edit->setText(c.start);
    QSignalSpy refused(edit.get(), &CNumEdit::refused);
    c.empty(*edit);
    process_pending();
    const int slips = int(refused.count());
    EXPECT_EQ(edit->text().toStdString(), c.start);
    EXPECT_EQ(edit->selectedText(), edit->text());
    type("7");
    EXPECT_EQ(edit->text(), "7");
    type("x");
    EXPECT_EQ(edit->text(), "7");
    EXPECT_EQ(refused.count(), slips + 1);
  }
  // A box for each slip (errors shown), none for an emptied field.
  std::size_t slips = 0;
  for (const std::string& text : port.box_texts())
    slips += text == "Characters must be a number.\n" ? 1 : 0;
  EXPECT_EQ(slips, port.box_texts().size());
  EXPECT_EQ(slips, std::size(cases) + 1);
}

// The arrows step the buddy by its step within its limits, by a click or by the Up and Down
// keys in the buddy; the control keeps no number of its own.
TEST(NumSpinCtrl, StepsItsBuddyWithinItsRange) {
  zov::gui::testing::test_app();
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  const WholeNumberSpin field = make_whole_number_spin(&window, 0, 300, 25, 50);
  layout->addWidget(field.row);
  ASSERT_TRUE(zov::gui::testing::show_active(window));
  EXPECT_EQ(field.edit->text(), "50");
  EXPECT_EQ(field.edit->GetDecimalLimit(), 0u);
  EXPECT_EQ(field.spin->GetBuddy(), field.edit);
  QTest::mouseClick(field.spin->up(), Qt::LeftButton);
  EXPECT_EQ(field.edit->text(), "75");
  EXPECT_FLOAT_EQ(field.spin->GetPos(), 75);
  field.edit->setFocus();
  QTest::keyClick(field.edit, Qt::Key_Down);
  QTest::keyClick(field.edit, Qt::Key_Down);
  QTest::keyClick(field.edit, Qt::Key_Down);
  QTest::keyClick(field.edit, Qt::Key_Down);
  EXPECT_EQ(field.edit->text(), "0");
  field.spin->SetPos(290);
  QTest::mouseClick(field.spin->up(), Qt::LeftButton);
  EXPECT_EQ(field.edit->text(), "300");
  float minimum = -1, maximum = -1;
  field.spin->GetRange(minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 300);
  EXPECT_EQ(field.spin->GetStep(), 25);
  EXPECT_FALSE(field.spin->up()->focusPolicy() & Qt::TabFocus);
}

// Arrows with a range of their own stop at it, while the buddy takes a wider number as typed:
// one typed beyond it stands, and an arrow brings it back within.
TEST(NumSpinCtrl, ArrowsWithARangeOfTheirOwnStopThereWhileTheBuddyTakesMore) {
  zov::gui::testing::test_app();
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  const WholeNumberSpin field = make_whole_number_spin(&window, 1, 10, 1, 9);
  field.edit->SetLimits(-1000, 1000);
  field.spin->SetArrowRange(1, 10);
  layout->addWidget(field.row);
  ASSERT_TRUE(zov::gui::testing::show_active(window));
  field.edit->setFocus();
  for (int press = 0; press < 3; ++press)
    QTest::keyClick(field.edit, Qt::Key_Up);
  EXPECT_EQ(field.edit->text(), "10");
  field.edit->selectAll();
  QTest::keyClicks(field.edit, "12");
  EXPECT_EQ(field.edit->text(), "12");
  QTest::mouseClick(field.spin->down(), Qt::LeftButton);
  EXPECT_EQ(field.edit->text(), "10");
  field.edit->selectAll();
  QTest::keyClicks(field.edit, "-5");
  QTest::keyClick(field.edit, Qt::Key_Up);
  EXPECT_EQ(field.edit->text(), "1");
  float minimum = 0, maximum = 0;
  field.spin->GetArrowRange(minimum, maximum);
  EXPECT_EQ(minimum, 1);
  EXPECT_EQ(maximum, 10);
}

// A value outside the range leaves the 0 the buddy got; without a buddy nothing happens.
TEST(NumSpinCtrl, RefusesAPositionOutsideItsRangeAndDoesNothingWithoutABuddy) {
  zov::gui::testing::test_app();
  QWidget window;
  const WholeNumberSpin field = make_whole_number_spin(&window, 0, 100, 1, 250);
  EXPECT_EQ(field.edit->text(), "0");
  CNumSpinCtrl alone;
  alone.SetRange(0, 10);
  alone.SetPos(5);
  alone.SetStep(2);
  EXPECT_EQ(alone.GetPos(), 0);
  EXPECT_EQ(alone.GetStep(), 0);
  alone.up()->click();
  EXPECT_EQ(alone.GetBuddy(), nullptr);
}

} // namespace
