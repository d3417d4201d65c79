#pragma once
// The rows, cells and header sections of every Qt item view of a program (lists, trees, tables,
// the lists of choices), each high enough for the line of its font with the marks of its
// capitals (text_line_room.h): their text stands centred, and a row of the font's height alone
// leaves the dots of Ä, Ö, Ü to the next row's paint or to a grid line. The rule lives in the
// application's style, so every view and delegate that asks the style for an item's size (Qt's
// own, and the suite's delegates over QStyledItemDelegate) takes it; a view that draws its rows
// itself keeps the same room by the same measure. The application installs it at its start.

class QStyle;

namespace zov::gui {

/// A style over base (which it takes) whose item and header sizes and table rows leave room
/// for the marks of capitals; everything else is base's.
QStyle* make_item_row_room_style(QStyle* base);
/// Puts that style over the application's present one.
void give_item_rows_room();

} // namespace zov::gui
