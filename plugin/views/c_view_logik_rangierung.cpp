/*
 * Builds the form for one logic function's routing and fills it from a read that a timer starts.
 * on_initial_update takes the function from the document and creates the reader with this view as
 * its sink; on_timer then ticks the reader, and the results arrive through show_time_stage,
 * clear_rows, append_row and set_signal. Printing combines the reader's time stage texts with the
 * rows the list holds at that moment. The function is counted from 0 inside and shown one higher.
 */
#include "plugin/views/c_view_logik_rangierung.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_state_list.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/c_doc_logik_rangierung.h"
#include "plugin/views/view_columns.h"
#include "plugin/views/view_keys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace plugin_ids::text;
using zov::gui::to_qstring;

constexpr unsigned LogicRoutingReadTimer = 1;

constexpr view_column LogicRoutingColumns[] = {{LinkColumn, LVCFMT_LEFT, 100}, {Message, LVCFMT_LEFT, 250}};

// The parent owns the new widget, so callers never delete it. The id is what set_captions and
// edit() later find it by.
template <class Widget>
Widget* control(QWidget* parent, int id) {
  auto* widget = new Widget(parent);
  zov::gui::set_control_id(widget, id);
  return widget;
}

// A row of the time stage: its label, its read-only field and the unit after it (0: none).
void add_time_stage_row(QGridLayout& grid, QWidget* parent, int row, int label, int field, int unit) {
  grid.addWidget(control<QLabel>(parent, label), row, 0);
  auto* edit = control<QLineEdit>(parent, field);
  edit->setReadOnly(true);
  grid.addWidget(edit, row, 1);
  if (unit != 0)
    grid.addWidget(control<QLabel>(parent, unit), row, 2);
}

// An id that belongs to no QLabel is passed over, since qobject_cast then gives null.
void set_text(QWidget* root, int id, unsigned text) {
  if (auto* label = qobject_cast<QLabel*>(zov::gui::find_control(root, id)))
    label->setText(zov::gui::text(text));
}

} // namespace

// The heading and the time stage keep their height; the list grows with the view.
c_view_logik_rangierung::c_view_logik_rangierung()
    : c_form_view(view_key::logik_rangierung, {LogicRoutingReadTimer, c_logic_routing_read::tick_interval_ms}),
      m_list(new TVisualListCtrl(this)) {
  zov::gui::set_control_id(m_list, ListControl);
  auto* heading_group = control<QGroupBox>(this, HeadingGroup);
  (new QVBoxLayout(heading_group))->addWidget(control<QLabel>(heading_group, HeadingText));
  auto* stage = control<QGroupBox>(this, TimeStageGroup);
  auto* grid = new QGridLayout(stage);
  add_time_stage_row(*grid, stage, 0, ModeLabel, ModeEdit, 0);
  add_time_stage_row(*grid, stage, 1, T1Label, T1Edit, T1Unit);
  add_time_stage_row(*grid, stage, 2, T2Label, T2Edit, T2Unit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_group);
  layout->addWidget(stage);
  layout->addWidget(m_list, 1);
  set_settings_list(m_list);
}

// The comparison matters when another window has since taken over the same function's entry:
// clearing it regardless would drop that window's registration.
c_view_logik_rangierung::~c_view_logik_rangierung() {
  auto* doc = dynamic_cast<c_doc_logik_rangierung*>(document());
  if (doc && doc->view_of(m_function) == this)
    doc->clear_entry(m_function);
}

// The document holds the function of the request that opens this window.
void c_view_logik_rangierung::on_initial_update() {
  auto* doc = dynamic_cast<c_doc_logik_rangierung*>(document());
  // Without a document of the right kind the view falls back to function 0.
  m_function = doc ? doc->function() : 0;
  // Created before the common steps because on_timer and print use m_read without a null check.
  // The cast is needed here since the sink is a private base, which make_unique could not convert
  // to by itself.
  m_read = std::make_unique<c_logic_routing_read>(m_function, static_cast<c_logic_routing_sink&>(*this));
  c_form_view::on_initial_update();
}

// The heading uses m_function, so the function has to be taken before the captions are set;
// function 0 reads as 1. The fields are used unchecked, as the constructor creates all three.
void c_view_logik_rangierung::set_captions() {
  if (auto* heading = qobject_cast<QLabel*>(zov::gui::find_control(this, HeadingText)))
    heading->setText(to_qstring(zov::fill_placeholders(zov::load_string(LogicHeading), {std::to_string(m_function + 1)})));
  if (auto* stage = qobject_cast<QGroupBox*>(zov::gui::find_control(this, TimeStageGroup)))
    stage->setTitle(zov::gui::text(TimeStage));
  for (auto [label, text] : {std::pair{ModeLabel, Mode}, std::pair{T1Label, TimeT1}, std::pair{T2Label, TimeT2},
                             std::pair{T1Unit, Seconds}, std::pair{T2Unit, Seconds}})
    set_text(this, label, text);
  for (auto [field, name] : {std::pair{ModeEdit, Mode}, std::pair{T1Edit, TimeT1}, std::pair{T2Edit, TimeT2}})
    edit(field)->setAccessibleName(zov::gui::text(name));
  m_list->setAccessibleName(zov::gui::text(plugin_ids::text::LogicRouting));
}

void c_view_logik_rangierung::insert_columns(TVisualListCtrl& list) { insert_view_columns(list, LogicRoutingColumns); }

void c_view_logik_rangierung::on_timer(unsigned id) {
  // Stopped before the tick, so no timer is left running even if the tick throws.
  timers().kill(id); // the function is read once
  m_read->tick();
}

void c_view_logik_rangierung::print() {
  const zov::gui::Document* doc = document();
  if (!doc)
    return;
  auto heading = [](unsigned text) { return zov::load_string(text); };
  const std::vector<std::string> columns{heading(LinkColumn), heading(Message),
                                         heading(TimeStage) + "/" + heading(Mode), heading(TimeT1),
                                         heading(TimeT2)};
  // The time stage gets a first row of its own, with blanks under link and signal. The input rows
  // after it have just two cells, so a list of 3 inputs prints as 4 rows.
  std::vector<std::vector<std::string>> rows{{" ", " ", m_read->mode_text(), m_read->t1_text(), m_read->t2_text()}};
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    rows.push_back({zov::gui::to_utf8(m_list->GetItemText(row, 0)), zov::gui::to_utf8(m_list->GetItemText(row, 1))});
  print_through_list_output(columns, rows, doc->title() + " " + std::to_string(m_function + 1));
}

QLineEdit* c_view_logik_rangierung::edit(int control) const {
  return qobject_cast<QLineEdit*>(zov::gui::find_control(this, control));
}

void c_view_logik_rangierung::show_time_stage(const std::string& mode, const std::string& t1, const std::string& t2) {
  edit(ModeEdit)->setText(to_qstring(mode));
  edit(T1Edit)->setText(to_qstring(t1));
  edit(T2Edit)->setText(to_qstring(t2));
}

void c_view_logik_rangierung::clear_rows() { m_list->DeleteAllItems(); }

// Appends at the end and fills only the link column; the signal stays empty until set_signal names
// the row.
void c_view_logik_rangierung::append_row(const std::string& link) {
  m_list->InsertItem(m_list->GetItemCount(), to_qstring(link));
}

// The row counts from 0 in the order of the append_row calls since clear_rows, so it must have
// been appended first.
void c_view_logik_rangierung::set_signal(int row, const std::string& signal) {
  m_list->SetItemText(row, 1, to_qstring(signal));
}
