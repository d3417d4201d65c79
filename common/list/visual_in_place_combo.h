#pragma once
// TVisualInPlaceCombo: the drop-down choice list that a TVisualListCtrl opens exactly over
// one cell. Enter or closing the drop-down part ends the edit with the shown choice,
// Escape cancels it; either way, and whenever the box loses the focus, the list is told
// the outcome (its end of a label edit) and the box deletes itself.

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include <functional>

class TVisualInPlaceCombo : public QComboBox {
  Q_OBJECT

public:
  // What the list is told when the edit ends: the chosen text, or null when it was cancelled.
  using EndEdit = std::function<void(const QString* text)>;

  // A box over the viewport of `list`, which gets the focus back when the box closes.
  TVisualInPlaceCombo(QAbstractItemView* list, EndEdit end, const QStringList& choices, int selection);

  void hidePopup() override;

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void return_focus_to_list();
  void end_edit();

  QPointer<QAbstractItemView> m_list;
  EndEdit m_end;
  QStringList m_choices;
  int m_selection;
  bool m_cancelled = false;
  bool m_ended = false;
};
