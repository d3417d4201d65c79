#pragma once
// CMainFrame: the main program's MDI frame. It carries the owner-drawn status bar with four
// panes (message text, progress, parameter-set state, connected device), the tool bar, the
// docking bar with the program tree and the animated window icon; it restores and saves its
// window placement, refuses to close while a relay is connected, and polls the plug-in's
// parameter state every 2500 ms while the device is in parameter mode.

#include "main/app/c_anim_icon.h"
#include "main/app/window_placement.h"
#include "platform/gui/mdi_frame.h"

#include <optional>
#include <string>

class halvane_app_port;
class XStatusBar;
class c_prog_tree;
class c_tab_bar;

class CMainFrame : public zov::gui::MdiFrame {
  Q_OBJECT

public:
  // Status bar panes.
  enum { MessagePane = 0, ProgressPane = 1, ParameterPane = 2, DevicePane = 3 };

  explicit CMainFrame(halvane_app_port& app);
  ~CMainFrame() override;

  // The one main frame, or null.
  static CMainFrame* instance();

  // Builds the frame in the order the program needs it; false (nothing usable) when the
  // status bar or the tool bar cannot be made. show_splash: the splash screen comes up.
  bool create(bool show_splash);
  // Shows the frame where the profile placed it (or where the framework puts it).
  void show_as_placed();

  void set_message_text(const char* text);
  void set_device_text(const char* text);
  // 0..100; 100 empties the bar; other values are ignored.
  void set_progress(int16_t value);
  void animate(bool on);
  void set_title(const std::string& title);

  bool status_ready() const { return m_status_ready; }
  bool animating() const { return m_animating; }
  bool parameter_mode_seen() const { return m_parameter_mode_seen; }
  XStatusBar* status() const { return m_status; }
  c_tab_bar* tree_bar() const { return m_tree_bar; }
  c_prog_tree* program_tree() const;
  c_anim_icon& anim_icon() { return m_anim_icon; }
  // The tool bar is shown and hidden from the view menu and from the bars' own menu.
  bool tool_bar_shown() const;
  void toggle_tool_bar();
  // The bars' right-click menu: the view menu's command, so that what hides a bar also
  // shows it again, and every entry carries its text.
  QMenu* createPopupMenu() override;
  // The placement read from the profile before creation (none: the framework's).
  const std::optional<window_placement::placement>& restored_placement() const { return m_placement; }

protected:
  void on_timer(unsigned id) override;
  // Closing is allowed only while not connected; then the placement and the bar state are
  // kept in the profile.
  bool can_close() override;
  void changeEvent(QEvent* event) override;

private:
  void pre_create();
  bool create_status_bar();
  void name_status_bar();
  void create_tree_bar();
  void poll_parameter_state();
  void save_placement();
  void set_pane_text(int pane, const char* text);

  halvane_app_port& m_app;
  bool m_status_ready = false;
  bool m_animating = false;
  bool m_parameter_mode_seen = false;
  c_anim_icon m_anim_icon;
  XStatusBar* m_status = nullptr;
  c_tab_bar* m_tree_bar = nullptr;
  std::optional<window_placement::placement> m_placement;
};
