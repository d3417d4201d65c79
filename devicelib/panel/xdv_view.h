#pragma once
// XDVView: a second, read-only view of the editor's drawing, painted the way the relay's
// display shows it: the page in the display's colours at 100 %, its top-left corner at the
// view's, without grid, margins or ports, the shapes by the editor's painter as the relay's
// panel shows them, texts unturned from their exported places (through the
// PanelDrawing the editor hands over). It takes no
// input; assistive tools see the drawing's shapes as its parts.

#include "interfaces/device_library.h"
#include "platform/gui/accessible_parts.h"

#include <QColor>
#include <QWidget>

namespace devicelib {

// The colours of the panel's display.
struct DisplayLook {
  QColor page_fill{206, 223, 0};
  // What lies beside the page.
  QColor surround{0, 0, 140};
};

class XDVView final : public QWidget, public zov::gui::AccessibleParts {
public:
  // drawing is borrowed and must outlive the view.
  XDVView(const PanelDrawing& drawing, QWidget* parent);

  const DisplayLook& look() const { return m_look; }
  std::vector<zov::gui::AccessiblePart> accessible_parts() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const PanelDrawing& m_drawing;
  DisplayLook m_look;
};

} // namespace devicelib
