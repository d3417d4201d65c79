/*
 * Lets the user edit the page and grid settings of a drawing on copies of them. A run function
 * copies the model's settings into the dialog's public members, and on_init_dialog shows them in
 * the controls. on_ok checks the numbers and writes the controls back to the members, and the run
 * function passes them to the model after IdOk. A refused number or a cancelled dialog therefore
 * leaves the drawing as it was.
 */
#include "editor/dialogs/page_dialogs.h"

#include "common/controls/eight_bit_field.h"
#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "editor/dialogs/dialog_parts.h"
#include "editor/dialogs/dialog_texts.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pentrix {
namespace {

using draw::PropertyId;

// A labelled field of whole numbers in form, named by its label for assistive tools.
CNumEdit* add_number_row(QFormLayout& form, unsigned label_text, int minimum, int maximum) {
  // The minimum is just a starting value; on_init_dialog puts the drawing's number in its place.
  const WholeNumberSpin field = whole_number_spin(minimum, maximum, minimum);
  auto* label = new QLabel(zov::gui::text(label_text));
  label->setBuddy(field.edit);
  // The & in a label marks its shortcut key, which the buddy makes lead to the field. It is no
  // part of the name to be read out.
  field.edit->setAccessibleName(label->text().remove(QLatin1Char('&')));
  form.addRow(label, field.row);
  return field.edit;
}

// The widest margin of a side (0 left, 1 top, 2 right, 3 bottom): the page's extent across it.
int margin_maximum(int side) { return side % 2 == 0 ? draw::page_width : draw::page_height; }

} // namespace

// The caller sets caption and margins after construction, so the constructor can only build the
// controls; the values follow in on_init_dialog.
CPageSettingDialog::CPageSettingDialog(QWidget* parent) : Dialog(dialog_id, parent), m_caption(new QLineEdit) {
  setWindowTitle(zov::gui::text(texts::page_setting_caption));
  setAccessibleName(windowTitle());
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  auto* caption_label = new QLabel(zov::gui::text(texts::page_caption_label));
  caption_label->setBuddy(m_caption);
  m_caption->setAccessibleName(caption_label->text().remove(QLatin1Char('&')));
  // The length counts QString's UTF-16 units, of which each Windows-1252 character takes one.
  m_caption->setMaxLength(255);
  zov::controls::keep_8bit(*m_caption);
  top->addRow(caption_label, m_caption);
  add_control(IdcCaption, m_caption);
  layout->addLayout(top);
  auto* group = new QGroupBox(zov::gui::text(texts::margins_group));
  group->setAccessibleName(group->title());
  auto* form = new QFormLayout(group);
  const unsigned labels[] = {texts::margin_left, texts::margin_top, texts::margin_right, texts::margin_bottom};
  // The side numbers 0 .. 3 tie together the labels, m_margins, the control ids, margin_maximum
  // and the value arrays of on_init_dialog and on_ok, so the order left, top, right, bottom must
  // be the same in all of them. Side 3, for example, is the bottom margin with id 1104 and the
  // page's height as its limit.
  for (int side = 0; side < 4; ++side) {
    m_margins[side] = add_number_row(*form, labels[side], 0, margin_maximum(side));
    add_control(IdcMarginLeft + side, m_margins[side]);
  }
  layout->addWidget(group);
  layout->addLayout(ok_cancel_row(*this));
}

void CPageSettingDialog::on_init_dialog() {
  // The caption goes through UTF-8 because fromStdString reads its bytes as UTF-8; on_ok takes the
  // same way back.
  m_caption->setText(QString::fromStdString(zov::cp1252_to_utf8(caption)));
  const std::int32_t values[] = {margins.left, margins.top, margins.right, margins.bottom};
  for (int side = 0; side < 4; ++side)
    m_margins[side]->SetNumber(float(values[side]));
}

