/*
 * Three modal dialogs that hold their values in members, which the caller sets before the run and
 * reads afterwards. on_init_dialog copies the members into the controls, so values set later do
 * not show by themselves. The line-width and port dialogs check their numbers in on_ok and stay
 * open when one is refused. The fill dialog instead updates brush_type at each choice, so its
 * caller must look at the dialog's result before using the value.
 */
#include "editor/dialogs/c_style_dialogs.h"

#include "editor/dialogs/c_brush_type_picker.h"
#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "editor/dialogs/dialog_parts.h"
#include "editor/dialogs/dialog_texts.h"
#include "platform/gui/texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pentrix {
namespace {

} // namespace

CFillDialog::CFillDialog(QWidget* parent)
    : Dialog(dialog_id, parent),
      m_picker(new CBrushTypeWnd(QRect(0, 0, 180, 60), nullptr, IdcPickerArea, 0, false)),
      m_sample(new CFillSampleButton) {
  setWindowTitle(zov::gui::text(texts::fill_caption));
  m_picker->control().set_border_style(0);
  m_picker->setMinimumSize(180, 60);
  add_control(IdcPickerArea, m_picker);
  add_control(IdcSample, m_sample);
  // A chosen type 1 is taken as 2 and other types as they are. A cancelled choice passes its type
  // on unmapped, so there 1 stays 1.
  connect(m_picker, &CBrushTypeWnd::type_chosen, this, [this](int type) { take_type(type == 1 ? 2 : type); });
  connect(m_picker, &CBrushTypeWnd::choice_cancelled, this, [this](int type) { take_type(type); });
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(m_picker, 1);
  row->addWidget(m_sample);
  layout->addLayout(row);
  layout->addLayout(ok_cancel_row(*this));
}

void CFillDialog::on_init_dialog() {
  m_picker->set_colours(fore_colour, back_colour);
  m_picker->select_type(brush_type);
  m_sample->set_sample(fore_colour, back_colour, brush_type);
}

// Both picker signals end here, which keeps brush_type and the sample in step.
void CFillDialog::take_type(int type) {
  brush_type = type;
  m_sample->set_sample(fore_colour, back_colour, brush_type);
}

CLineWidthDialog::CLineWidthDialog(QWidget* parent)
    : Dialog(dialog_id, parent) {
  // The starting number is only a filler; on_init_dialog puts line_width in its place.
  const WholeNumberSpin width = whole_number_spin(min_width, max_width, min_width);
  m_width = width.edit;
  setWindowTitle(zov::gui::text(texts::line_width_caption));
  add_control(IdcWidth, m_width);
  auto* group = new QGroupBox(zov::gui::text(texts::line_group));
  auto* form = new QFormLayout(group);
  auto* label = new QLabel(zov::gui::text(texts::line_width_label));
  label->setBuddy(m_width);
  m_width->setAccessibleName(label->text().remove(QLatin1Char('&')));
  form->addRow(label, width.row);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(ok_cancel_row(*this));
}

void CLineWidthDialog::on_init_dialog() { m_width->SetNumber(float(line_width)); }

// line_width keeps the caller's value unless the entry is accepted.
void CLineWidthDialog::on_ok() {
  const std::optional<int> width = validated_number(*m_width, min_width, max_width);
  if (!width)
    return;
  line_width = *width;
  end_dialog(zov::IdOk);
}

// The dialog keeps a reference to defaults, which must therefore outlive it.
CPortDialog::CPortDialog(PortDefaults& defaults, QWidget* parent)
    : Dialog(dialog_id, parent), m_defaults(defaults), m_types(new QButtonGroup(this)),
      m_default_for_new(new QCheckBox(zov::gui::text(texts::default_for_new))) {
  setWindowTitle(zov::gui::text(texts::port_caption));
  auto* types = new QGroupBox(zov::gui::text(texts::port_type_group));
  auto* type_column = new QVBoxLayout(types);
  // The order matters: the index is also the port type, the button's id in the group and the
  // offset from IdcRectangle. Type 2 gets control id 1002, just below IdcWidth.
  const unsigned type_texts[] = {texts::port_rectangle, texts::port_ellipse, texts::port_diamond};
  for (int type = 0; type < 3; ++type) {
    auto* button = new QRadioButton(zov::gui::text(type_texts[type]));
    add_control(IdcRectangle + type, button);
    m_types->addButton(button, type);
    type_column->addWidget(button);
  }
  // idClicked comes from clicks only, so the setChecked call in on_init_dialog does not pass
  // through here.
  connect(m_types, &QButtonGroup::idClicked, this, [this](int type) { m_type = type; });

  // The fields accept numbers from 0, while on_ok asks for at least min_size, which is 4.
  const WholeNumberSpin width = whole_number_spin(0, spin_max, 0);
  const WholeNumberSpin height = whole_number_spin(0, spin_max, 0);
  m_width_field = width.edit;
  m_height_field = height.edit;
  auto* size = new QGroupBox(zov::gui::text(texts::size_group));
  auto* form = new QFormLayout(size);
  auto* width_label = new QLabel(zov::gui::text(texts::width_label));
  width_label->setBuddy(m_width_field);
  auto* height_label = new QLabel(zov::gui::text(texts::height_label));
  height_label->setBuddy(m_height_field);
  m_width_field->setAccessibleName(width_label->text().remove(QLatin1Char('&')));
  m_height_field->setAccessibleName(height_label->text().remove(QLatin1Char('&')));
  form->addRow(width_label, width.row);
  form->addRow(height_label, height.row);
  add_control(IdcWidth, m_width_field);
  add_control(IdcHeight, m_height_field);
  add_control(IdcDefaultForNew, m_default_for_new);

  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(types);
  groups->addWidget(size);
  layout->addLayout(groups);
  layout->addWidget(m_default_for_new);
  layout->addLayout(ok_cancel_row(*this));
}

// Height comes before width: set_values(0, 20, 30) means 20 high and 30 wide. The second copy of
// each value is what on_ok compares against.
void CPortDialog::set_values(int type, int height, int width) {
  m_type = m_initial_type = type;
  m_height = m_initial_height = height;
  m_width = m_initial_width = width;
}

void CPortDialog::on_init_dialog() {
  m_width_field->SetNumber(float(m_width));
  m_height_field->SetNumber(float(m_height));
  // A type without a button, such as the initial -1, leaves all three unchecked, and m_type keeps
  // that value until one is clicked.
  if (QAbstractButton* button = m_types->button(m_type))
    button->setChecked(true);
}

// Width and height are stored only after both have passed, so a refused height does not leave a
// new width behind.
void CPortDialog::on_ok() {
  const std::optional<int> width = validated_number(*m_width_field, min_size, spin_max);
  if (!width)
    return;
  const std::optional<int> height = validated_number(*m_height_field, min_size, spin_max);
  if (!height)
    return;
  m_width = *width;
  m_height = *height;
  // The defaults are replaced whenever the box is checked, even if no value was changed. The
  // braces take height, width, type in that order.
  if (m_default_for_new->isChecked())
    m_defaults = PortDefaults{m_height, m_width, m_type, true};
  // Compared with the initial values rather than tracked per edit: a width taken from 20 to 30 and
  // back to 20 counts as unchanged.
  m_changed = m_type != m_initial_type || m_height != m_initial_height || m_width != m_initial_width;
  end_dialog(zov::IdOk);
}

} // namespace pentrix
