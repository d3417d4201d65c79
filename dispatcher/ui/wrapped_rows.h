#pragma once
// Rows of a list that wrap their text at the list's right edge: at a word boundary, and inside a
// word too long for a line (a path), so every line shows whole, with '\n' starting a new line.
// The rows are laid out again whenever the list's width changes.

class QListView;

namespace dispatcher::ui {

/// From now on every row of list wraps its text at the list's width.
void use_wrapped_rows(QListView& list);

} // namespace dispatcher::ui
