#pragma once
// A single-document main frame: one view fills the frame.

#include "platform/gui/main_frame.h"

namespace zov::gui {

class View;

class SdiFrame : public MainFrame {
  Q_OBJECT

public:
  explicit SdiFrame(QWidget* parent = nullptr);
  ~SdiFrame() override;

  /// Makes view the frame's central and active view (the frame owns it).
  void set_view(View* view);
  View* view() const;
};

} // namespace zov::gui
