/*
 * Builds the editor's main window and ties command numbers to actions, handlers and the tests that
 * enable them. Tables supply the menus, tool bars, panes and keys; the command manager holds the
 * actions, and m_ids records which of them this frame set up. A command started through
 * run_command works on the view, the document or the frame, after which the enabled and checked
 * states are worked out afresh. Changes reported by the view or the clipboard lead to the same
 * update, but gathered into one later call. Printing and closing are handled here too.
 */
#include "editor/app/c_main_frame.h"

#include "editor/app/context_menu.h"
#include "editor/app/frame_placement.h"
#include "editor/app/frame_tables.h"
#include "editor/app/lazy_svg_icon.h"
#include "editor/app/menu_style.h"
#include "editor/app/symbol_toolbox.h"
#include "editor/model/switchgear.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/ruler_bar.h"
#include "platform/gui/action_container.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/key_state.h"
#include "platform/gui/printing.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <span>
#include <string>
#include <utility>

namespace pentrix {
namespace {

constexpr char menu_group[] = "main";

// The instance is used without a check, so the command manager must exist before a frame is built.
zov::gui::CommandManager& commands() { return *zov::gui::CommandManager::instance(); }

// An id of 0 in a table stands for a separator.
void add_items(zov::gui::ActionContainer& container, std::span<const unsigned> ids) {
  for (unsigned id : ids)
    id ? container.add_command(id, menu_group) : container.add_separator(menu_group);
}

// Built from the caption's number and not its text, so the id stays the same in every language:
// caption 7 gives "pentrix.menu.7".
std::string menu_id(unsigned caption) { return "pentrix.menu." + std::to_string(caption); }

// Created at first use and then shared by printing, preview and printer setup, so what the user
// chooses in one carries over to the others.
QPrinter& shared_printer() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

} // namespace

// The order matters: the view comes first because the rulers take a reference to it, and the
// actions come before the menus and bars that show them. update_commands stands last, when
// handlers, panes and bars are all in place.
CMainFrame::CMainFrame(CZOV_PlonderDoc& doc, bool master_mode, const std::string& toolbox_folder, QWidget* parent)
    : QMainWindow(parent), m_doc(doc) {
  setObjectName(QStringLiteral("pentrix_frame"));
  setWindowIcon(QIcon(zov::draw_svg(QStringLiteral(":/pentrix_artwork/pentrix_icon.svg"), QSize(32, 32))));
  m_view = new CZOV_PlonderView(doc.model());
  m_view->set_drags_out(master_mode); // only master mode edits the toolbox pages
  auto* centre = new QWidget(this);
  auto* grid = new QGridLayout(centre);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  m_ruler_h = new RulerBar(*m_view, Qt::Horizontal, centre);
  m_ruler_v = new RulerBar(*m_view, Qt::Vertical, centre);
  grid->addWidget(m_ruler_h, 0, 1);
  grid->addWidget(m_ruler_v, 1, 0);
  // The grid gives the view its parent, centre, which then owns it. The cell at 0, 0 stays empty,
  // so each ruler begins where the view does.
  grid->addWidget(m_view, 1, 1);
  setCentralWidget(centre);
  build_actions();
  build_menus();
  build_status_bar();
  build_tool_bars(master_mode);
  build_toolbox(toolbox_folder, master_mode);
  connect_commands();
  connect_kit_commands();
  commands().add_context(context());
  m_view->on_status = [this](int pane, const QString& text) { set_pane_text(pane, text); };
  m_view->on_context_menu = [this](const QPoint& at) { context_menu()->exec(at); };
  // The view may report many changes in a row, so the commands are updated through request_update
  // and not at once.
  m_view->on_state_changed = [this] {
    request_update();
    m_ruler_h->update();
    m_ruler_v->update();
  };
  // Another program can change the clipboard without any command running here, so the command
  // states are worked out again then as well.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::request_update);
  set_pane_text(3, zov::gui::text(text::swg_info));
  update_commands();
}

CMainFrame::~CMainFrame() = default;

// The frame's commands: the command manager's actions with the editor's texts, artwork and
// accelerators. The accelerators work in every window of the program that no modal dialog
// blocks (the switchgear status dialog included), as the frame's own keys.
void CMainFrame::build_actions() {
  // Sets a command up once, however many tables name it. Its id goes into m_ids, which action()
  // and run_command() consult, so a command missing from all the tables cannot be reached through
  // them.
  auto make = [this](unsigned id) {
    if (!m_ids.insert(id).second)
      return;
    QAction* action = commands().action(id);
    commands().load_texts(id); // the status prompt, the tool tip and the text, in the current language
    if (const std::string icon = command_icon(id); !icon.empty())
      action->setIcon(lazy_svg_icon(QString::fromStdString(icon), QSize(16, 16)));
    // Keys come from the accelerator table alone; any the action already had are dropped before
    // that table is applied below.
    action->setShortcuts(QList<QKeySequence>());
  };
  for (const ToolBarTable& bar : tool_bars()) {
    // Both button sets are set up whatever the mode, so m_ids does not depend on master mode.
    for (unsigned id : bar.master)
      if (id)
        make(id);
    for (unsigned id : bar.normal)
      if (id)
        make(id);
    make(bar.toggle);
  }
  for (const MenuTable& menu : menus())
    for (const MenuItem& item : menu.items)
      if (item.command) {
        make(item.command);
        // The menu's own wording replaces the text load_texts gave the action, so this must follow
        // make. A command in several menus has one action, and the last text set wins.
        commands().action(item.command)->setText(zov::gui::text(item.text));
      }
  for (const MenuItem& item : toolbars_menu()) {
    make(item.command);
    commands().action(item.command)->setText(zov::gui::text(item.text));
  }
  for (unsigned id : context_menu_command_ids())
    make(id);
  // Keys are gathered per command first because setShortcuts replaces the whole list: a command
  // with two rows in the table would otherwise keep just the second key.
  std::map<unsigned, QList<QKeySequence>> keys;
  for (const Accelerator& accelerator : accelerators()) {
    make(accelerator.command);
    keys[accelerator.command].append(QKeySequence(accelerator.keys));
  }
  for (auto& [id, sequences] : keys) {
    commands().action(id)->setShortcuts(sequences);
    commands().action(id)->setShortcutContext(Qt::ApplicationShortcut);
  }
  commands().attach_shortcuts(this);
}

void CMainFrame::build_menus() {
  zov::gui::ActionContainer& bar = commands().create_menu_bar("pentrix.menubar");
  // A bar that already has groups was filled before. Its group and menus are then not appended
  // again, while titles and accessible names are still set anew.
  const bool fresh = bar.groups().empty();
  if (fresh)
    bar.append_group(menu_group);
  // Built ahead of the other menus because one of them takes it in as a submenu.
  zov::gui::ActionContainer& bars =
      commands()
          .create_menu(menu_id(toolbars_menu_caption()), zov::gui::text(toolbars_menu_caption()).toStdString())
          .fill_once(menu_group, [](zov::gui::ActionContainer& container) {
            for (const MenuItem& item : toolbars_menu())
              container.add_command(item.command, menu_group);
          });
  bars.menu()->setTitle(zov::gui::text(toolbars_menu_caption()));
  // The ampersand marks the access key and is no part of the spoken name: "&File" becomes "File".
  bars.menu()->setAccessibleName(zov::gui::text(toolbars_menu_caption()).remove(QLatin1Char('&')));
  for (const MenuTable& table : menus()) {
    zov::gui::ActionContainer& built =
        commands()
            .create_menu(menu_id(table.caption), zov::gui::text(table.caption).toStdString())
            .fill_once(menu_group, [&](zov::gui::ActionContainer& container) {
              for (std::size_t i = 0; i < table.items.size(); ++i) {
                // The submenu goes in front of the item with this index: 2 puts it between the
                // second and third items. A value outside the item range, such as -1, leaves it
                // out.
                if (table.toolbars_at == static_cast<int>(i))
                  container.add_container(bars, menu_group);
                // A span of one entry lets add_items turn a command of 0 into a separator here
                // too.
                add_items(container, std::span(&table.items[i].command, 1));
              }
            });
    QMenu* menu = built.menu();
    menu->setTitle(zov::gui::text(table.caption));
    menu->setAccessibleName(zov::gui::text(table.caption).remove(QLatin1Char('&')));
    menu->setToolTipsVisible(false);
    if (fresh)
      bar.add_container(built, menu_group);
  }
  setMenuBar(qobject_cast<QMenuBar*>(bar.widget()));
  menuBar()->setAccessibleName(zov::gui::text(text::menu_bar));
  MenuStyle::shared().apply_to(menuBar());
}

void CMainFrame::build_tool_bars(bool master_mode) {
  for (const ToolBarTable& table : tool_bars()) {
    const std::span<const unsigned> buttons = master_mode ? table.master : table.normal;
    // The mode is part of the id, so each button set gets a container of its own. With a shared
    // id, fill_once would keep the buttons of whichever mode came first.
    const std::string id = "pentrix.toolbar." + std::to_string(table.toggle) + (master_mode ? ".master" : ".normal");
    auto* bar = qobject_cast<QToolBar*>(
        commands()
            .create_tool_bar(id, zov::gui::text(table.caption).toStdString())
            .fill_once(menu_group, [&](zov::gui::ActionContainer& container) { add_items(container, buttons); })
            .widget());
    bar->setWindowTitle(zov::gui::text(table.caption));
    bar->setObjectName(QStringLiteral("toolbar_%1").arg(table.toggle));
    bar->setAccessibleName(zov::gui::text(table.caption));
    bar->setIconSize(QSize(16, 16));
    // Qt gives its overflow button this internal object name; if it is not found, the name is
    // simply not set.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
      more->setAccessibleName(zov::gui::text(text::more_buttons));
    // Keyed by the command that shows or hides the bar, so tool_bar() gets from command to bar.
    // The ids placed below must all occur in the table, since indexing the map with an unknown one
    // yields null.
    m_bars[table.toggle] = bar;
  }
  // Standard with View and Align to its right; below, Draw with Configurations.
  for (unsigned id : {cmd::bar_standard, cmd::bar_view, cmd::bar_align})
    addToolBar(Qt::TopToolBarArea, m_bars[id]);
  addToolBarBreak();
  for (unsigned id : {cmd::bar_draw, cmd::bar_configurations})
    addToolBar(Qt::TopToolBarArea, m_bars[id]);
}

void CMainFrame::build_status_bar() {
  statusBar()->setObjectName(QStringLiteral("status_bar"));
  statusBar()->setAccessibleName(zov::gui::text(text::status_bar));
  // A pane's accessible name is the text it shows (a label's own).
  m_panes[MessagePane] = new QLabel(zov::gui::text(text::status_ready), this);
  statusBar()->addWidget(m_panes[MessagePane], 1);
  const std::span<const StatusPaneTable> table = status_panes();
  // Pane i is described by table row i - 1, so pane 1 uses row 0. update_commands counts the same
  // way, and the two must stay in step.
  for (int i = 1; i < PaneCount && i <= static_cast<int>(table.size()); ++i) {
    auto* pane = new QLabel(this);
    pane->setObjectName(QStringLiteral("pane_%1").arg(i));
    pane->setFrameShape(QFrame::StyledPanel);
    const QString sample = zov::gui::text(table[static_cast<std::size_t>(i - 1)].width_text);
    // The width is reserved for the sample text plus 8 pixels, so a pane does not jump when its
    // text comes and goes. An empty sample counts as four spaces.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sample.isEmpty() ? QStringLiteral("    ") : sample) + 8);
    statusBar()->addPermanentWidget(pane);
    m_panes[i] = pane;
  }
  // Qt reports an empty message when a temporary one is cleared, and the pane then goes back to
  // the ready text.
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
    set_pane_text(MessagePane, message.isEmpty() ? zov::gui::text(text::status_ready) : message);
  });
}

