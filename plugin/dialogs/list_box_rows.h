#pragma once
// List box rows as tall as the letters of their font. In common fonts the marks above
// capitals (the dots of Ä, Ö, Ü) reach above the font's ascent, and a row of the font's
// height alone cuts them off; these rows grow by what they need, evenly above and below, so
// the text stays centred.

class QAbstractItemView;

/// From now on every row of list is tall enough for its font's marked capitals.
void use_full_height_rows(QAbstractItemView& list);
