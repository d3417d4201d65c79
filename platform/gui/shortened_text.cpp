/*
 * Shortens a text by splitting it at spaces and taking one letter at a time from the longest word
 * without a digit, measuring the rejoined text after each cut. When no cut makes it fit, or no
 * word holds a digit, Qt's middle elision works on the original text.
 */
#include "platform/gui/shortened_text.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace zov::gui {

namespace {

const QChar Ellipsis(0x2026);

struct word {
  QString text;
  bool numbered; // holds a digit: stays whole
  qsizetype kept;
};

bool holds_digit(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar character) { return character.isDigit(); });
}

QString joined(const std::vector<word>& words) {
  QStringList shown;
  for (const word& part : words)
    shown.push_back(part.kept < part.text.size() ? part.text.left(part.kept) + Ellipsis : part.text);
  return shown.join(QLatin1Char(' '));
}

// The longest word that may still give up a letter; null when none may.
word* next_to_cut(std::vector<word>& words) {
  word* longest = nullptr;
  // The strict comparison picks the first of equally long words, and kept > 1 leaves each its
  // first letter.
  for (word& part : words)
    if (!part.numbered && part.kept > 1 && (!longest || part.kept > longest->kept))
      longest = &part;
  return longest;
}

} // namespace

QString shortened_to_fit(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width)
    return text;
  std::vector<word> words;
  for (const QString& part : text.split(QLatin1Char(' ')))
    words.push_back({part, holds_digit(part), part.size()});
  if (std::any_of(words.begin(), words.end(), [](const word& part) { return part.numbered; }))
    while (word* cut = next_to_cut(words)) {
      // "Mittel" goes from 6 letters to 5, shown as "Mitte…", then to 4, "Mitt…".
      --cut->kept;
      if (const QString shown = joined(words); metrics.horizontalAdvance(shown) <= width)
        return shown;
    }
  return metrics.elidedText(text, Qt::ElideMiddle, std::max(0, width));
}

} // namespace zov::gui
