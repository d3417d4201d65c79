/*
 * Asks for the relay model and software version of a new drawing and keeps the answer for the
 * caller. The constructor fills the model list, and each change of its current row makes
 * refresh_versions refill the version list, so the two stay in step. Enter, a double click and the
 * right button reach accept through one event filter on the dialog and its children. accept copies
 * the current rows into m_choice before the dialog closes, so choice() has its values once exec
 * returns.
 */
#include "editor/app/c_new_drawing_dlg.h"

#include "editor/view/pentrix_ids.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/texts.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pentrix {
namespace {

// The models in the order of their device types 1..4, with their icons (drawn at build time).
constexpr const char* model_icons[] = {":/pentrix_drawn/model_f3.argb", ":/pentrix_drawn/model_f5.argb",
                                       ":/pentrix_drawn/model_l.argb", ":/pentrix_drawn/model_t.argb"};

QPixmap drawn(const char* resource) {
  return QPixmap::fromImage(zov::gui::built_in_raw_image(QString::fromLatin1(resource)));
}
constexpr int item_size = 68;

} // namespace

std::string device_software_version(std::int32_t device_type) { return device_type == 4 ? "03.00.00" : "03.00.01"; }

CNewDrawingDlg::CNewDrawingDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("new_drawing_dialog"));
  setWindowTitle(zov::gui::text(text::new_caption));
  setAccessibleName(zov::gui::text(text::new_caption));
  auto* layout = new QVBoxLayout(this);
  auto* banner = new QLabel(this);
  banner->setPixmap(drawn(":/pentrix_drawn/new_banner.argb"));
  banner->setAccessibleName(zov::gui::text(text::new_banner));
  layout->addWidget(banner);

  auto* tabs = new QTabWidget(this);
  tabs->setAccessibleName(zov::gui::text(text::new_page));
  m_models = new QListWidget(tabs);
  m_models->setObjectName(QStringLiteral("models"));
  m_models->setAccessibleName(zov::gui::text(text::new_models));
  m_models->setViewMode(QListView::IconMode);
  // From item_size 68 the icons become 48 pixels square and the grid cells 80. The minimum width
  // below is 4 * 80 + 8 = 328, room for the four models in one row: wrapping and the horizontal
  // scroll bar are off, so a narrower list would hide the last ones.
  m_models->setIconSize(QSize(item_size - 20, item_size - 20));
  m_models->setGridSize(QSize(item_size + 12, item_size + 12));
  m_models->setMovement(QListView::Static);
  m_models->setWrapping(false);
  m_models->setFixedHeight(item_size + 34);
  m_models->setMinimumWidth(4 * (item_size + 12) + 8);
  m_models->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette colours = m_models->palette();
  colours.setColor(QPalette::Base, QColor(118, 159, 211));
  m_models->setPalette(colours);
  for (int type = 1; type <= 4; ++type) {
    auto* item =
        new QListWidgetItem(QIcon(drawn(model_icons[type - 1])), zov::gui::text(text::device_name_base + type), m_models);
    // The device type travels with the item, because rows count from 0 and types from 1: row 2 is
    // type 3, with icon model_icons[2].
    item->setData(Qt::UserRole, type);
  }
  tabs->addTab(m_models, zov::gui::text(text::new_page));
  tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(tabs);

  auto* label = new QLabel(zov::gui::text(text::new_version_label), this);
  layout->addWidget(label);
  m_versions = new QListWidget(this);
  m_versions->setObjectName(QStringLiteral("versions"));
  m_versions->setAccessibleName(zov::gui::text(text::new_version_label));
  m_versions->setMaximumHeight(48);
  label->setBuddy(m_versions);
  layout->addWidget(m_versions);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(zov::gui::text(text::button_ok), QDialogButtonBox::AcceptRole);
  ok->setAccessibleName(zov::gui::text(text::button_ok));
  ok->setDefault(true);
  buttons->addButton(zov::gui::text(text::button_cancel), QDialogButtonBox::RejectRole)
      ->setAccessibleName(zov::gui::text(text::button_cancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &CNewDrawingDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNewDrawingDlg::reject);
  layout->addWidget(buttons);

  connect(m_models, &QListWidget::currentRowChanged, this, [this] { refresh_versions(); });
  // Enter, a double click and the right button act as OK anywhere in the dialog.
  installEventFilter(this);
  // findChildren also returns nested widgets, such as the lists' viewports, which receive the
  // mouse events. It sees those that exist now, so a widget created after this loop would not get
  // the shortcuts.
  for (QWidget* child : findChildren<QWidget*>())
    child->installEventFilter(this);
  m_versions->addItem(QString::fromStdString(device_software_version(1)));
  m_versions->setCurrentRow(m_versions->count() - 1);
  // The row goes from none to 0, which fires currentRowChanged and so refresh_versions; the
  // connection has to be in place by then.
  m_models->setCurrentRow(0);
  m_models->setFocus();
}

void CNewDrawingDlg::refresh_versions() {
  const QListWidgetItem* item = m_models->currentItem();
  const std::int32_t type = item ? item->data(Qt::UserRole).toInt() : 1;
  m_versions->clear();
  m_versions->addItem(QString::fromStdString(device_software_version(type)));
  m_versions->setCurrentRow(0);
}

void CNewDrawingDlg::accept() {
  const QListWidgetItem* item = m_models->currentItem();
  const QListWidgetItem* version = m_versions->currentItem();
  m_choice.device_type = item ? item->data(Qt::UserRole).toInt() : 0;
  m_choice.device_version = version ? version->text().toStdString() : std::string();
  QDialog::accept();
}

bool CNewDrawingDlg::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::KeyPress: {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
      break;
    // Returning true ends the key event here. If it went on, a focused button could handle Enter
    // as well, even Cancel, or the event could climb to the dialog, whose filter would accept
    // again.
    accept();
    return true; // not passed on
  }
  case QEvent::MouseButtonDblClick: accept(); break;
  case QEvent::MouseButtonPress: {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton)
      break;
    // The right button on a model chooses it first.
    if (watched == m_models->viewport())
      if (QListWidgetItem* item = m_models->itemAt(mouse->position().toPoint()))
        m_models->setCurrentItem(item);
    // accept reads the current item, so the model under the pointer had to be made current first;
    // a right click on empty space keeps the earlier choice.
    accept();
    break;
  }
  default: break;
  }
  return QDialog::eventFilter(watched, event);
}

} // namespace pentrix
