/*
 * Presents the digital inputs' parameters in two views, an editable list and a routing tree. The
 * list's timer reads every input into m_texts, and fill_list rebuilds the rows from there; a
 * double click opens the input dialog, and OK rereads that one input. The tree hands m_records to
 * its build slices, and its two commands write accepted changes back there, because printing uses
 * the records. The list works with indexes from 0, while the tree's items carry numbers from 1.
 */
#include "plugin/views/c_view_p_dig_io.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/c_dlg_dig_input.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/views/view_keys.h"

#include <QVBoxLayout>

namespace {

using namespace plugin_ids::text;

struct column {
  unsigned title;
  int format;
  int width;
};
// Shared by both views: the list uses title, format and width, the tree's printout only the
// titles.
constexpr column Columns[] = {
    {InputGroup, LVCFMT_LEFT, 75},
    {FunctionAssignment, LVCFMT_LEFT, 200},
    {UsageGroup, LVCFMT_RIGHT, 75},
    {DebounceTime, LVCFMT_RIGHT, 100},
};

std::string input_name(int index) {
  return zov::fill_placeholders(zov::load_string(InputLabel), {std::to_string(index + 1)});
}

// Also false when there is no module, so edit_selected then opens no dialog.
bool module_in_parameter_mode() {
  c_dll_module* module = device_module();
  return module && module->get_mode_flag() != 0;
}

} // namespace

// ---- The list ----

c_view_p_dig_io::c_view_p_dig_io()
    : c_form_view(view_key::p_dig_io, {ReadTimer, ReadDelay}), m_list(new TVisualListCtrl(this)) {
  zov::gui::set_control_id(m_list, ListControl);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list, 1); // keeps its left and top edges, grows with the view
  set_settings_list(m_list);
  on_list_edit(*m_list, list_edit_keys::double_click, [this] { edit_selected(); });
}

c_view_p_dig_io::~c_view_p_dig_io() = default;

void c_view_p_dig_io::insert_columns(TVisualListCtrl& list) {
  int index = 0;
  for (const column& c : Columns)
    list.InsertColumn(index++, zov::gui::text(c.title), c.format, c.width);
  list.SetHighlightType(TVisualListCtrl::HIGHLIGHT_ALLCOLUMNS);
  list.setAccessibleName(zov::gui::text(DigitalInputParameters));
}

void c_view_p_dig_io::on_timer(unsigned id) {
  if (id != ReadTimer)
    return;
  // Stopped before the read and set again only after a failed one, so reads do not overlap and are
  // retried after each ReadDelay until a pass succeeds.
  timers().kill(ReadTimer);
  if (read_settings(-1))
    fill_list();
  else
    timers().set(ReadTimer, ReadDelay);
}

// A negative index reads all inputs anew, any other just that one. A failed full pass leaves
// m_read false; a failed single read returns false but keeps the input's old texts and m_read as
// they were.
bool c_view_p_dig_io::read_settings(int index) {
  const c_exe_wait_cursor wait;
  const int count = dig_io::input_count();
  const bool all = index < 0;
  if (all) {
    m_read = false;
    m_texts.clear();
  } else if (std::size_t(index) >= m_texts.size()) {
    // An input that was never read has no entry to replace, so nothing is read and the state of
    // the last full pass is returned.
    return m_read;
  }
  const uint16_t selector = routing_read_selector();
  set_host_progress(0);
  // Index 4 runs the loop once, for input 4; a full pass over 20 inputs runs 0 to 19 and reports
  // 25 at input 5.
  for (int input = all ? 0 : index; input < (all ? count : index + 1); ++input) {
    if (all)
      set_host_progress(input * 100 / count);
    const std::optional<dig_io::input_texts> texts =
        dig_io::read_input_texts(input, selector, plugin_ids::fixed_text::Unreadable, true);
    // The first failure ends the pass. Texts already gathered stay in m_texts, but on_timer does
    // not show them and the next full pass clears them.
    if (!texts)
      return false;
    if (all)
      m_texts.push_back(*texts);
    else
      m_texts[std::size_t(input)] = *texts;
  }
  m_read = true;
  set_host_progress(0);
  return m_read;
}

void c_view_p_dig_io::fill_list() {
  m_list->DeleteAllItems();
  for (std::size_t index = 0; index < m_texts.size(); ++index) {
    const int row = dig_io::row_of_input(int(index));
    // Rows that row_of_input leaves free become separators. With 10 rows present and the next
    // input due at row 11, one separator goes in at row 10. This relies on the rows rising with
    // the index.
    while (m_list->GetItemCount() < row)
      m_list->InsertSeparator(m_list->GetItemCount(), TVisualListCtrl::SEPARATOR_SINGLE);
    m_list->InsertItem(row, zov::gui::to_qstring(input_name(int(index))));
    const dig_io::input_texts& texts = m_texts[index];
    m_list->SetItemText(row, 1, zov::gui::to_qstring(texts.function));
    m_list->SetItemText(row, 2, zov::gui::to_qstring(texts.usage));
    m_list->SetItemText(row, 3, zov::gui::to_qstring(texts.debounce));
  }
}