void CPageSettingDialog::on_ok() {
  // The numbers are collected here first, so that a refused margin returns with caption and
  // margins untouched and end_dialog not called. The loop stops at the first wrong field, which
  // gives one message at a time.
  std::int32_t values[4];
  for (int side = 0; side < 4; ++side) {
    const std::optional<int> value = validated_number(*m_margins[side], 0, margin_maximum(side));
    if (!value)
      return;
    values[side] = *value;
  }
  caption = zov::utf8_to_cp1252(m_caption->text().toStdString());
  margins = {values[0], values[1], values[2], values[3]};
  end_dialog(zov::IdOk);
}

CGridDialog::CGridDialog(QWidget* parent)
    : Dialog(dialog_id, parent), m_snap(new QCheckBox(zov::gui::text(texts::snap_to_grid))) {
  setWindowTitle(zov::gui::text(texts::grid_caption));
  setAccessibleName(windowTitle());
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(zov::gui::text(texts::grid_spacing_group));
  group->setAccessibleName(group->title());
  auto* form = new QFormLayout(group);
  m_grid_x = add_number_row(*form, texts::grid_horizontal, min_grid, max_grid);
  m_grid_y = add_number_row(*form, texts::grid_vertical, min_grid, max_grid);
  m_snap->setAccessibleName(m_snap->text().remove(QLatin1Char('&')));
  add_control(IdcGridX, m_grid_x);
  add_control(IdcGridY, m_grid_y);
  add_control(IdcSnap, m_snap);
  layout->addWidget(group);
  layout->addWidget(m_snap);
  layout->addLayout(ok_cancel_row(*this));
}

void CGridDialog::on_init_dialog() {
  m_grid_x->SetNumber(float(grid_x));
  m_grid_y->SetNumber(float(grid_y));
  m_snap->setChecked(snap);
}

// Both numbers are checked before a member is written: with 10 and 0 typed, the 10 is not kept
// either.
void CGridDialog::on_ok() {
  const std::optional<int> x = validated_number(*m_grid_x, min_grid, max_grid);
  if (!x)
    return;
  const std::optional<int> y = validated_number(*m_grid_y, min_grid, max_grid);
  if (!y)
    return;
  grid_x = *x;
  grid_y = *y;
  snap = m_snap->isChecked();
  end_dialog(zov::IdOk);
}

bool run_page_setting_dialog(draw::DrawModel& model, QWidget* parent) {
  const draw::ModelSettings& now = model.settings();
  CPageSettingDialog dialog(parent);
  dialog.caption = now.caption;
  dialog.margins = now.margins;
  if (dialog.do_modal() != zov::IdOk)
    return false;
  const draw::Margins& m = dialog.margins;
  // There is no comparison with the old values here; the answer is the model's own. The five
  // properties go in with one call, because separate calls would not make one undo step.
  return model.set_model_properties({{PropertyId::model_caption, dialog.caption},
                                     {PropertyId::margin_left, m.left},
                                     {PropertyId::margin_top, m.top},
                                     {PropertyId::margin_right, m.right},
                                     {PropertyId::margin_bottom, m.bottom}});
}

bool run_grid_dialog(draw::DrawModel& model, QWidget* parent) {
  const draw::ModelSettings& now = model.settings();
  CGridDialog dialog(parent);
  dialog.grid_x = now.grid_x;
  dialog.grid_y = now.grid_y;
  dialog.snap = now.snap_to_grid;
  if (dialog.do_modal() != zov::IdOk)
    return false;
  // now is a reference, so the comparison has to come before the setters, which may change what it
  // refers to. An OK without a change ends here and leaves the modified flag alone.
  if (dialog.grid_x == now.grid_x && dialog.grid_y == now.grid_y && dialog.snap == now.snap_to_grid)
    return false;
  // The grid has its own setters instead of properties, and the modified flag is set explicitly
  // after them.
  model.set_grid(dialog.grid_x, dialog.grid_y);
  model.set_snap_to_grid(dialog.snap);
  model.set_modified_flag(true);
  return true;
}

} // namespace pentrix
