#pragma once
// One rule for a name too long for its room, where rows of one kind differ in a number inside
// the name ("IL1 W2 Mittel" beside "IL1 Mittel" and "IL2 W2 Mittel"): the words that carry a
// digit (a phase, a winding, a harmonic's order) stay whole, and the other words give up their
// ends, the longest word first, each cut marked by "…" ("IL1 W2 Mitt…"). A text without such a
// word, or one that does not fit even with every other word cut to its first letter, is cut in
// the middle, so that both its ends stay in sight.

#include <QFontMetrics>
#include <QString>

namespace zov::gui {

/// text as it fits into width pixels of metrics' font; text itself when it fits.
QString shortened_to_fit(const QString& text, const QFontMetrics& metrics, int width);

} // namespace zov::gui
