/*
 * Shows the progress of a printout and records whether the user cancelled it. The constructor
 * clears the abort flag, builds the window and shows it without blocking; on_cancel sets the flag,
 * which the printing code polls through user_abort.
 */
#include "plugin/dialogs/c_dlg_print_progress.h"
#include "platform/gui/texts.h"
#include "plugin/dialogs/dialog_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Kept outside the object, so that user_abort still gives the answer after the dialog has closed
// or been destroyed.
bool g_user_abort = false;


} // namespace

c_dlg_print_progress::c_dlg_print_progress()
    : Dialog(DialogId, nullptr), m_progress(new QProgressBar), m_text(new QLabel) {
  // Without this, a cancelled printout would make the next one look cancelled from the start.
  g_user_abort = false;
  setWindowTitle(zov::gui::text(plugin_ids::text::ProgressCaption));
  add_control(IdcProgress, m_progress);
  m_progress->setTextVisible(true); // the percentage
  m_progress->setStyleSheet(QStringLiteral(
      "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0,0,255), stop:1 rgb(0,0,12)); }"));
  m_progress->setAccessibleName(zov::gui::text(plugin_ids::text::ProgressName));
  add_control(IdcText, m_text);
  m_text->setAlignment(Qt::AlignCenter);
  auto* cancel = new QPushButton(zov::gui::text(plugin_ids::text::ProgressCancel));
  add_control(zov::IdCancel, cancel);
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] { on_cancel(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_progress);
  layout->addWidget(m_text);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  // Comes last, so that the window appears with its layout complete.
  show_modeless();
}

void c_dlg_print_progress::set_text(const char* text) {
  if (text)
    m_text->setText(zov::gui::to_qstring(text));
}

bool c_dlg_print_progress::user_abort() { return g_user_abort; }

void c_dlg_print_progress::on_cancel() {
  g_user_abort = true;
  end_dialog(zov::IdCancel);
}
