/*
 * Lets the user edit one shape's properties and passes the differences on to a whole selection.
 * run_custom_properties_dialog builds the dialog from the first selected shape, the constructor
 * keeps a copy of that shape's properties in m_before, and on_ok compares the fields with this
 * copy to fill m_changes. Only those entries reach the model, so a property left alone here is not
 * sent for the other shapes, even where theirs differ from the first one's.
 */
#include "editor/dialogs/c_custom_properties_dialog.h"

#include "common/controls/eight_bit_field.h"
#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "editor/dialogs/dialog_parts.h"
#include "editor/dialogs/dialog_texts.h"
#include "editor/draw/shape.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace pentrix {
namespace {

// The kind texts must have consecutive ids in the order of draw::ShapeKind.
unsigned kind_text(draw::ShapeKind kind) { return texts::kind_base + static_cast<unsigned>(kind); }

// A field of whole numbers showing value, or its nearest bound when it lies outside.
WholeNumberSpin bounded_field(int minimum, int maximum, int value) {
  // A stored line width of 15 is shown as 10; on_ok clamps in the same way before it compares.
  return whole_number_spin(minimum, maximum, std::clamp(value, minimum, maximum));
}

// A row of form with label_text for field, shown in row (the field itself when none).
void add_row(QFormLayout& form, unsigned label_text, QWidget* field, QWidget* row = nullptr) {
  auto* label = new QLabel(zov::gui::text(label_text));
  label->setBuddy(field);
  // The '&' only marks the shortcut key on the label and does not belong in the name read to the
  // user.
  field->setAccessibleName(label->text().remove(QLatin1Char('&')));
  form.addRow(label, row ? row : field);
}

} // namespace

// m_before is declared ahead of m_caption in the class, so it is already filled when the caption
// field is initialised from it.
CCustomPropertiesDialog::CCustomPropertiesDialog(const draw::Shape& shape, QWidget* parent)
    : Dialog(dialog_id, parent), m_before(shape.props()), m_caption(new QLineEdit(zov::gui::from_cp1252(m_before.caption))),
      m_locked(new QCheckBox(zov::gui::text(texts::custom_locked))) {
  setWindowTitle(zov::gui::text(texts::custom_caption));
  setAccessibleName(windowTitle());
  const WholeNumberSpin line_width = bounded_field(min_line_width, max_line_width, m_before.line_width);
  const WholeNumberSpin font_size = bounded_field(min_font_size, max_font_size, m_before.font.point_size);
  m_line_width = line_width.edit;
  m_font_size = font_size.edit;
  auto* name = new QLabel(zov::gui::from_cp1252(shape.props().name));
  auto* kind = new QLabel(zov::gui::text(kind_text(shape.kind())));
  m_locked->setChecked(shape.props().locked);
  zov::controls::keep_8bit(*m_caption);
  m_locked->setAccessibleName(m_locked->text().remove(QLatin1Char('&')));
  add_control(IdcName, name);
  add_control(IdcKind, kind);
  add_control(IdcCaption, m_caption);
  add_control(IdcLineWidth, m_line_width);
  add_control(IdcFontSize, m_font_size);
  add_control(IdcLocked, m_locked);
  auto* form = new QFormLayout;
  add_row(*form, texts::custom_name, name);
  add_row(*form, texts::custom_kind, kind);
  add_row(*form, texts::custom_caption_label, m_caption);
  add_row(*form, texts::custom_line_width, m_line_width, line_width.row);
  add_row(*form, texts::custom_font_size, m_font_size, font_size.row);
  form->addRow(m_locked);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ok_cancel_row(*this));
}

// Both numbers are checked before m_changes is touched; if either is refused, the dialog stays
// open.
void CCustomPropertiesDialog::on_ok() {
  const std::optional<int> width = validated_number(*m_line_width, min_line_width, max_line_width);
  if (!width)
    return;
  const std::optional<int> size = validated_number(*m_font_size, min_font_size, max_font_size);
  if (!size)
    return;
  using draw::PropertyId;
  m_changes.clear();
  // Converted back to Windows-1252 first, so that the comparison is made in the encoding m_before
  // holds.
  const std::string caption = zov::gui::to_cp1252(m_caption->text());
  if (caption != m_before.caption)
    m_changes.emplace_back(PropertyId::caption, caption);
  // A value outside a field's range shows as its nearest bound; only a change of the field counts.
  if (*width != std::clamp(m_before.line_width, min_line_width, max_line_width))
    m_changes.emplace_back(PropertyId::line_width, *width);
  // A stored size of 96 shows as 72. If the field still says 72, nothing is recorded and the shape
  // keeps its 96.
  if (*size != std::clamp(m_before.font.point_size, min_font_size, max_font_size))
    m_changes.emplace_back(PropertyId::font_size, *size);
  if (m_locked->isChecked() != m_before.locked)
    m_changes.emplace_back(PropertyId::lock, std::int32_t{m_locked->isChecked() ? 1 : 0});
  end_dialog(zov::IdOk);
}

// Nothing is shown when the selection is empty or its first id is not in the model. OK without a
// difference returns false and leaves the model uncalled.
bool run_custom_properties_dialog(draw::DrawModel& model, const std::vector<draw::ShapeId>& selection, QWidget* parent) {
  const draw::Shape* first = selection.empty() ? nullptr : model.find(selection.front());
  if (!first)
    return false;
  CCustomPropertiesDialog dialog(*first, parent);
  if (dialog.do_modal() != zov::IdOk || dialog.changes().empty())
    return false;
  return model.set_properties(selection, dialog.changes());
}

} // namespace pentrix
