#include "viewer/app/main_window.h"

#include "common/statusbar/x_status_bar.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/action_container.h"
#include "platform/gui/texts.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/chart_view.h"
#include "viewer/app/frame_placement.h"
#include "viewer/app/kelvara_pictures.h"
#include "viewer/app/load_progress_window.h"
#include "viewer/app/recent_files.h"
#include "viewer/app/values_bar.h"
#include "viewer/chart/chart_painter.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <ctime>
#include <algorithm>
#include <array>
#include <memory>

namespace viewer {
namespace {


// A command's status text is "prompt\ntool tip"; without a tool tip the prompt serves both.
std::pair<QString, QString> prompt_and_tip(unsigned id) {
  const QStringList parts = zov::gui::text(id).split(QLatin1Char('\n'));
  return {parts.value(0), parts.size() > 1 ? parts[1] : parts.value(0)};
}

// Menu texts carry their shortcut after a tab; Qt shows the action's own shortcut instead.
QString menu_label(unsigned id) { return zov::gui::text(id).section(QLatin1Char('\t'), 0, 0); }

// The name of a part Qt builds inside the frame's widgets (splitter bars, scroll bars, the
// tool bar's extension button and separators, the dock's title buttons); empty for others.
QString part_name(const QWidget& widget) {
  const QString object = widget.objectName();
  if (qobject_cast<const QSplitterHandle*>(&widget))
    return zov::gui::text(ids::PaneSplitterBar);
  if (const auto* scroll = qobject_cast<const QScrollBar*>(&widget))
    return zov::gui::text(scroll->orientation() == Qt::Horizontal ? ids::PaneHorizontalScrollBar : ids::PaneVerticalScrollBar);
  if (qobject_cast<const QSizeGrip*>(&widget))
    return zov::gui::text(ids::PaneSizeGrip);
  if (qobject_cast<const QMenuBar*>(&widget))
    return zov::gui::text(ids::PaneMenuBar);
  if (const auto* menu = qobject_cast<const QMenu*>(&widget))
    return menu->title().isEmpty() ? zov::gui::text(ids::PaneToolbarExtension) : QString(menu->title()).remove(QLatin1Char('&'));
  if (object == QLatin1String("qt_toolbar_ext_button") || object == QLatin1String("qt_menubar_ext_button"))
    return zov::gui::text(ids::PaneToolbarExtension);
  if (object == QLatin1String("qt_dockwidget_closebutton"))
    return zov::gui::text(ids::PaneClose);
  if (object == QLatin1String("qt_dockwidget_floatbutton"))
    return zov::gui::text(ids::PaneFloat);
  if (qstrcmp(widget.metaObject()->className(), "QToolBarSeparator") == 0)
    return zov::gui::text(ids::PaneSeparator);
  return {};
}

} // namespace

void name_unnamed_parts(QWidget& root) {
  for (QWidget* widget : root.findChildren<QWidget*>()) {
    if (!widget->accessibleName().isEmpty())
      continue;
    QString name = part_name(*widget);
    // Headers, the scroll areas' viewports and their scroll bar containers speak for the
    // view they belong to.
    const bool inner = qobject_cast<QHeaderView*>(widget) || widget->objectName().startsWith(QLatin1String("qt_scrollarea_"));
    if (name.isEmpty() && inner && widget->parentWidget())
      name = widget->parentWidget()->accessibleName();
    if (!name.isEmpty())
      widget->setAccessibleName(name);
  }
}

snapshot_rules snapshot_rules_of(const CPrefs& prefs) {
  return {prefs.GetSnapshotLoad(), prefs.GetSnapshotSave(), prefs.GetAskOverwrite()};
}

MainWindow::MainWindow(CRecorder& recorder, chart_painter& chart, chart_interaction& interaction, CPrefs& prefs,
                       QWidget* parent)
    : QMainWindow(parent), m_commands(*zov::gui::CommandManager::instance()), m_recorder(recorder), m_chart(chart),
      m_prefs(prefs) {
  setObjectName(QStringLiteral("kelvara_main"));
  setWindowTitle(zov::gui::text(ids::AppTitle));
  setWindowIcon(pictures::window_icon());
  setAccessibleName(zov::gui::text(ids::AppTitle));

  auto* outer = new QSplitter(Qt::Horizontal, this);
  outer->setObjectName(QStringLiteral("splitter"));
  outer->setAccessibleName(zov::gui::text(ids::PaneSplitter));
  m_tree = new ChannelTree(recorder, outer);
  auto* right = new QWidget(outer);
  right->setAccessibleName(zov::gui::text(ids::PaneRulerAndChart));
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  m_ruler = new RulerView(chart, right);
  m_chart_view = new ChartView(chart, recorder, interaction, right);
  column->addWidget(m_ruler);
  column->addWidget(m_chart_view, 1);
  outer->addWidget(m_tree);
  outer->addWidget(right);
  outer->setSizes({200, 800});
  outer->setHandleWidth(3);
  setCentralWidget(outer);

  connect(m_chart_view, &ChartView::scrolled, m_ruler, &RulerView::set_scroll_x);
  connect(m_chart_view, &ChartView::marker_moved, m_ruler, qOverload<>(&QWidget::update));
  connect(m_chart_view, &ChartView::status_text, this, [this](const QString& t) { set_pane_text(StatusPane, t); });
  connect(m_tree, &ChannelTree::rows_changed, this, [this] {
    m_chart.SetLayoutPending();
    refresh_chart();
  });
  connect(m_chart_view, &ChartView::action_ended, this, &MainWindow::update_commands);
  connect(m_chart_view, &ChartView::rows_changed, m_tree, &ChannelTree::rebuild_display, Qt::QueuedConnection);

  m_recent = read_recent_files();
  build_menus();
  build_tool_bar();
  build_status_bar();
  build_values_bar();
  m_commands.add_context(context());
  connect_frame_commands();
  m_progress = std::make_unique<LoadProgressWindow>(this);
  m_chart_view->hold_drawing_while([this] { return loading(); });
  resize(1000, 700);
  name_unnamed_parts(*this);
}

struct menu_item {
  unsigned command; // 0: a separator, or with a text the submenu of that title
  unsigned text;
};
struct menu_spec {
  const char* id;
  unsigned title;
  std::vector<menu_item> items;
};

namespace {

// "Files" keeps the single entry "Last document", the most recent of the recent files.
const menu_spec files_menu = {"kelvara.menu.files", ids::MenuFiles, {{ids::CmdLastDocument, ids::MenuLastDocument}}};

const menu_spec menus[] = {
    {"kelvara.menu.file", ids::MenuFile,
     {{ids::CmdOpen, ids::MenuOpen}, {0, 0}, {0, ids::MenuFiles}, {0, 0}, {ids::CmdPrint, ids::MenuPrint},
      {ids::CmdPrintPreview, ids::MenuPrintPreview}, {ids::CmdPrintSetup, ids::MenuPrintSetup}, {0, 0},
      {ids::CmdExit, ids::MenuExit}}},
    {"kelvara.menu.export", ids::MenuExport,
     {{ids::CmdExportAscii, ids::MenuAscii}, {ids::CmdExportTavik, ids::MenuTavik}, {ids::CmdExportComtrade, ids::MenuComtrade}}},
    {"kelvara.menu.preferences", ids::MenuPreferences, {{ids::CmdPreferences, ids::MenuEdit}}},
    {"kelvara.menu.view", ids::MenuView, {{ids::CmdToolbar, ids::MenuToolbar}, {ids::CmdStatusBar, ids::MenuStatusBar}}},
    {"kelvara.menu.help", ids::MenuHelp, {{ids::CmdHelp, ids::MenuHelpContents}, {0, 0}, {ids::CmdAbout, ids::MenuAbout}}}};

constexpr unsigned tool_bar_buttons[] = {
    ids::CmdOpen,   ids::CmdSnapshot, 0, ids::CmdMaxWidth, ids::CmdData, ids::CmdTimestamps, ids::CmdDigital, 0,
    ids::CmdPoints, ids::CmdGrid,     0, ids::CmdValuesBar, 0, ids::CmdUnzoom, ids::CmdToolBarSpare, ids::CmdZoomBack, 0,
    ids::CmdCursors, ids::CmdZoom,    0, ids::CmdPrint,    0, ids::CmdAbout};

constexpr char group[] = "main";

// Draws and measures a menu's separators as if they had no text: their text is their name for
// assistive tools, which some styles would otherwise show as a label in the menu.
class unlabelled_separators final : public QProxyStyle {
public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, without_separator_text(option).get(), painter, widget);
  }
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    return QProxyStyle::sizeFromContents(type, without_separator_text(option).get(), size, widget);
  }