void CMainFrame::build_toolbox(const std::string& folder, bool master_mode) {
  m_toolbox_bar = new QDockWidget(zov::gui::text(text::toolbox_caption), this);
  m_toolbox_bar->setObjectName(QStringLiteral("toolbox_bar"));
  m_toolbox_bar->setAccessibleName(zov::gui::text(text::toolbox_caption));
  m_toolbox = new SymbolToolBox(m_toolbox_bar);
  m_toolbox->load(folder, master_mode);
  m_toolbox->on_insert = [this](const QByteArray& contents) { m_view->insert_next(contents); };
  m_toolbox_bar->setWidget(m_toolbox);
  m_toolbox_bar->setMinimumWidth(200);
  addDockWidget(Qt::LeftDockWidgetArea, m_toolbox_bar);
}

// Null for a command this frame has not set up, even if the manager knows the number.
QAction* CMainFrame::action(unsigned id) const { return m_ids.contains(id) ? commands().action(id) : nullptr; }

QToolBar* CMainFrame::tool_bar(unsigned toggle) const {
  const auto it = m_bars.find(toggle);
  return it == m_bars.end() ? nullptr : it->second;
}

QString CMainFrame::pane_text(int pane) const {
  return pane >= 0 && pane < PaneCount && m_panes[pane] ? m_panes[pane]->text() : QString();
}

