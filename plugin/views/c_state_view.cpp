/*
 * Shows states as rows of a list, each with a picture for its mark, above a legend of two of the
 * marks. The first showing lets the base insert the columns and start the timer, then builds a
 * c_state_list with this view as its sink. The timer's single tick sets that list going. Rows
 * enter through append_row and append_separator, and set_mark later changes a row's picture.
 */
#include "plugin/views/c_state_view.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/c_tree_images.h"
#include "plugin/views/para_list_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace {

// Must not be 0, which c_form_view takes as no timer.
constexpr unsigned StartTimer = 1;

// Icon ids of the marks, in the order of state_mark.
constexpr int UnknownIconId = 511;
constexpr int ActiveIconId = 509;
constexpr int InactiveIconId = 507;

// A picture alone says nothing to assistive tools, so the icon also gets its meaning as accessible
// name.
QLabel* legend_icon(QWidget* parent, int control, int icon_id, unsigned name) {
  auto* icon = new QLabel(parent);
  zov::gui::set_control_id(icon, control);
  icon->setPixmap(c_tree_images::load_icon(icon_id).pixmap(c_tree_images::Size, c_tree_images::Size));
  icon->setAccessibleName(zov::gui::text(name));
  return icon;
}

// Made empty; set_captions finds the label by its control id and fills it in.
QLabel* legend_text(QWidget* parent, int control) {
  auto* text = new QLabel(parent);
  zov::gui::set_control_id(text, control);
  return text;
}

} // namespace

// The list grows with the view; the inactive legend keeps to the left edge and the active one
// to the right edge, both below the list.
c_state_view::c_state_view(std::string_view key, unsigned list_name)
    : c_form_view(key, {StartTimer, c_state_list::start_delay_ms}), m_list(new TVisualListCtrl(this)),
      m_list_name(list_name) {
  zov::gui::set_control_id(m_list, ListControl);
  auto* legend = new QHBoxLayout;
  legend->addWidget(legend_icon(this, InactiveIcon, InactiveIconId, plugin_ids::text::Inactive));
  legend->addWidget(legend_text(this, InactiveText));
  legend->addStretch(1);
  legend->addWidget(legend_icon(this, ActiveIcon, ActiveIconId, plugin_ids::text::Active));
  legend->addWidget(legend_text(this, ActiveText));
  QVBoxLayout* layout = layout_below_mode_banners(true);
  layout->addWidget(m_list, 1);
  layout->addLayout(legend);
  // This makes the base call insert_columns and keep the column widths, so it has to happen before
  // the first showing.
  set_settings_list(m_list);
  on_list_double_click(*m_list, [this] { on_double_click(); });
}

c_state_view::~c_state_view() = default;

void c_state_view::set_captions() {
  for (auto [control, text] : {std::pair{InactiveText, plugin_ids::text::Inactive},
                               std::pair{ActiveText, plugin_ids::text::Active}})
    if (auto* label = qobject_cast<QLabel*>(zov::gui::find_control(this, control)))
      label->setText(zov::gui::text(text));
  m_list->setAccessibleName(zov::gui::text(m_list_name));
}

// The order of the pictures must follow state_mark, because append_row and set_mark pass the
// mark's number as the picture's index. The descriptions follow the same order.
void c_state_view::insert_columns(TVisualListCtrl& list) {
  insert_view_columns(list, columns());
  // Each row's picture tells its state; assistive tools read it as the row's description.
  list.SetSmallImageList(
      {c_tree_images::load_icon(UnknownIconId), c_tree_images::load_icon(ActiveIconId),
       c_tree_images::load_icon(InactiveIconId)},
      {zov::gui::text(plugin_ids::text::StateUnknown), zov::gui::text(plugin_ids::text::Active),
       zov::gui::text(plugin_ids::text::Inactive)});
}

void c_state_view::on_initial_update() {
  // Comes first, so the columns exist before c_state_list can add rows. It also starts the timer,
  // and a document without data leaves m_state_list null, which is why on_timer tests it.
  c_form_view::on_initial_update();
  if (c_state_data* data = document_data())
    m_state_list = std::make_unique<c_state_list>(*data, layout(*data), static_cast<c_state_list_sink&>(*this));
}

void c_state_view::on_timer(unsigned id) {
  // Killed before tick(), so the timer cannot fire again while the tick is at work.
  timers().kill(id); // the start runs once
  if (m_state_list)
    m_state_list->tick();
}

void c_state_view::print() {
  const zov::gui::Document* doc = document();
  print_through_list_output(*m_list, doc ? std::optional<std::string>(doc->title()) : std::nullopt);
}

// The list calls in from the framework: nothing may leave the handler.
void c_state_view::on_double_click() {
  const int selected = m_list->GetCurSel();
  // With nothing selected, row_without_selection names the row to open, or a negative number for
  // none.
  const int row = selected >= 0 ? selected : row_without_selection();
  // With 5 rows, 0 to 4 pass; -1 and 5 open nothing.
  if (row < 0 || row >= m_list->GetItemCount())
    return;
  zov::guard_boundary("state view double click", [&] {
    const c_res_scope resources;
    open_row(row);
  });
}

void c_state_view::clear_rows() { m_list->DeleteAllItems(); }

void c_state_view::append_separator() {
  m_list->InsertSeparator(m_list->GetItemCount(), TVisualListCtrl::SEPARATOR_SINGLE);
}

void c_state_view::append_row(const std::vector<std::string>& cells) {
  if (cells.empty())
    return;
  // Inserting at the item count appends. Three cells become the item's own text and the texts of
  // columns 1 and 2. The row starts as unknown until set_mark is called for it.
  const int row = m_list->InsertItem(m_list->GetItemCount(), zov::gui::to_qstring(cells[0]),
                                     static_cast<int>(state_mark::unknown));
  for (int column = 1; column < int(cells.size()); ++column)
    m_list->SetItemText(row, column, zov::gui::to_qstring(cells[std::size_t(column)]));
}

void c_state_view::set_mark(int row, state_mark mark) {
  LVITEM item;
  // The mask limits the change to the picture, so the row's texts stay as they are.
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = static_cast<int>(mark);
  m_list->SetItem(&item);
}
