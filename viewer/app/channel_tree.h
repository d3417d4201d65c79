#pragma once
// The channel tree: the record's analog channels, binary tracks and event tracks, each in its
// colour, and the "Display" folder with the rows the chart shows. Activating a channel (double
// click, Enter) shows it in a new row; Delete on a row of the "Display" folder removes it. The
// tree is rebuilt after a removal from the event loop, never inside its own key handler, which
// still works on the item being removed.

#include <QTreeWidget>

namespace viewer {

class CRecorder;

class ChannelTree final : public QTreeWidget {
  Q_OBJECT

public:
  enum ItemKind { Folder = 0, AnalogItem = 1, DigitalItem = 2, LogicalItem = 3, RowItem = 4 };
  static constexpr int kind_role = Qt::UserRole;
  static constexpr int index_role = Qt::UserRole + 1;

  explicit ChannelTree(CRecorder& recorder, QWidget* parent = nullptr);

  /// Fills the tree from the record and its rows.
  void rebuild();
  /// Shows the channel of item in a new row; false for an item that is no channel.
  bool show_in_row(const QTreeWidgetItem* item);
  /// Removes the row of a "Display" item; the tree is rebuilt on the next pass of the loop.
  bool remove_row(const QTreeWidgetItem* item);

signals:
  void rows_changed();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QTreeWidgetItem* add_folder(unsigned text_id);
  CRecorder& m_recorder;
};

} // namespace viewer
