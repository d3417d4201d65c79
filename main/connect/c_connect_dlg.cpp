/*
 * Shows the progress of the connect sequence and passes the user's Cancel on to it. Control runs
 * in a circle: on_init_dialog() starts m_steps, which calls back through its window interface to
 * add lines, switch the step timer and end the dialog, and each timer tick leads back into
 * m_steps.
 */
#include "main/connect/c_connect_dlg.h"

#include "common/list/visual_list_ctrl.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "main/connect/device_text_language.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The list gets no parent here. The layout set on the dialog makes the dialog its parent, and Qt
// then deletes it with the dialog.
c_connect_dlg::c_connect_dlg(c_rpc_loader& rpc, c_dll_loader& plugins, c_connect_steps::request request,
                             c_plugin_login login, QWidget* parent)
    : Dialog(DialogId, parent), m_list(new TVisualListCtrl(nullptr, LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER)),
      m_cancel(dialog_buttons::button(dialog_buttons::CancelText)),
      m_timers([this](unsigned id) {
        if (id == c_connect_steps::TimerId)
          m_steps.tick();
      }),
      m_steps(*this, rpc, plugins, request, std::move(login), &write_device_text_language) {
  add_control(IdcProgress, m_list);
  add_control(zov::IdCancel, m_cancel);
  setSizeGripEnabled(true); // a wider dialog shows more of each line
  connect(m_cancel, &QPushButton::clicked, this, &c_connect_dlg::reject);
  m_cancel->setAutoDefault(false); // Enter must not reach Cancel
  m_list->setMinimumSize(520, 150);
  m_list->installEventFilter(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_cancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);
}

// m_steps is declared after m_timers and so destroyed before it. Stopping the timers first keeps a
// tick from reaching a destroyed m_steps.
c_connect_dlg::~c_connect_dlg() { m_timers.kill_all(); }

void c_connect_dlg::on_init_dialog() {
  setWindowTitle(zov::gui::text(Title));
  m_list->InsertColumn(0, zov::gui::text(Column), LVCFMT_LEFT, ColumnWidth);
  m_list->set_text_coloring(TVisualListCtrl::COLORING_BACKGROUND);
  m_list->size_last_column_to_fit(1);
  // Comes last, because the sequence may add lines as soon as it starts and they need the column.
  m_steps.start();
}

// Does not close the dialog itself; that is left to end().
void c_connect_dlg::on_cancel() { m_steps.cancel(); }

// The column follows the list's width (from its first size on), so a wider dialog shows more
// of each line.
bool c_connect_dlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::Resize)
    m_list->size_last_column_to_fit(1);
  // The event is only observed and passed on, so the list still handles its own resize.
  return Dialog::eventFilter(watched, event);
}

std::string c_connect_dlg::line_text(const c_connect_steps::line& l) {
  return zov::fill_placeholders(zov::load_string(l.string_id), {l.argument});
}

void c_connect_dlg::add_line(const c_connect_steps::line& l) {
  const int row = m_list->InsertItem(m_list->GetItemCount(), QString::fromStdString(line_text(l)));
  // A negative row means that nothing was inserted, so there is no line to scroll to or colour.
  if (row < 0)
    return;
  m_list->EnsureVisible(row, false);
  if (l.red) {
    m_list->set_bg_color(row, Red);
    m_list->viewport()->update();
  }
}

void c_connect_dlg::set_step_timer(bool run) {
  if (run)
    m_timers.set(c_connect_steps::TimerId, c_connect_steps::TimerMs);
  else
    m_timers.kill(c_connect_steps::TimerId);
}

void c_connect_dlg::disable_cancel() { m_cancel->setEnabled(false); }

void c_connect_dlg::end(int result) { end_dialog(result); }
