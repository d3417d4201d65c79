// The frame's commands of the page (Page Setting, Grid Properties, zoom within a rectangle),
// the file (Open Append, Export to Bitmap, the recent files) and the panes (F6, Shift+F6).

#include "editor/app/c_main_frame.h"

#include "editor/app/kit_commands.h"
#include "editor/dialogs/page_dialogs.h"
#include "platform/text/text_fill.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>

#include <vector>

namespace pentrix {
namespace {

// The widget itself when it takes the focus, else its first child that does.
QWidget* focus_target(QWidget* area) {
  if (area->focusPolicy() & Qt::TabFocus)
    return area;
  for (QWidget* child : area->findChildren<QWidget*>())
    if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(area) && child->isEnabled())
      return child;
  return area;
}

} // namespace

void CMainFrame::connect_kit_commands() {
  using namespace cmd;
  CZOV_PlonderView& v = *m_view;
  CExtDataModel& model = m_doc.model();
  on(page_setting, [this, &model] { run_page_setting_dialog(model, this); });
  on(grid_properties, [this, &model] { run_grid_dialog(model, this); });
  on(zoom_rect, [&v] { v.set_tool(zoom_rect); }, {}, [&v] { return v.tool() == zoom_rect; });
  on(open_append, [this, &v] {
    const std::vector<std::uint8_t> shapes = m_doc.ReadAppendedShapes();
    if (!shapes.empty())
      v.insert_copied(QByteArray(reinterpret_cast<const char*>(shapes.data()), qsizetype(shapes.size())), {}, false);
  }, [this] { return m_doc.can_append(); });
  on(export_bitmap, [this] { export_drawing_bitmap(m_doc.model(), m_view->zoom()); });
  for (std::size_t i = 0; i < RecentFileList::capacity; ++i)
    on_command(file_mru + unsigned(i), [this, i] { open_recent_file(i); }, [this, i](zov::gui::CommandUi& ui) {
      const std::vector<std::string>& files = m_doc.recent_files.files();
      ui.enable(i < files.size() && m_doc.can_open());
      ui.set_text(i < files.size() ? zov::fill_placeholders(zov::load_string(text::recent_file_item), {std::to_string(i + 1), files[i]})
                                   : zov::load_string(text::menu_base + 12));
    });
  // The command states make every item visible: the list's length hides the rest after them.
  for (QObject* menu : action(file_mru)->associatedObjects())
    if (auto* file_menu = qobject_cast<QMenu*>(menu))
      connect(file_menu, &QMenu::aboutToShow, this, &CMainFrame::show_recent_files);
  on(next_pane, [this] { move_focus(true); });
  on(prev_pane, [this] { move_focus(false); });
}

void CMainFrame::show_recent_files() {
  const std::size_t count = m_doc.recent_files.files().size();
  for (std::size_t i = 0; i < RecentFileList::capacity; ++i)
    if (QAction* item = action(cmd::file_mru + unsigned(i)))
      item->setVisible(i == 0 || i < count); // the first stands greyed while the list is empty
}

void CMainFrame::open_recent_file(std::size_t index) {
  const std::vector<std::string>& files = m_doc.recent_files.files();
  if (index >= files.size() || !m_doc.SaveModified())
    return;
  const std::string path = files[index];
  if (!m_doc.OnOpenDocument(path))
    m_doc.recent_files.remove(path);
  document_changed();
}

void CMainFrame::move_focus(bool forward) {
  std::vector<QWidget*> panes{m_view, m_toolbox_bar};
  if (QWidget* status = hooks.status_window ? hooks.status_window() : nullptr; status && status->isVisible())
    panes.push_back(status);
  std::erase_if(panes, [](const QWidget* pane) { return !pane->isVisible(); });
  if (panes.empty())
    return;
  const QWidget* focus = QApplication::focusWidget();
  std::size_t at = forward ? panes.size() - 1 : 0; // none has it: the first (or last) is next
  for (std::size_t i = 0; i < panes.size(); ++i)
    if (focus && (panes[i] == focus || panes[i]->isAncestorOf(focus)))
      at = i;
  QWidget* next = panes[(at + (forward ? 1 : panes.size() - 1)) % panes.size()];
  next->window()->activateWindow();
  focus_target(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace pentrix
