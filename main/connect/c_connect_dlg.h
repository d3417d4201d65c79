#pragma once
// c_connect_dlg: the connect dialog (template 66). Its progress list shows the lines of the
// connect sequence (c_connect_steps), a failed step's line on a red background; its step
// timer (id 34, 500 ms) drives the sequence. It ends with OK only when the plug-in is logged
// in; Enter does nothing, Cancel (and Escape) stop the sequence. The list's one column spans
// the list at any size; a line too long for it is cut and shows whole as a tool tip.

#include "main/connect/c_connect_steps.h"
#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"

class QPushButton;
class TVisualListCtrl;
class c_rpc_loader;

class c_connect_dlg : public zov::gui::Dialog, private c_connect_steps::window {
public:
  static constexpr int DialogId = 66;
  static constexpr int IdcProgress = 84;
  static constexpr unsigned Red = 0x0000FF; // COLORREF
  static constexpr unsigned Title = 61279;  // "Login"
  static constexpr unsigned Column = 61264; // "Fortschritt"
  static constexpr int ColumnWidth = 75;

  c_connect_dlg(c_rpc_loader& rpc, c_dll_loader& plugins, c_connect_steps::request request, c_plugin_login login,
                QWidget* parent = nullptr);
  ~c_connect_dlg() override;

  const c_connect_steps& steps() const { return m_steps; }
  zov::gui::WindowTimers& timers() { return m_timers; }
  TVisualListCtrl* progress_list() const { return m_list; }
  // The text a line shows: its string with the argument in place of "%s".
  static std::string line_text(const c_connect_steps::line& l);

protected:
  void on_init_dialog() override;
  void on_ok() override {} // the dialog ends with OK only when the sequence finished
  void on_cancel() override;
  // The progress column fills the list whenever the list is resized.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // c_connect_steps::window
  void add_line(const c_connect_steps::line& l) override;
  void set_step_timer(bool run) override;
  void disable_cancel() override;
  void end(int result) override;

  TVisualListCtrl* m_list;
  QPushButton* m_cancel;
  zov::gui::WindowTimers m_timers;
  c_connect_steps m_steps;
};
