/*
 * Builds a fixed dialog of a picture, a title with icon and version, and an OK button. The
 * constructor makes the layout and leaves the version label empty; on_init_dialog fills it through
 * its control ID, together with the window title.
 */
#include "main/app/c_info_dlg.h"

#include "common/version/version_info.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_pictures.h"
#include "platform/gui/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* picture_label(int bitmap_id) {
  auto* label = new QLabel;
  label->setPixmap(QPixmap::fromImage(halvane_pictures::load(bitmap_id)));
  return label;
}

} // namespace

c_info_dlg::c_info_dlg(QWidget* parent) : Dialog(DialogId, parent) {
  auto* banner_group = new QGroupBox;
  auto* banner_layout = new QVBoxLayout(banner_group);
  banner_layout->addWidget(picture_label(halvane::res::InfoPicture));

  auto* about_group = new QGroupBox;
  auto* about = new QGridLayout(about_group);
  auto* title = new QLabel(QString::fromStdString(halvane::app_title()));
  title->setAlignment(Qt::AlignCenter);
  auto* version_word = new QLabel(zov::gui::text(VersionWord));
  version_word->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The icon spans both rows, beside the title in the first and the version word and number in the
  // second.
  about->addWidget(picture_label(halvane::res::InfoIcon), 0, 0, 2, 1);
  about->addWidget(title, 0, 1, 1, 2);
  about->addWidget(version_word, 1, 1);
  // The label is registered under IdcVersion so that set_item_text can reach it later; no member
  // points to it.
  about->addWidget(add_control(IdcVersion, new QLabel), 1, 2);

  auto* ok = dialog_buttons::button(dialog_buttons::OkText);
  add_control(zov::IdOk, ok);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &c_info_dlg::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(banner_group);
  layout->addWidget(about_group);
  layout->addLayout(buttons);
}

void c_info_dlg::on_init_dialog() {
  setWindowTitle(zov::gui::text(Caption));
  // The null handle stands for the main program itself, whose file version is shown.
  set_item_text(IdcVersion, CVersionInfo().GetFileVersionString(HINSTANCE(nullptr)));
}
