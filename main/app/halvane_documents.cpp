/*
 * Shows the connection picture in a scrolling form and registers the program's document and view
 * classes by name. The view's constructor builds an empty picture area; on_initial_update later
 * fills in the picture and the titles. The destructor reports back to the application through its
 * port. register_classes has to run before one of these classes is created by name.
 */
#include "main/app/halvane_documents.h"

#include "main/ui/app_messages.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_app_port.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_pictures.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/texts.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The picture control of form 20: 400 × 295 dialog units at 7, 7.
constexpr QSize PictureSize(600, 480);
constexpr int FormMargin = 10;

} // namespace

c_v_anschluss::c_v_anschluss() : m_picture(new QLabel) {
  m_picture->setObjectName(QStringLiteral("overview_picture"));
  // The fixed size keeps the area at 600 by 480 even without a picture; with the margins the form
  // needs 620 by 500.
  m_picture->setFixedSize(PictureSize);
  m_picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* form = new QWidget;
  auto* form_layout = new QVBoxLayout(form);
  form_layout->setContentsMargins(FormMargin, FormMargin, FormMargin, FormMargin);
  form_layout->addWidget(m_picture, 0, Qt::AlignLeft | Qt::AlignTop);
  auto* scroll = new QScrollArea;
  // The form's layout must be in place before this call, as Qt requires. The scroll area then owns
  // the form, and the form owns the label, so m_picture is not deleted here.
  scroll->setWidget(form);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

c_v_anschluss::~c_v_anschluss() {
  if (halvane_app_port* app = halvane_app_port::installed())
    app->forget_connection_overview();
}

void c_v_anschluss::on_initial_update() {
  View::on_initial_update();
  const QImage picture = halvane_pictures::load(halvane::res::Overview);
  // A picture that fails to load leaves the area empty; the accessible name and the title are
  // still set.
  if (!picture.isNull())
    m_picture->setPixmap(QPixmap::fromImage(picture));
  m_picture->setAccessibleName(zov::gui::text(halvane::ids::OverviewTitle));
  if (document())
    document()->set_title(zov::load_string(halvane::ids::OverviewTitle));
}

namespace halvane {

void register_classes() {
  using zov::gui::ClassRegistration;
  using zov::gui::Document;
  using zov::gui::View;
  // Static objects, so a repeated call registers nothing twice.
  static const ClassRegistration<Document, CHalvaneDoc> overview_doc("CHalvaneDoc");
  static const ClassRegistration<View, c_v_anschluss> overview_view("c_v_anschluss");
  static const ClassRegistration<Document, c_unopened_doc> mess_doc("c_d_mess_1");
  static const ClassRegistration<View, c_unopened_form> mess_view("c_v_mess");
  static const ClassRegistration<Document, c_unopened_doc> para_doc("c_d_para");
  static const ClassRegistration<View, c_unopened_form> para_view("c_v_para");
  static const ClassRegistration<Document, c_unopened_doc> dig_io_doc("c_d_dig_io");
  static const ClassRegistration<View, c_unopened_form> dig_io_view("c_v_dig_io");
  static const ClassRegistration<View, c_prog_tree> program_tree("c_prog_tree");
}

} // namespace halvane
