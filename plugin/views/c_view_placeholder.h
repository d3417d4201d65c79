#pragma once
// c_view_placeholder: the view of a window whose own view is not built yet. It names the item
// the window stands for (its document's title) in a plain label.

#include "platform/gui/view.h"

class QLabel;

class c_view_placeholder final : public zov::gui::View {
  Q_OBJECT

public:
  c_view_placeholder();

  /// Shows the document's title and names the view and the label by it.
  void on_initial_update() override;

  const QLabel& label() const { return *m_label; }

  /// Room for the item's name in a window of ordinary size.
  QSize sizeHint() const override;

private:
  QLabel* m_label;
};