// Numbers out of range and panes that were not created are ignored, so the view may report to a
// pane this frame does not have.
void CMainFrame::set_pane_text(int pane, const QString& text) {
  if (pane < 0 || pane >= PaneCount || !m_panes[pane])
    return;
  m_panes[pane]->setText(text);
}

// Without an enabled test the command is always available; without a checked test its check state
// is left alone. Both tests are kept and run at later updates, so whatever they capture must live
// as long as the command can be updated.
void CMainFrame::on(unsigned id, std::function<void()> run, std::function<bool()> enabled, std::function<bool()> checked) {
  on_command(id, std::move(run), [enabled = std::move(enabled), checked = std::move(checked)](zov::gui::CommandUi& ui) {
    ui.enable(!enabled || enabled());
    if (checked)
      ui.set_check(checked() ? 1 : 0);
  });
}

// False means the command is not one of this frame's or the manager did not execute it; the states
// are then left as they were.
bool CMainFrame::run_command(unsigned id) {
  if (!m_ids.contains(id) || !commands().execute(id))
    return false;
  update_commands();
  return true;
}

void CMainFrame::update_commands() {
  // Cleared first, so an update still queued by request_update finds nothing to do.
  m_update_pending = false;
  commands().update_all();
  show_recent_files();
  int pane = 1;
  for (const StatusPaneTable& shown : status_panes()) {
    if (shown.lock_key != 0)
      set_pane_text(pane, zov::gui::key_toggle_state(shown.lock_key) ? zov::gui::text(shown.width_text) : QString());
    // Counts rows without a lock key as well, or the later panes would get each other's texts.
    ++pane;
  }
}