private:
  // The option to draw with: a copy without text for a separator, else the option itself.
  static std::shared_ptr<const QStyleOption> without_separator_text(const QStyleOption* option) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || item->menuItemType != QStyleOptionMenuItem::Separator)
      return std::shared_ptr<const QStyleOption>(option, [](const QStyleOption*) {});
    auto copy = std::make_shared<QStyleOptionMenuItem>(*item);
    copy->text.clear();
    return copy;
  }
};

} // namespace

void name_separators(QMenu& menu) {
  for (QAction* action : menu.actions())
    if (action->isSeparator()) // also one named for a window of the other language
      action->setText(zov::gui::text(ids::PaneSeparator));
  static QPointer<QStyle> style; // one for every menu; it goes with the application
  if (!style) {
    style = new unlabelled_separators;
    style->setParent(QCoreApplication::instance());
  }
  menu.setStyle(style);
}

void MainWindow::add_command(unsigned id, unsigned menu_text_id) {
  m_commands.load_texts(id);
  QAction* action = m_commands.action(id);
  if (menu_text_id)
    m_commands.set_text(id, menu_label(menu_text_id).toStdString());
  action->setIconText(prompt_and_tip(id).second); // tool bar buttons show the short tip
  m_ids.insert(id);
}

QAction* MainWindow::action(unsigned id) const { return m_ids.count(id) ? m_commands.action(id) : nullptr; }

