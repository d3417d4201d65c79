// The rule for a name too long for its room: the words that carry a number stay whole.

#include "platform/gui/shortened_text.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

using zov::gui::shortened_to_fit;

class ShortenedText : public ::testing::Test {
protected:
  ShortenedText() { zov::gui::testing::test_app(); }
  int width_of(const QString& text) const { return metrics.horizontalAdvance(text); }

  QFontMetrics metrics{QFont(QStringLiteral("Arial"), 9)};
};

TEST_F(ShortenedText, TheWordsThatCarryANumberStayWholeAndTheOthersGiveUpTheirEnds) {
  struct shortening {
    QString text;
    QString room; // a text exactly as wide as the room
    QString shown;
  };
  const shortening cases[] = {
      {"IL1 W2 Mittel", "IL1 W2 Mittel", "IL1 W2 Mittel"},    // fits
      {"IL1 W2 Mittel", "IL1 W2 Mit…", "IL1 W2 Mit…"},        // the winding stays
      {"Oberschwingung 3", "Obersch… 3", "Obersch… 3"},       // the harmonic's order stays
      {"Oberschwingung Strom 5", "Obersc… Strom 5", "Obersc… Strom 5"}, // the longest word gives up first
  };
  for (const shortening& shown : cases)
    EXPECT_EQ(shortened_to_fit(shown.text, metrics, width_of(shown.room)).toStdString(), shown.shown.toStdString())
        << shown.text.toStdString();
}

TEST_F(ShortenedText, WithoutANumberOrWithoutRoomForTheNumbersItIsCutInTheMiddle) {
  for (const auto& [text, room] : {std::pair{QStringLiteral("Temperatur Mittelwert"), QStringLiteral("Temperatur")},
                                   std::pair{QStringLiteral("IL1 W2 Mittel"), QStringLiteral("IL1 W")}}) {
    const QString shown = shortened_to_fit(text, metrics, width_of(room));
    EXPECT_EQ(shown, metrics.elidedText(text, Qt::ElideMiddle, width_of(room))) << text.toStdString();
    EXPECT_LE(width_of(shown), width_of(room));
  }
}

// Where a cut in the middle loses the winding ("IL1 W…ittel"), the rule keeps it.
TEST_F(ShortenedText, KeepsWhatACutInTheMiddleLoses) {
  const QString name = QStringLiteral("IL1 W2 Mittel");
  for (int room = width_of(QStringLiteral("IL1 W2 M…")); room < width_of(name); ++room) {
    const QString shown = shortened_to_fit(name, metrics, room);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("IL1 W2 "))) << shown.toStdString() << " in " << room;
    EXPECT_LE(width_of(shown), room);
  }
}

} // namespace
