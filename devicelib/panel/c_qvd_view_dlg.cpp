#include "devicelib/panel/c_qvd_view_dlg.h"

#include "common/registry/registry.h"
#include "platform/gui/texts.h"
#include "platform/registry/stored_geometry.h"
#include "devicelib/panel/panel_texts.h"
#include "devicelib/panel/xdv_view.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/svg_picture.h"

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

std::optional<QPoint> stored_place(int top, int left, int right, int bottom) {
  const std::optional<zov::StoredPlace> place = zov::checked_place(left, top, right, bottom);
  return place ? std::optional(QPoint(place->left, place->top)) : std::nullopt;
}

QRect CQvdViewDlg::display_area() { return QRect(dlu_x(146), dlu_y(26), dlu_x(88), dlu_y(151)); }

CQvdViewDlg::CQvdViewDlg(pentrix::CExtDataModel& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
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

  m_view = new XDVView(m_model, this);
  zov::gui::set_control_id(m_view, IdcDisplayView);
  m_view->setAccessibleName(zov::gui::text(panel_texts::display_view));
  m_view->setGeometry(display_area());
}

void CQvdViewDlg::restore_place() {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.VerifyKey(HKEY_CURRENT_USER, PlaceKey)) {
    registry.CreateKey(HKEY_CURRENT_USER, PlaceKey);
    return;
  }
  int top = 0, left = 0, right = 0, bottom = 0;
  if (!registry.Read("top", top) || !registry.Read("left", left) || !registry.Read("right", right) ||
      !registry.Read("bottom", bottom))
    return;
  // The dialog keeps the size of its panel; only its place comes from the store.
  if (const std::optional<QPoint> place = stored_place(top, left, right, bottom))
    move(*place);
}

void CQvdViewDlg::store_place() const {
  const QRect frame = frameGeometry();
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.CreateKey(HKEY_CURRENT_USER, PlaceKey))
    return;
  registry.Write("top", frame.top());
  registry.Write("left", frame.left());
  registry.Write("right", frame.left() + frame.width());
  registry.Write("bottom", frame.top() + frame.height());
}

void CQvdViewDlg::take_model() {
  if (m_holding_model)
    return;
  m_holding_model = true;
  m_saved_design_mode = m_model.design_mode();
  m_saved_modified = m_model.is_modified();
  m_model.set_design_mode(false);
}

// Showing the drawing changes nothing in it, so the modified flag goes back as it was.
void CQvdViewDlg::give_model_back() {
  if (!m_holding_model)
    return;
  m_holding_model = false;
  m_model.set_design_mode(m_saved_design_mode);
  m_model.set_modified_flag(m_saved_modified);
  m_model.notify_observer(ModeRestoredNotice);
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