zov::gui::ActionContainer& MainWindow::build_menu(const menu_spec& m) {
  const auto add_item = [this](zov::gui::ActionContainer& container, const menu_item& item) {
    if (item.command)
      container.add_command(item.command, group);
    else if (item.text == files_menu.title)
      container.add_container(build_menu(files_menu), group);
    else
      container.add_separator(group);
  };
  // A container made for an earlier window keeps its items; its texts are set again below, so
  // they are those of the language in use now.
  zov::gui::ActionContainer& built =
      m_commands.create_menu(m.id, zov::load_string(m.title)).fill_once(group, [&](zov::gui::ActionContainer& container) {
        for (const menu_item& item : m.items)
          add_item(container, item);
      });
  for (const menu_item& item : m.items)
    if (item.command)
      add_command(item.command, item.text);
    else if (item.text == files_menu.title)
      build_menu(files_menu);
  built.menu()->setTitle(zov::gui::text(m.title));
  built.menu()->setAccessibleName(menu_label(m.title).remove(QLatin1Char('&')));
  name_separators(*built.menu());
  return built;
}

void MainWindow::build_menus() {
  zov::gui::ActionContainer& bar = m_commands.create_menu_bar("kelvara.menubar");
  const bool fresh = bar.groups().empty();
  if (fresh)
    bar.append_group(group);
  for (const menu_spec& m : menus) {
    zov::gui::ActionContainer& built = build_menu(m);
    if (fresh)
      bar.add_container(built, group);
  }
  setMenuBar(qobject_cast<QMenuBar*>(bar.widget()));
  m_commands.action(ids::CmdOpen)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  m_commands.action(ids::CmdPrint)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

void MainWindow::build_tool_bar() {
  zov::gui::ActionContainer& tools =
      m_commands.create_tool_bar("kelvara.toolbar", zov::load_string(ids::PaneToolbar))
          .fill_once(group, [](zov::gui::ActionContainer& container) {
            for (const unsigned id : tool_bar_buttons)
              id ? container.add_command(id, group) : container.add_separator(group);
          });
  for (const unsigned id : tool_bar_buttons)
    if (id && !m_ids.count(id))
      add_command(id);
  auto* bar = qobject_cast<QToolBar*>(tools.widget());
  for (const unsigned id : tool_bar_buttons)
    if (id)
      m_commands.action(id)->setIcon(pictures::tool_icon(id));
  bar->setIconSize(QSize(pictures::tool_width, pictures::tool_height));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setWindowTitle(zov::gui::text(ids::PaneToolbar));
  bar->setAccessibleName(zov::gui::text(ids::PaneToolbar));
  addToolBar(bar);
  m_tool_bar = bar;
}

void MainWindow::build_status_bar() {
  constexpr unsigned indicators[] = {zov::gui::SeparatorId, ids::CursorPaneWidth, ids::StatusPaneWidth};
  constexpr int centred_text_mode = 0x100001;
  m_status = new XStatusBar;
  m_status->CreateStatusBar(this, indicators, 3, zov::gui::sbps::Stretch);
  m_status->setAccessibleName(zov::gui::text(ids::PaneStatusBar));
  // A pane is named by the text it shows, and by these names while it shows none.
  for (const auto& [pane, name] : {std::pair{CursorPane, ids::PaneCursorRange}, {StatusPane, ids::PaneSampleAtMouse}}) {
    m_status->SetMode(pane, centred_text_mode);
    m_status->SetText(pane, " ", "");
    m_status->SetAccessibleName(pane, zov::load_string(name).c_str());
  }
  m_status->SetAccessibleName(MessagePane, zov::load_string(ids::PaneMessage).c_str());
}

void MainWindow::build_values_bar() {
  m_values_bar = new ValuesBar(m_prefs, this);
  addDockWidget(Qt::RightDockWidgetArea, m_values_bar);
  m_values_bar->hide();
  // Closed by its own button, the bar's command and the chart learn it at once, not at the next idle.
  connect(m_values_bar, &QDockWidget::visibilityChanged, this, &MainWindow::update_commands, Qt::QueuedConnection);
}

void MainWindow::on_command(unsigned id, std::function<void()> handler, std::function<bool()> checked,
                            std::function<bool()> enabled) {
  if (!m_ids.count(id))
    return;
  CommandTarget::on_command(id, std::move(handler),
                            [checked = std::move(checked), enabled = std::move(enabled)](zov::gui::CommandUi& ui) {
                              if (checked)
                                ui.set_check(checked() ? 1 : 0);
                              ui.enable(!enabled || enabled());
                            });
  update_commands();
}

void MainWindow::connect_frame_commands() {
  build_keyboard_commands();
  on_command(ids::CmdNextPane, [this] { activate_pane(1); });
  on_command(ids::CmdPrevPane, [this] { activate_pane(-1); });
  // A new document of the framework's: it holds nothing (the record lives in the chart
  // model), so the title loses the record's name and the panes are filled again.
  on_command(ids::CmdFileNew, [this] {
    if (loading())
      return;
    setWindowTitle(zov::gui::text(ids::AppTitle));
    m_tree->rebuild();
    m_chart.SetLayoutPending();
    refresh_chart();
  });
  on_command(ids::CmdToolbar, [this] { m_tool_bar->setVisible(!m_tool_bar->isVisible()); },
             [this] { return !m_tool_bar->isHidden(); });
  on_command(ids::CmdStatusBar, [this] { m_status->setVisible(!m_status->isVisible()); },
             [this] { return !m_status->isHidden(); });
}

void MainWindow::update_commands() { m_commands.update_all(); }

void MainWindow::set_pane_text(int pane, const QString& text) {
  if (pane >= MessagePane && pane <= StatusPane)
    m_status->SetText(pane, text.toStdString().c_str(), "");
}

QString MainWindow::pane_text(int pane) const {
  return QString::fromStdString(m_status->GetText(pane, true));
}

// What the chart shows of the channels, the "Values" bar's colours among it.
void MainWindow::refresh_chart() {
  m_values_bar->RepaintColours();
  m_chart_view->update_scroll_sizes();
  m_chart_view->viewport()->update();
  m_ruler->update();
  update_commands();
}

// The values bar and the tree's items hold channels of the record that the load is about to
// clear; the tree is filled again when the load ends, the title names the record once it is in.
void MainWindow::ResetDisplayToggles() {
  m_tree->forget_items();
  setWindowTitle(zov::gui::text(ids::AppTitle));
  m_values_bar->hide();
  m_values_bar->ClearChannels();
  m_chart.ShowValuesCursor(0, 0);
  if (reset_display_toggles)
    reset_display_toggles();
}

void MainWindow::RememberLoadedFile(const std::string& path) {
  remember_recent_file(path);
  m_recent = read_recent_files();
  ResetDisplayToggles();
}

void MainWindow::ShowInChartView(const std::string& path) {
  setWindowTitle(QFileInfo(QString::fromStdString(path)).fileName() + QStringLiteral(" - ") + zov::gui::text(ids::AppTitle));
}

void MainWindow::RebuildChannelTree() {
  m_tree->rebuild();
  m_chart.SetLayoutPending();
  refresh_chart();
}

void MainWindow::LoadSnapshot() { load_snapshot(m_recorder, snapshot_rules_of(m_prefs)); }

// Every folder anew: the snapshot may have given the channels other colours.
void MainWindow::CompleteLoad() {
  m_tree->rebuild();
  m_chart.SetTimestamps(m_chart.GetTimestamps());
  m_chart.SetLayoutPending();
  refresh_chart();
}

bool MainWindow::WorkspaceChanged() { return m_recorder.GetWorkspaceChanged() != 0; }

void MainWindow::SaveSnapshot() { save_snapshot(m_recorder, snapshot_rules_of(m_prefs), std::time(nullptr)); }

CLoadProgress* MainWindow::LoadProgress() { return m_progress.get(); }

bool MainWindow::loading() const { return m_progress->busy(); }

MainWindow::~MainWindow() {
  m_commands.remove_handlers(context());
  m_commands.remove_context(context());
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  name_unnamed_parts(*this); // showing the menu bar makes its extension's menu
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing during a load stops the load first; the window closes once the load has ended
  // (the closing waits for the loader to return, so it is posted).
  if (loading()) {
    m_progress->request_stop([this] { QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection); });
    event->ignore();
    return;
  }
  if (can_close && !can_close()) {
    event->ignore();
    return;
  }
  const QRect normal = normalGeometry();
  frame_placement placement;
  placement.show = isMaximized() ? 3 : 1;
  placement.normal = {normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
  store_placement(placement);
  event->accept();
}

// Commands of the keyboard alone: the window holds their actions, so that their keys work in it.
void MainWindow::build_keyboard_commands() {
  const std::pair<unsigned, QKeySequence> keys[] = {{ids::CmdFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
                                                    {ids::CmdNextPane, QKeySequence(Qt::Key_F6)},
                                                    {ids::CmdPrevPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)}};
  for (const auto& [id, key] : keys) {
    add_command(id);
    m_commands.action(id)->setShortcut(key);
    addAction(m_commands.action(id));
  }
}

void MainWindow::activate_pane(int step) {
  const std::array<QWidget*, 2> panes{m_tree, m_chart_view};
  const QWidget* focused = QApplication::focusWidget();
  const auto current = std::find_if(panes.begin(), panes.end(),
                                    [focused](QWidget* pane) { return focused && pane->isAncestorOf(focused); });
  const int count = static_cast<int>(panes.size());
  const int at = current == panes.end() ? (step > 0 ? -1 : 0) : static_cast<int>(current - panes.begin());
  panes[static_cast<size_t>(((at + step) % count + count) % count)]->setFocus(Qt::OtherFocusReason);
}

} // namespace viewer
