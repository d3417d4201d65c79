#include "viewer/app/main_window.h"

#include "common/statusbar/x_status_bar.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/chart_view.h"
#include "viewer/app/frame_placement.h"
#include "viewer/app/values_bar.h"
#include "viewer/chart/chart_painter.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace viewer {
namespace {

QString qt(unsigned id) { return QString::fromStdString(text(id)); }

// A command's status text is "prompt\ntool tip"; without a tool tip the prompt serves both.
std::pair<QString, QString> prompt_and_tip(unsigned id) {
  const QStringList parts = qt(id).split(QLatin1Char('\n'));
  return {parts.value(0), parts.size() > 1 ? parts[1] : parts.value(0)};
}

// Menu texts carry their shortcut after a tab; Qt shows the action's own shortcut instead.
QString menu_label(unsigned id) { return qt(id).section(QLatin1Char('\t'), 0, 0); }

// The name of a part Qt builds inside the frame's widgets (splitter bars, scroll bars, the
// tool bar's extension button and separators, the dock's title buttons); empty for others.
QString part_name(const QWidget& widget) {
  const QString object = widget.objectName();
  if (qobject_cast<const QSplitterHandle*>(&widget))
    return qt(ids::PaneSplitterBar);
  if (const auto* scroll = qobject_cast<const QScrollBar*>(&widget))
    return qt(scroll->orientation() == Qt::Horizontal ? ids::PaneHorizontalScrollBar : ids::PaneVerticalScrollBar);
  if (qobject_cast<const QSizeGrip*>(&widget))
    return qt(ids::PaneSizeGrip);
  if (qobject_cast<const QMenuBar*>(&widget))
    return qt(ids::PaneMenuBar);
  if (const auto* menu = qobject_cast<const QMenu*>(&widget))
    return menu->title().isEmpty() ? qt(ids::PaneToolbarExtension) : QString(menu->title()).remove(QLatin1Char('&'));
  if (object == QLatin1String("qt_toolbar_ext_button") || object == QLatin1String("qt_menubar_ext_button"))
    return qt(ids::PaneToolbarExtension);
  if (object == QLatin1String("qt_dockwidget_closebutton"))
    return qt(ids::PaneClose);
  if (object == QLatin1String("qt_dockwidget_floatbutton"))
    return qt(ids::PaneFloat);
  if (qstrcmp(widget.metaObject()->className(), "QToolBarSeparator") == 0)
    return qt(ids::PaneSeparator);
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

MainWindow::MainWindow(CRecorder& recorder, chart_painter& chart, chart_interaction& interaction, QWidget* parent)
    : QMainWindow(parent), m_recorder(recorder), m_chart(chart) {
  setObjectName(QStringLiteral("kelvara_main"));
  setWindowTitle(qt(ids::AppTitle));
  setAccessibleName(qt(ids::AppTitle));

  auto* outer = new QSplitter(Qt::Horizontal, this);
  outer->setObjectName(QStringLiteral("splitter"));
  outer->setAccessibleName(qt(ids::PaneSplitter));
  m_tree = new ChannelTree(recorder, outer);
  auto* right = new QWidget(outer);
  right->setAccessibleName(qt(ids::PaneRulerAndChart));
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

  build_menus();
  build_tool_bar();
  build_status_bar();
  build_values_bar();
  resize(1000, 700);
  name_unnamed_parts(*this);
}

QAction* MainWindow::make_action(unsigned id, unsigned menu_text_id) {
  auto [prompt, tip] = prompt_and_tip(id);
  auto* action = new QAction(menu_text_id ? menu_label(menu_text_id) : tip, this);
  action->setObjectName(QStringLiteral("cmd_%1").arg(id));
  action->setStatusTip(prompt);
  action->setToolTip(tip);
  action->setIconText(tip);
  m_actions[id] = action;
  return action;
}

QAction* MainWindow::action(unsigned id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

void MainWindow::build_menus() {
  QMenu* file = menuBar()->addMenu(qt(ids::MenuFile));
  QAction* open = make_action(ids::CmdOpen, ids::MenuOpen);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  file->addAction(open);
  file->addSeparator()->setText(qt(ids::PaneSeparator));
  QAction* print = make_action(ids::CmdPrint, ids::MenuPrint);
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  file->addAction(print);
  file->addSeparator()->setText(qt(ids::PaneSeparator));
  file->addAction(make_action(ids::CmdExit, ids::MenuExit));

  QMenu* exports = menuBar()->addMenu(qt(ids::MenuExport));
  exports->addAction(make_action(ids::CmdExportAscii, ids::MenuAscii));
  exports->addAction(make_action(ids::CmdExportTavik, ids::MenuTavik));
  exports->addAction(make_action(ids::CmdExportComtrade, ids::MenuComtrade));

  QMenu* preferences = menuBar()->addMenu(qt(ids::MenuPreferences));
  preferences->addAction(make_action(ids::CmdPreferences, ids::MenuEdit));

  QMenu* view = menuBar()->addMenu(qt(ids::MenuView));
  view->setObjectName(QStringLiteral("menu_view"));
  QMenu* help = menuBar()->addMenu(qt(ids::MenuHelp));
  help->addAction(make_action(ids::CmdAbout, ids::MenuAbout));
}

void MainWindow::build_tool_bar() {
  QToolBar* bar = addToolBar(qt(ids::PaneToolbar));
  bar->setObjectName(QStringLiteral("toolbar"));
  bar->setAccessibleName(qt(ids::PaneToolbar));
  const unsigned buttons[] = {ids::CmdOpen,   ids::CmdSnapshot, 0, ids::CmdMaxWidth, ids::CmdData,
                              ids::CmdTimestamps, ids::CmdDigital, 0, ids::CmdPoints, ids::CmdGrid,
                              0, ids::CmdValuesBar, 0, ids::CmdUnzoom, ids::CmdZoomBack, 0,
                              ids::CmdCursors, ids::CmdZoom, 0, ids::CmdPrint, 0, ids::CmdAbout};
  for (const unsigned id : buttons) {
    if (id == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* existing = action(id);
    bar->addAction(existing ? existing : make_action(id));
  }
  QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("menu_view"));
  QAction* toggle_bar = bar->toggleViewAction();
  toggle_bar->setText(menu_label(ids::MenuToolbar));
  view->addAction(toggle_bar);
}

void MainWindow::build_status_bar() {
  constexpr unsigned indicators[] = {zov::gui::SeparatorId, ids::CursorPaneWidth, ids::StatusPaneWidth};
  constexpr int centred_text_mode = 0x100001;
  m_status = new XStatusBar;
  m_status->CreateStatusBar(this, indicators, 3, zov::gui::sbps::Stretch);
  m_status->setAccessibleName(qt(ids::PaneStatusBar));
  for (const auto& [pane, name] : {std::pair{CursorPane, ids::CursorPaneWidth}, {StatusPane, ids::StatusPaneWidth}}) {
    m_status->SetMode(pane, centred_text_mode);
    m_status->SetText(pane, " ", "");
    m_status->SetAccessibleName(pane, text(name).c_str());
  }
  m_status->SetAccessibleName(MessagePane, text(ids::PaneMessage).c_str());
  QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("menu_view"));
  QAction* toggle = view->addAction(menu_label(ids::MenuStatusBar));
  toggle->setCheckable(true);
  toggle->setChecked(true);
  connect(toggle, &QAction::toggled, m_status, &QWidget::setVisible);
}

void MainWindow::build_values_bar() {
  m_values_bar = new ValuesBar(this);
  addDockWidget(Qt::RightDockWidgetArea, m_values_bar);
  m_values_bar->hide();
}

void MainWindow::on_command(unsigned id, std::function<void()> handler, std::function<bool()> checked,
                            std::function<bool()> enabled) {
  QAction* command = action(id);
  if (!command)
    return;
  connect(command, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  m_handled.insert(id);
  if (checked) {
    command->setCheckable(true);
    m_checked[id] = std::move(checked);
  }
  if (enabled)
    m_enabled[id] = std::move(enabled);
  update_commands();
}

void MainWindow::update_commands() {
  for (auto& [id, command] : m_actions) {
    const auto checked = m_checked.find(id);
    if (checked != m_checked.end())
      command->setChecked(checked->second());
    const auto enabled = m_enabled.find(id);
    command->setEnabled(m_handled.count(id) > 0 && (enabled == m_enabled.end() || enabled->second()));
  }
  const bool has_channels = m_recorder.HasChannels();
  for (const unsigned id : {ids::CmdExportAscii, ids::CmdExportTavik, ids::CmdExportComtrade})
    if (QAction* command = action(id))
      command->setEnabled(command->isEnabled() && has_channels);
}

void MainWindow::set_pane_text(int pane, const QString& text) {
  if (pane >= MessagePane && pane <= StatusPane)
    m_status->SetText(pane, text.toStdString().c_str(), "");
}

QString MainWindow::pane_text(int pane) const {
  return QString::fromStdString(m_status->GetText(pane, true));
}

void MainWindow::refresh_chart() {
  m_chart_view->update_scroll_sizes();
  m_chart_view->viewport()->update();
  m_ruler->update();
  update_commands();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  name_unnamed_parts(*this); // showing the menu bar makes its extension's menu
}

void MainWindow::closeEvent(QCloseEvent* event) {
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

} // namespace viewer