void c_view_p_dig_io::edit_selected() {
  const c_res_scope resources;
  if (!module_in_parameter_mode())
    return;
  const std::optional<int> row = selected_list_row(*m_list);
  const std::optional<int> input = row ? dig_io::input_of_row(*row, int(m_texts.size())) : std::nullopt;
  // No selection, a row without an input and a skipped input all end here.
  if (!input || dig_io::is_skipped(*input))
    return;
  c_dlg_dig_input dialog(this);
  // This dialog takes the index from 0, unlike the debounce dialog of the tree, which takes the
  // number from 1.
  dialog.m_input = static_cast<uint16_t>(*input);
  if (dialog.do_modal() != zov::IdOk)
    return;
  read_settings(*input);
  fill_list();
}

void c_view_p_dig_io::print() {
  if (const zov::gui::Document* doc = document())
    print_through_list_output(*m_list, doc->title());
}

// ---- The tree ----

c_view_p_dig_io_tree::c_view_p_dig_io_tree()
    : c_view_routing_tree(view_key::p_dig_io_tree, para_tree_kind::dig_io, {BuildTimer, SettingsTimer, RoutingTimer},
                          {SettingsCommand, RoutingCommand}, std::make_unique<c_dlg_dig_rangierung>(),
                          {894, 895, 819, 821}) {}

// Input items carry their number, 1 to 26, as data. Anything else, such as 0 or 27, gives -1.
int c_view_p_dig_io_tree::selected_input() const {
  const uint32_t data = selected_data();
  return data >= 1 && data <= 26 ? int(data) : -1;
}

// Function items all carry the same data, so the input is known only from the parent item.
int c_view_p_dig_io_tree::selected_function_input() const {
  if (selected_data() != dig_io::FunctionItemData)
    return -1;
  const uint32_t data = selected_parent_data();
  return data >= 1 && data <= 26 ? int(data) : -1;
}

bool c_view_p_dig_io_tree::routing_offered() const {
  // Inputs up to and including FixedRoutingInputs get no routing command; open_routing repeats the
  // test before it edits.
  return selected_function_input() > dig_io::FixedRoutingInputs;
}

std::vector<c_sliced_build::slice> c_view_p_dig_io_tree::build_slices() {
  return dig_io::tree_slices({sink(), m_records});
}

void c_view_p_dig_io_tree::open_settings() {
  const c_res_scope resources;
  const int number = selected_input();
  if (number < 0)
    return;
  c_dlg_dig_debounce dialog(this);
  dialog.m_input_number = static_cast<uint16_t>(number);
  if (dialog.do_modal() != zov::IdOk || !dialog.m_changed)
    return;
  const int index = number - 1;
  // If the read fails, placeholder texts stand in, so the item and its record are still updated.
  dig_io::input_texts texts = dig_io::read_input_texts(index, routing_read_selector(), dig_io::SkippedText, false)
                                  .value_or(dig_io::input_texts{"", dig_io::SkippedText, dig_io::SkippedText});
  if (std::size_t(index) < m_records.size()) {
    // The function text is carried over from the old record before that is replaced; otherwise a
    // debounce edit would lose the routing text in the printout.
    texts.function = m_records[std::size_t(index)].function;
    m_records[std::size_t(index)] = texts;
  }
  show_selected(dig_io::input_label(index, texts), dig_io::InputImage);
}

void c_view_p_dig_io_tree::open_routing() {
  const c_res_scope resources;
  const int number = selected_function_input();
  if (number <= dig_io::FixedRoutingInputs)
    return;
  const routing_edit edit = edit_routing(dig_io::function_element(number));
  // Without a completed write, item and record stay as they are.
  if (!edit.written)
    return;
  const routing_item shown = input_function_item(edit.held);
  show_selected(shown.text, shown.image);
  // Number 12 has its record at index 11. The device text is converted from code page 1252, and
  // SkippedText stands in when no routing is held.
  if (std::size_t(number - 1) < m_records.size())
    m_records[std::size_t(number - 1)].function =
        edit.held ? zov::cp1252_to_utf8(edit.held->device_text) : dig_io::SkippedText;
}

std::vector<std::string> c_view_p_dig_io_tree::print_columns() const {
  std::vector<std::string> columns;
  for (const column& c : Columns)
    columns.push_back(zov::load_string(c.title));
  return columns;
}

// Prints the records, not the tree's items, so whatever changes an item must update its record
// too.
std::vector<std::vector<std::string>> c_view_p_dig_io_tree::print_rows() const {
  return dig_io::print_rows(m_records);
}
