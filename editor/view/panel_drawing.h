#pragma once
// The drawing as the device library's panel view borrows it (devicelib::PanelDrawing): the
// model's design mode, modified flag, observers, page and shapes (the rectangles they show),
// the shapes painted by the drawing painter as the relay's panel shows the exported picture: a
// text on one horizontal line from where its record places it (sl_export.h), as the relay
// writes it whatever the text's turn.

#include "editor/draw/draw_model.h"
#include "interfaces/device_library.h"

namespace pentrix {

class ModelPanelDrawing final : public devicelib::PanelDrawing {
public:
  // model is borrowed and must outlive this.
  explicit ModelPanelDrawing(draw::DrawModel& model) : m_model(model) {}

  bool design_mode() const override { return m_model.design_mode(); }
  void set_design_mode(bool on) override { m_model.set_design_mode(on); }
  bool is_modified() const override { return m_model.is_modified(); }
  void set_modified_flag(bool modified) override { m_model.set_modified_flag(modified); }
  void notify_observer(int notice) override { m_model.notify_observer(notice); }
  Box page() const override;
  std::vector<Shape> shapes() const override;
  void paint_shapes(zov::PainterHandle painter) const override;

private:
  draw::DrawModel& m_model;
};

} // namespace pentrix
