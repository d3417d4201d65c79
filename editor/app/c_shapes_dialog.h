#pragma once
// The master mode's "Shapes...": the symbol toolbox's pages and their shapes in a dialog; the
// chosen shape is inserted into the drawing (Insert, Enter or a double click).

#include "platform/gui/dialog.h"

#include <QByteArray>

class QComboBox;
class QListWidget;

namespace pentrix {

class SymbolToolBox;

class CShapesDialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int dialog_id = 41030;
  static constexpr int IdcPage = 1110;
  static constexpr int IdcShapes = 1111;

  explicit CShapesDialog(SymbolToolBox& toolbox, QWidget* parent = nullptr);

  /// After Insert: the chosen shape's copy, as the toolbox hands it to the drawing.
  const QByteArray& chosen() const { return m_chosen; }

protected:
  void on_ok() override;

private:
  void show_page(int index);

  SymbolToolBox& m_toolbox;
  QComboBox* m_pages;
  QListWidget* m_shapes;
  QByteArray m_chosen;
};

} // namespace pentrix
