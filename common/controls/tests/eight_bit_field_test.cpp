// The fields kept as 8-bit bytes: each kind refuses what Windows-1252 cannot hold as it is
// typed and pasted, names it in a tip in the language the program speaks, and the tip goes
// with the next accepted key.

#include "common/controls/eight_bit_field.h"
#include "common/controls/field_refusal_tip.h"
#include "common/controls/tests/text_fields.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using zov::controls::keep_8bit;
using zov::controls::keep_as_typed;
using zov::controls::kept_text;
using zov::controls::kept_text_of;
using zov::controls::RefusedTextId;
using zov::controls::shown_refusal_tip;
using zov::controls::unfit_for_8bit;
using zov::controls::testing::expected_tip;
using zov::controls::testing::type_character;
using zov::controls::testing::type_outside_8bit;

// Puts a single-line field, a password field and a multi-line field to characters that
// Windows-1252 cannot hold, and checks the text that stays, the tip shown and when the tip goes.
// The fixture owns the two string tables and one window. Its tests first choose the language with
// use_texts, then have window_with build a field from an entry of kinds, and then type or paste
// into it. The last test needs neither window nor tables and checks unfit_for_8bit on plain
// strings.
class EightBitField : public ::testing::Test {
protected:
  EightBitField() {
    zov::gui::testing::test_app();
    // Both tables answer the same id with different wording, so the text of a tip tells which
    // language was used. The %s stands where the refused characters go.
    german.add(RefusedTextId, "„%s“ wurde nicht übernommen.");
    english.add(RefusedTextId, "\"%s\" was not taken.");
  }
  // This body runs before the members are destroyed, so both tables leave the chain while they
  // still exist.
  ~EightBitField() override {
    zov::gui::ResourceChain::remove(&german);
    zov::gui::ResourceChain::remove(&english);
  }

  // A window with the field make gives, shown and active.
  QWidget& window_with(const std::function<QWidget*()>& make) {
    // Replaces the window of an earlier call and deletes it with its field, so a reference
    // returned before is dead from here on.
    window = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(window.get());
    QWidget* field = make();
    field->setAccessibleName(QStringLiteral("Field"));
    // The field comes from make without a parent. The layout hands it to the dialog, which then
    // deletes it.
    layout->addWidget(field);
    window->show();
    window->activateWindow();
    zov::gui::testing::process_pending();
    return *field;
  }

  // Declared before window, so the window and its field are destroyed first, ahead of the tables.
  zov::gui::StringTable german, english;
  std::unique_ptr<QDialog> window;
};

// Tests pick entries by index, and one casts kinds[2] to QPlainTextEdit, so the order matters.
const std::function<QWidget*()> kinds[] = {
    [] {
      auto* line = new QLineEdit(QStringLiteral("Feeder 1"));
      keep_8bit(*line);
      return line;
    },
    [] {
      auto* password = new QLineEdit;
      password->setEchoMode(QLineEdit::Password);
      keep_8bit(*password);
      return password;
    },
    [] {
      auto* lines = new QPlainTextEdit(QStringLiteral("Header\nsecond line"));
      keep_8bit(*lines);
      return lines;
    },
};

TEST_F(EightBitField, EveryKindRefusesWhatItCannotKeepAsTypedAndPastedInBothLanguages) {
  for (const zov::gui::text_language language : {zov::gui::text_language::german, zov::gui::text_language::english}) {
    zov::gui::use_texts(language, german, english);
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << (language == zov::gui::text_language::german ? ", German" : ", English"));
      QWidget& field = window_with(kinds[kind]);
      EXPECT_EQ(kept_text_of(field), kept_text::eight_bit);
      type_outside_8bit(field);
      EXPECT_EQ(expected_tip().toStdString(),
                language == zov::gui::text_language::german ? "„Ω“ wurde nicht übernommen." : "\"Ω\" was not taken.");
    }
  }
}

// A refused paste in a multi-line field is one step of the undo history with what it kept.
TEST_F(EightBitField, UndoTakesBackAPasteWithItsRefusal) {
  zov::gui::use_texts(zov::gui::text_language::english, german, english);
  auto& field = static_cast<QPlainTextEdit&>(window_with(kinds[2]));
  field.setFocus();
  // A new QPlainTextEdit has its cursor at the start, where the paste would land before "Header".
  field.moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral(u" aΩb"));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.toPlainText().toStdString(), "Header\nsecond line ab");
  // A single undo must remove " ab" whole. Were dropping the Ω a step of its own, this would not
  // yet give the old text.
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field.toPlainText().toStdString(), "Header\nsecond line");
}

// The tip goes when the field loses the focus, and a field stating nothing is told apart.
TEST_F(EightBitField, TheTipGoesWithTheFocusAndAnUnstatedFieldIsSeen) {
  zov::gui::use_texts(zov::gui::text_language::english, german, english);
  QWidget& field = window_with(kinds[0]);
  auto* other = new QLineEdit(window.get());
  window->layout()->addWidget(other);
  field.setFocus();
  type_character(field, QChar(0x2192)); // →
  // Shows that there was a tip, without which the null check after the focus change would prove
  // nothing.
  EXPECT_NE(shown_refusal_tip(field), nullptr);
  other->setFocus();
  zov::gui::testing::process_pending();
  EXPECT_EQ(shown_refusal_tip(field), nullptr);
  EXPECT_EQ(kept_text_of(*other), kept_text::unstated);
  keep_as_typed(*other);
  EXPECT_EQ(kept_text_of(*other), kept_text::as_typed);
}

TEST(UnfitFor8Bit, NamesEachCharacterWithoutAWindows1252ByteOnce) {
  const struct {
    const char16_t* text;
    // The expected characters in the order they first appear, repeats left out: "Ω→Ω a → 😀" gives
    // "Ω→😀". The emoji takes two UTF-16 units and must come out whole.
    const char16_t* unfit;
  } cases[] = {
      {u"Süd € µ ‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ÿ ?", u""},
      {u"Süd Ω € µ", u"Ω"},
      {u"Ω→Ω a → 😀", u"Ω→😀"},
      {u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(unfit_for_8bit(QString::fromUtf16(c.text)).toStdString(), QString::fromUtf16(c.unfit).toStdString());
}

} // namespace
