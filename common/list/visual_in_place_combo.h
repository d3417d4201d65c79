#pragma once
// TVisualInPlaceCombo: the drop-down choice list that a TVisualListCtrl opens exactly over
// one cell. Enter or closing the drop-down part ends the edit with the shown choice,
// Escape cancels it; either way, and whenever the box loses the focus, the list is told
// the outcome (its end of a label edit) and the box deletes itself.

#include <QComboBox>
#include <QPointer>
#include <QStringList>

class TVisualListCtrl;

class TVisualInPlaceCombo : public QComboBox {
  Q_OBJECT

public:
  TVisualInPlaceCombo(TVisualListCtrl* list, int row, int column, const QStringList& choices, int selection);

  void hidePopup() override;

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void return_focus_to_list();
  void end_edit();

  QPointer<TVisualListCtrl> m_list;
  int m_row;
  int m_column;
  QStringList m_choices;
  int m_selection;
  bool m_cancelled = false;
  bool m_ended = false;
};