void CMainFrame::request_update() {
  // The first request sets the flag and queues an update for when the event loop runs again;
  // further ones return here. Three changes within one event thus cost one update.
  if (std::exchange(m_update_pending, true))
    return;
  QTimer::singleShot(0, this, [this] {
    if (m_update_pending)
      update_commands();
  });
}

// The view is set up before the hook receives its model, and the commands come last because their
// tests read the state of both view and document.
void CMainFrame::document_changed() {
  m_view->OnInitialUpdate();
  if (hooks.drawing_shown)
    hooks.drawing_shown(m_view->model());
  setWindowTitle(QString::fromStdString(m_doc.window_title()));
  update_commands();
}

void CMainFrame::new_document() {
  // SaveModified comes first: when it returns false, OnNewDocument is not called and the current
  // drawing stays.
  if (!m_doc.SaveModified() || !m_doc.OnNewDocument())
    return;
  // Runs before document_changed, so whatever the hook puts into the model is part of what gets
  // shown.
  if (hooks.new_drawing)
    hooks.new_drawing(m_view->model());
  document_changed();
}

void CMainFrame::open_document() {
  m_doc.OnFileOpen();
  document_changed();
}

void CMainFrame::show_rulers(bool shown) {
  m_ruler_h->setVisible(shown);
  m_ruler_v->setVisible(shown);
}

