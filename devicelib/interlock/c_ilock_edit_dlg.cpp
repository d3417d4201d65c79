/*
 * Puts the shared conditions view above a Save and a Cancel button and ties both buttons to the
 * dialog's result. The view works directly on the caller's matrix: Save has it write the grids
 * shown before the dialog accepts, while Cancel only rejects, so what an earlier switch of
 * switchgear stored stays in the matrix. The place is read from the registry while the dialog is
 * built and is not written back here.
 */
#include "devicelib/interlock/c_ilock_edit_dlg.h"

#include "devicelib/interlock/ilock_conditions_view.h"
#include "devicelib/interlock/interlock_texts.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/texts.h"
#include "platform/gui/window_on_screen.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPoint>
#include <QPushButton>
#include <QVBoxLayout>


namespace devicelib {

namespace {

constexpr int save_id = 1;   // IDOK
constexpr int cancel_id = 2; // IDCANCEL

QPushButton* button(unsigned text, int id) {
  auto* push = new QPushButton(zov::gui::text(text));
  // The ampersand only marks the shortcut key, so assistive tools get the text without it:
  // "&Speichern" is named "Speichern".
  push->setAccessibleName(push->text().remove(QLatin1Char('&')));
  zov::gui::set_control_id(push, id);
  return push;
}

} // namespace

std::optional<QPoint> read_editor_place() {
  const std::optional<StoredCorner> corner = read_window_corner(status_dialog_place_key);
  return corner ? std::optional(QPoint(corner->left, corner->top)) : std::nullopt;
}

CilockEditDlg::CilockEditDlg(pentrix::dt_binfile_logic& matrix, IlockHost& host, const RowPairs& pairs,
                             QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(zov::gui::text(ilock_texts::editor_caption));
  setAccessibleName(windowTitle());
  setObjectName(QStringLiteral("dialog_%1").arg(int(dialog_id)));
  m_view = new IlockConditionsView(matrix, host, pairs, IlockConditionsView::editor_kind, this);

  QPushButton* save_button = button(ilock_texts::save, save_id);
  QPushButton* cancel_button = button(ilock_texts::cancel, cancel_id);
  save_button->setDefault(true);
  save_button->setIcon(QIcon(zov::draw_svg(QString::fromLatin1(save_picture), {16, 16}))); // bitmap 236
  connect(save_button, &QPushButton::clicked, this, &CilockEditDlg::save);
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_button);
  buttons->addWidget(cancel_button);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_view);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Comes last, because the size to keep on the screen is settled only once the view and the
  // buttons are in the layout.
  if (const std::optional<QPoint> place = read_editor_place()) {
    move(*place);
    adjustSize(); // the size the layout fixes, which must stand whole on the screen
    zov::gui::keep_on_screen(*this);
  }
}

void CilockEditDlg::save() {
  // The grids must be in the matrix before accept() ends the dialog, as the caller may read it on
  // Accepted.
  m_view->store_current();
  accept();
}

} // namespace devicelib
