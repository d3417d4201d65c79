#include "editor/dialogs/c_style_dialogs.h"

#include "editor/dialogs/c_brush_type_picker.h"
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
#include <QSpinBox>
#include <QVBoxLayout>

namespace pentrix {
namespace {

QSpinBox* spin_field(int minimum, int maximum) {
  auto* field = new QSpinBox;
  field->setRange(minimum, maximum);
  field->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  field->setMinimumWidth(70);
  return field;
}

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

void CFillDialog::take_type(int type) {
  brush_type = type;
  m_sample->set_sample(fore_colour, back_colour, brush_type);
}

CLineWidthDialog::CLineWidthDialog(QWidget* parent)
    : Dialog(dialog_id, parent), m_width(spin_field(min_width, max_width)) {
  setWindowTitle(zov::gui::text(texts::line_width_caption));
  add_control(IdcWidth, m_width);
  auto* group = new QGroupBox(zov::gui::text(texts::line_group));
  auto* form = new QFormLayout(group);
  auto* label = new QLabel(zov::gui::text(texts::line_width_label));
  label->setBuddy(m_width);
  form->addRow(label, m_width);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(ok_cancel_row(*this));
}

void CLineWidthDialog::on_init_dialog() { m_width->setValue(line_width); }

void CLineWidthDialog::on_ok() {
  const std::optional<int> width = validated_number(*m_width, min_width, max_width);
  if (!width)
    return;
  line_width = *width;
  end_dialog(zov::IdOk);
}

CPortDialog::CPortDialog(PortDefaults& defaults, QWidget* parent)
    : Dialog(dialog_id, parent), m_defaults(defaults), m_types(new QButtonGroup(this)),
      m_width_field(spin_field(0, spin_max)), m_height_field(spin_field(0, spin_max)),
      m_default_for_new(new QCheckBox(zov::gui::text(texts::default_for_new))) {
  setWindowTitle(zov::gui::text(texts::port_caption));
  auto* types = new QGroupBox(zov::gui::text(texts::port_type_group));
  auto* type_column = new QVBoxLayout(types);
  const unsigned type_texts[] = {texts::port_rectangle, texts::port_ellipse, texts::port_diamond};
  for (int type = 0; type < 3; ++type) {
    auto* button = new QRadioButton(zov::gui::text(type_texts[type]));
    add_control(IdcRectangle + type, button);
    m_types->addButton(button, type);
    type_column->addWidget(button);
  }
  connect(m_types, &QButtonGroup::idClicked, this, [this](int type) { m_type = type; });

  auto* size = new QGroupBox(zov::gui::text(texts::size_group));
  auto* form = new QFormLayout(size);
  auto* width_label = new QLabel(zov::gui::text(texts::width_label));
  width_label->setBuddy(m_width_field);
  auto* height_label = new QLabel(zov::gui::text(texts::height_label));
  height_label->setBuddy(m_height_field);
  form->addRow(width_label, m_width_field);
  form->addRow(height_label, m_height_field);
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

void CPortDialog::set_values(int type, int height, int width) {
  m_type = m_initial_type = type;
  m_height = m_initial_height = height;
  m_width = m_initial_width = width;
}

void CPortDialog::on_init_dialog() {
  m_width_field->setValue(m_width);
  m_height_field->setValue(m_height);
  if (QAbstractButton* button = m_types->button(m_type))
    button->setChecked(true);
}

void CPortDialog::on_ok() {
  const std::optional<int> width = validated_number(*m_width_field, min_size, spin_max);
  if (!width)
    return;
  const std::optional<int> height = validated_number(*m_height_field, min_size, spin_max);
  if (!height)
    return;
  m_width = *width;
  m_height = *height;
  if (m_default_for_new->isChecked())
    m_defaults = PortDefaults{m_height, m_width, m_type, true};
  m_changed = m_type != m_initial_type || m_height != m_initial_height || m_width != m_initial_width;
  end_dialog(zov::IdOk);
}

} // namespace pentrix