void CMainFrame::toggle_tools(unsigned id) {
  // The toolbox and the status bar are not in m_bars and are picked by id. Any other id goes
  // through tool_bar, and an unknown one changes nothing.
  QWidget* bar = id == cmd::toolbox ? static_cast<QWidget*>(m_toolbox_bar)
                 : id == cmd::bar_status ? static_cast<QWidget*>(statusBar())
                                         : tool_bar(id);
  if (bar)
    bar->setVisible(!bar->isVisible());
}

bool CMainFrame::print_to(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  // Fits the whole drawing on one page without distorting it. With an area of 4000 by 6000 and an
  // extent of 1000 by 2000 the ratios are 4 and 3, so the scale is 3. The lower limit of 1.0
  // avoids dividing by zero for an empty drawing.
  const QRectF extent = drawing_extent(m_doc.model(), false);
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale =
      std::min(area.width() / std::max(1.0, extent.width()), area.height() / std::max(1.0, extent.height()));
  painter.scale(scale, scale);
  // Called after scale, so the shift is in drawing units: it moves the extent's top left corner to
  // the page's origin.
  painter.translate(-extent.left(), -extent.top());
  paint_drawing(painter, m_doc.model(), PageLook{false, false, false});
  return painter.end();
}

void CMainFrame::print_preview() {
  show_rulers(false);
  QPrintPreviewDialog preview(&shared_printer(), this);
  preview.setAccessibleName(commands().action(cmd::file_print_preview)->statusTip());
  // The preview asks for painting whenever it needs its pages again, for instance after a change
  // of page setup, and gets the same output as a real print.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { print_to(*printer); });
  preview.exec();
  show_rulers(true);
}

