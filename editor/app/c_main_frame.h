#pragma once
// The editor's main frame: the drawing view between its rulers, the five tool bars (larger
// View and Align bars in master mode), the menu bar with its accelerators, the status bar
// with its eight panes and the docking symbol toolbox. Commands are the platform's: the
// command manager holds their actions, menus and tool bars (built from frame_tables.h); the
// frame is the context that handles them, with a handler and an enabling rule each.

#include "editor/app/c_zov_plonder_doc.h"
#include "platform/gui/command_target.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

namespace pentrix {

class CZOV_PlonderView;
class RulerBar;
class SymbolToolBox;

// The dialogs and exports of other parts of the editor; a command whose hook is empty stays
// disabled.
struct EditorHooks {
  std::function<void(CExtDataModel&)> export_device;
  std::function<void(CExtDataModel&)> write_protect_options;
  std::function<void(CExtDataModel&)> file_info;
  std::function<void(CExtDataModel&)> view_interlocking;
  std::function<void(CExtDataModel&)> switchgear_status;
  std::function<void(CExtDataModel&, const std::vector<draw::ShapeId>&)> port_properties;
  std::function<void(CExtDataModel&)> about;
  std::function<void(CExtDataModel&)> panel_view;
  // A new drawing was made (before it is shown), and a drawing is shown after a new or open.
  std::function<void(CExtDataModel&)> new_drawing;
  std::function<void(CExtDataModel&)> drawing_shown;
  // The device library's switchgear status window, or null (F6 moves the focus there too).
  std::function<QWidget*()> status_window;
};

class CMainFrame final : public QMainWindow, public zov::gui::CommandTarget {
  Q_OBJECT

public:
  enum Pane { MessagePane = 0, PaneCount = 8 };

  CMainFrame(CZOV_PlonderDoc& doc, bool master_mode, const std::string& toolbox_folder, QWidget* parent = nullptr);
  ~CMainFrame() override;

  /// The visible action of command id (null when the frame shows none).
  QAction* action(unsigned id) const;
  /// Runs command id as its menu item would (nothing when it is disabled).
  bool run_command(unsigned id);
  CZOV_PlonderView& view() const { return *m_view; }
  QToolBar* tool_bar(unsigned toggle) const;
  QDockWidget& toolbox_bar() const { return *m_toolbox_bar; }
  SymbolToolBox& toolbox() const { return *m_toolbox; }
  RulerBar& ruler(bool horizontal) const { return horizontal ? *m_ruler_h : *m_ruler_v; }
  QString pane_text(int pane) const;
  void set_pane_text(int pane, const QString& text);

  /// Every command's state now (after a command, and where a test looks).
  void update_commands();
  /// The command states once, when the events of this turn are handled: a change of the view,
  /// the model or the clipboard asks for it, however many notices it sends.
  void request_update();
  /// The title, the view and the commands after a new or opened drawing.
  void document_changed();
  bool print_to(QPrinter& printer);
  void print_preview();
  /// The drawing's context menu for the selection as it stands (its commands' states now).
  std::unique_ptr<QMenu> context_menu();

  EditorHooks hooks;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void build_actions();
  void build_menus();
  void build_tool_bars(bool master_mode);
  void build_status_bar();
  void build_toolbox(const std::string& folder, bool master_mode);
  void connect_commands();
  // The commands of the page, the file and the panes (c_main_frame_kit.cpp).
  void connect_kit_commands();
  void open_recent_file(std::size_t index);
  void show_recent_files();
  // F6 and Shift+F6: the focus to the next or previous of the drawing, the toolbox and the
  // switchgear status window.
  void move_focus(bool forward);
  void connect_master_commands();
  void on(unsigned id, std::function<void()> run, std::function<bool()> enabled = {}, std::function<bool()> checked = {});
  void toggle_tools(unsigned id);
  void show_rulers(bool shown);
  void new_document();
  void open_document();

  CZOV_PlonderDoc& m_doc;
  CZOV_PlonderView* m_view = nullptr;
  RulerBar* m_ruler_h = nullptr;
  RulerBar* m_ruler_v = nullptr;
  QDockWidget* m_toolbox_bar = nullptr;
  SymbolToolBox* m_toolbox = nullptr;
  QLabel* m_panes[PaneCount] = {};
  std::set<unsigned> m_ids; // the commands this frame shows
  std::map<unsigned, QToolBar*> m_bars;
  bool m_update_pending = false;
};

} // namespace pentrix
