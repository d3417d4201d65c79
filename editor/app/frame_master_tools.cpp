// The frame's drawing context menu and the master mode's tools: Custom Properties, Shapes...
// and the dimension line.

#include "editor/app/c_main_frame.h"
#include "editor/app/menu_style.h"
#include "editor/app/c_shapes_dialog.h"
#include "editor/app/context_menu.h"
#include "editor/dialogs/c_custom_properties_dialog.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "platform/gui/texts.h"

#include <QAction>
#include <QMenu>

namespace pentrix {

// The entries are the frame's own actions, so update_commands runs first to make their enabled and
// checked states fit the current selection. The caller owns the menu; deleting it before the frame
// also takes it off the frame's list of children.
std::unique_ptr<QMenu> CMainFrame::context_menu() {
  update_commands();
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("drawing_context_menu"));
  menu->setAccessibleName(zov::gui::text(text::context_menu));
  MenuStyle::shared().apply_to(menu.get());
  for (unsigned id : context_menu_commands(m_view->model(), m_view->selection())) {
    // An id for which the frame has no action is left out without a gap.
    if (id == 0)
      menu->addSeparator();
    else if (QAction* shown = action(id))
      menu->addAction(shown);
  }
  return menu;
}

// The handlers keep references to the view and the model, so both must outlive the registered
// commands.
void CMainFrame::connect_master_commands() {
  using namespace cmd;
  CZOV_PlonderView& v = *m_view;
  CExtDataModel& model = m_doc.model();
  on(custom_properties, [this, &v, &model] { run_custom_properties_dialog(model, v.selection(), this); },
     [&v] { return v.can_edit(); });
  on(shapes_dialog, [this, &v] {
    CShapesDialog dialog(*m_toolbox, this);
    if (dialog.do_modal() == zov::IdOk)
      v.insert_next(dialog.chosen());
  }, [&model] { return model.design_mode(); });
  // Choosing the command again while its tool is active goes back to tool 0.
  on(dimension_line, [&v] { v.set_tool(v.tool() == dimension_line ? 0 : dimension_line); },
     [&v] { return v.can_use_tool(dimension_line); }, [&v] { return v.tool() == dimension_line; });
}

} // namespace pentrix