void CMainFrame::connect_commands() {
  using namespace cmd;
  // The handlers capture these references and run long after this function has returned. That
  // works because they refer to the view and the document's model, not to locals, and it requires
  // the document to keep the same model object when a drawing is replaced.
  CZOV_PlonderView& v = *m_view;
  CExtDataModel& model = m_doc.model();
  auto design = [&model] { return model.design_mode(); };
  // Document.
  on(file_new, [this] { new_document(); });
  on(file_open, [this] { open_document(); }, [this] { return m_doc.can_open(); });
  // The title is set again after saving because saving can change what the document reports as its
  // title.
  on(file_save, [this] { m_doc.OnFileSave(); setWindowTitle(QString::fromStdString(m_doc.window_title())); },
     [this] { return m_doc.can_save(); });
  on(file_save_as, [this] { m_doc.OnFileSaveAs(); setWindowTitle(QString::fromStdString(m_doc.window_title())); },
     [this] { return m_doc.can_save(); });
  on(protected_save, [this] { m_doc.OnProtectedSave(); setWindowTitle(QString::fromStdString(m_doc.window_title())); },
     [this] { return m_doc.can_save(); });
  on(save_selected, [this, &v] { m_doc.OnSaveSelected(v.selection()); },
     [this, &v] { return m_doc.can_save_selected(v.selection()); });
  for (unsigned id : {export_device, export_device_view})
    on(id, [this, &model] { hooks.export_device(model); }, [this] { return static_cast<bool>(hooks.export_device); });
  on(file_print, [this] {
    QPrintDialog dialog(&shared_printer(), this);
    // Accepting the dialog is not enough: settle_output_file must agree too, and it runs after the
    // dialog because the output is chosen there.
    if (dialog.exec() == QDialog::Accepted && zov::gui::settle_output_file(shared_printer()))
      print_to(shared_printer());
  });
  on(file_print_preview, [this] { print_preview(); });
  on(file_print_setup, [this] { zov::gui::printer_setup(shared_printer(), this); });
  // Goes through close(), so closeEvent still deals with unsaved changes.
  on(app_exit, [this] { close(); });
  // Edit.
  on(edit_undo, [&v] { v.undo(); }, [&model] { return model.design_mode() && model.can_undo(); });
  on(edit_redo, [&v] { v.redo(); }, [&model] { return model.design_mode() && model.can_redo(); });
  on(edit_cut, [&v] { v.cut(); }, [&v] { return v.can_cut(); });
  on(edit_copy, [&v] { v.copy(); }, [&v] { return v.can_copy(); });
  on(edit_paste, [&v] { v.paste(); }, [&v] { return v.can_paste(); });
  on(edit_clear, [&v] { v.delete_selection(); }, [&v] { return v.can_edit(); });
  on(edit_clear_all, [&v] { v.clear_all(); }, [&model, design] { return design() && !model.shapes().empty(); });
  on(edit_select_all, [&v] { v.select_all(); }, [&model] { return !model.shapes().empty(); });
  // Tools.
  for (unsigned id : {tool_select, tool_line, tool_circle, tool_semicircle, tool_rectangle, tool_text})
    on(id, [&v, id] { v.set_tool(id); }, [&v, id] { return v.can_use_tool(id); },
       [&v, id] { return v.tool() == (id == tool_select ? 0u : id); });
  // View.
  on(view_grid, [&v] { PageLook look = v.look(); look.grid = !look.grid; v.set_look(look); }, {},
     [&v] { return v.look().grid; });
  on(view_margin, [&v] { PageLook look = v.look(); look.margins = !look.margins; v.set_look(look); }, {},
     [&v] { return v.look().margins; });
  on(view_port, [&v] { v.set_port_snapping(!v.port_snapping()); }, {}, [&v] { return v.port_snapping(); });
  on(view_snap, [&model] { model.set_snap_to_grid(!model.settings().snap_to_grid); }, {},
     [&model] { return model.settings().snap_to_grid; });
  on(view_auto_pan, [&v] { v.set_auto_pan(!v.auto_pan()); }, {}, [&v] { return v.auto_pan(); });
  on(zoom_in, [&v] { v.zoom_in(); }, [&v] { return view_rules::can_zoom_in(v.zoom()); });
  on(zoom_out, [&v] { v.zoom_out(); }, [&v] { return view_rules::can_zoom_out(v.zoom()); });
  on(zoom_100, [&v] { v.set_zoom(100); });
  on(zoom_fit_page, [&v] { v.zoom_to_fit_page(); });
  on(zoom_fit_width, [&v] { v.zoom_to_fit_width(); });
  on(zoom_fit_selection, [&v] { v.zoom_to_fit_selection(); }, [&v] { return !v.selection().empty(); });
  on(design_mode, [&model] { model.set_design_mode(!model.design_mode()); }, {}, design);
  // Arrange.
  const std::pair<unsigned, draw::Point> nudges[] = {
      {nudge_left, {-1, 0}}, {nudge_right, {1, 0}}, {nudge_top, {0, -1}}, {nudge_bottom, {0, 1}}};
  // d is copied into the handler because the nudges array is gone once this function returns.
  for (const auto& [id, d] : nudges)
    on(id, [&v, d = d] { v.nudge(d.x, d.y); }, [&v] { return v.can_edit(); });
  // A switchgear symbol keeps its label and insertion point at the top level: never grouped.
  on(group, [&v] { v.group(); }, [&v, &model] {
    // The cheap test comes first; the shapes are then looked up, ids the model no longer finds are
    // skipped, and may_group has the last word.
    if (!v.can_group())
      return false;
    std::vector<draw::Shape*> shapes;
    shapes.reserve(v.selection().size());
    for (draw::ShapeId id : v.selection())
      if (draw::Shape* shape = model.find(id))
        shapes.push_back(shape);
    return may_group(shapes);
  });
  on(ungroup, [&v] { v.ungroup(); }, [&v] { return v.can_ungroup(); });
  on(rotate_left, [&v] { v.rotate(-900); }, [&v] { return v.can_rotate(); });
  on(rotate_right, [&v] { v.rotate(900); }, [&v] { return v.can_rotate(); });
  on(lock, [&v] { v.set_locked(true); }, [&v] { return v.can_edit(); });
  on(unlock, [&v] { v.set_locked(false); }, [&v] { return v.can_edit(); });
  // Bars.
  for (unsigned id : {bar_standard, bar_status, bar_draw, bar_view, bar_align, bar_configurations, cmd::toolbox})
    on(id, [this, id] { toggle_tools(id); }, {}, [this, id] {
      // Makes the same choice as toggle_tools, and the two must agree. The check mark follows real
      // visibility, so a toolbox closed by its own button loses its mark at the next update.
      const QWidget* bar = id == cmd::toolbox ? static_cast<QWidget*>(m_toolbox_bar)
                           : id == bar_status ? static_cast<QWidget*>(statusBar())
                                              : tool_bar(id);
      return bar && bar->isVisible();
    });
  // One visible ruler counts as shown, so the command then hides both.
  on(cmd::ruler, [this] { show_rulers(!(m_ruler_h->isVisible() || m_ruler_v->isVisible())); }, {},
     [this] { return m_ruler_h->isVisible() || m_ruler_v->isVisible(); });
  // Other parts of the editor.
  auto hook = [this, &model](unsigned id, std::function<void(CExtDataModel&)> EditorHooks::*member, bool needs_design) {
    // The hook is looked up when the command runs, so it may be set after the frame is built.
    // Calling an empty std::function throws, which is why the test below disables the command
    // until the hook is there.
    on(id, [this, &model, member] { (hooks.*member)(model); },
       [this, &model, member, needs_design] { return static_cast<bool>(hooks.*member) && (!needs_design || model.design_mode()); });
  };
  hook(write_protect_options, &EditorHooks::write_protect_options, false);
  hook(view_file_info, &EditorHooks::file_info, false);
  hook(view_interlocking, &EditorHooks::view_interlocking, false);
  // Wired by hand because, unlike the commands using the helper, it also has a check mark, set
  // while the view shows a status view.
  on(switchgear_status, [this, &model] { hooks.switchgear_status(model); },
     [this, &model] { return static_cast<bool>(hooks.switchgear_status) && model.design_mode(); },
     [&v] { return v.status_view_shown() != 0; });
  hook(app_about, &EditorHooks::about, false);
  on(panel_view, [this, &model] { hooks.panel_view(model); },
     [this, &v] { return static_cast<bool>(hooks.panel_view) && v.zoom() == 100; });
  // The ports are collected anew when the command runs, so the hook gets the selection of that
  // moment and not the one the test saw.
  on(port_properties, [this, &model, &v] { hooks.port_properties(model, selected_ports(model, v.selection())); },
     [this, &model, &v] {
       return static_cast<bool>(hooks.port_properties) && model.design_mode() && !selected_ports(model, v.selection()).empty();
     });
  connect_master_commands();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A false result keeps the window open, and its placement is not written.
  if (!m_doc.SaveModified()) {
    event->ignore();
    return;
  }
  // A maximized window would record the full screen, so its normal geometry is stored instead.
  const QRect r = isMaximized() ? normalGeometry() : frameGeometry();
  // QRect's right() and bottom() are the last pixels inside, so 1 is added to get the outer edges:
  // left 100 and width 800 give right() 899 and a stored 900.
  write_frame(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  event->accept();
}

} // namespace pentrix
