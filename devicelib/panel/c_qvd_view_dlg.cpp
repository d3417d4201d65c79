#include "devicelib/panel/c_qvd_view_dlg.h"

#include "platform/gui/texts.h"
#include "devicelib/core/window_position.h"
#include "devicelib/panel/panel_texts.h"
#include "devicelib/panel/xdv_view.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/window_on_screen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>

namespace devicelib {
namespace {

// Dialog units to pixels for the template's font (base units 6 x 13), rounded as the system
// rounds them.
constexpr int dlu_x(int units) { return (units * 6 + 2) / 4; }
constexpr int dlu_y(int units) { return (units * 13 + 4) / 8; }

const QSize dialog_size(dlu_x(427), dlu_y(297));
const char* const panel_picture = ":/pentrix_kuv2_artwork/qvd_panel.svg";

} // namespace

QRect CQvdViewDlg::display_area() { return QRect(dlu_x(146), dlu_y(26), dlu_x(88), dlu_y(151)); }

CQvdViewDlg::CQvdViewDlg(PanelDrawing& drawing, QWidget* parent)
    : QDialog(parent), m_drawing(drawing) {
  build();
  restore_place();
}

CQvdViewDlg::~CQvdViewDlg() { give_model_back(); }

void CQvdViewDlg::build() {
  zov::gui::set_control_id(this, IddQvdView);
  setWindowTitle(zov::gui::text(panel_texts::caption));
  setAccessibleName(windowTitle());
  setFixedSize(dialog_size);

  auto* picture = new QLabel(this);
  zov::gui::set_control_id(picture, IdcPanelPicture);
  picture->setAccessibleName(zov::gui::text(panel_texts::panel_picture));
  picture->setPixmap(zov::draw_svg(panel_picture, dialog_size));
  picture->setGeometry(QRect(QPoint(0, 0), dialog_size));

  m_view = new XDVView(m_drawing, this);
  zov::gui::set_control_id(m_view, IdcDisplayView);
  m_view->setAccessibleName(zov::gui::text(panel_texts::display_view));
  m_view->setGeometry(display_area());
}

void CQvdViewDlg::restore_place() {
  // The dialog keeps the size of its panel; only its place comes from the store (the frame as
  // it stood), kept whole on the screen.
  const std::optional<zov::StoredPlace> place = read_window_place(PlaceKey);
  if (!place)
    return;
  move(place->left, place->top);
  zov::gui::keep_on_screen(*this);
}

void CQvdViewDlg::store_place() const {
  const QRect frame = frameGeometry();
  store_window_place(PlaceKey, {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()});
}

void CQvdViewDlg::take_model() {
  if (m_holding_model)
    return;
  m_holding_model = true;
  m_saved_design_mode = m_drawing.design_mode();
  m_saved_modified = m_drawing.is_modified();
  m_drawing.set_design_mode(false);
}

// Showing the drawing changes nothing in it, so the modified flag goes back as it was.
void CQvdViewDlg::give_model_back() {
  if (!m_holding_model)
    return;
  m_holding_model = false;
  m_drawing.set_design_mode(m_saved_design_mode);
  m_drawing.set_modified_flag(m_saved_modified);
  m_drawing.notify_observer(ModeRestoredNotice);
}

void CQvdViewDlg::showEvent(QShowEvent* event) {
  take_model();
  QDialog::showEvent(event);
}

void CQvdViewDlg::done(int result) {
  QDialog::done(result);
  give_model_back();
}

void CQvdViewDlg::closeEvent(QCloseEvent* event) {
  store_place();
  QDialog::closeEvent(event);
}

void CQvdViewDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

} // namespace devicelib
