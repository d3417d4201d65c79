#include "plugin/views/c_view_relais_rangierung.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_relais_data.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/c_doc_relais_rangierung.h"
#include "plugin/views/view_columns.h"
#include "plugin/views/c_fitting_label.h"
#include "plugin/views/view_keys.h"

#include <QLabel>
#include <QVBoxLayout>


namespace {

constexpr unsigned RelayRoutingReadTimer = 1;

constexpr view_column RelayRoutingColumns[] = {{plugin_ids::text::RelayRouting, LVCFMT_LEFT, 250}};

// A line as wide as the view, its text cut with "…" where the view is narrower.
c_fitting_label* text_control(QWidget* parent, int control) {
  auto* label = new c_fitting_label(QString(), parent);
  label->setMinimumWidth(0);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  zov::gui::set_control_id(label, control);
  return label;
}

} // namespace

// The two lines keep their height; the list grows with the view.
c_view_relais_rangierung::c_view_relais_rangierung()
    : c_form_view(view_key::relais_rangierung, {RelayRoutingReadTimer, c_relay_routing_read::tick_interval_ms}),
      m_list(new TVisualListCtrl(this)), m_title(text_control(this, TitleControl)),
      m_summary(text_control(this, SummaryControl)) {
  zov::gui::set_control_id(m_list, ListControl);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_title);
  layout->addWidget(m_summary);
  layout->addWidget(m_list, 1);
  set_settings_list(m_list);
}

c_view_relais_rangierung::~c_view_relais_rangierung() {
  auto* doc = dynamic_cast<c_doc_relais_rangierung*>(document());
  if (doc && m_read && doc->view_of(m_read->relay()) == this)
    doc->clear_entry(m_read->relay());
}

// The document names the relay it was last asked for, which is this window's relay while the
// window opens; without a document the device module does.
void c_view_relais_rangierung::on_initial_update() {
  c_form_view::on_initial_update();
  uint16_t relay = 0xFFFF;
  if (auto* doc = dynamic_cast<c_doc_relais_rangierung*>(document()))
    relay = doc->get_relay_number();
  else if (c_dll_module* module = device_module())
    relay = module->get_relay_number();
  m_read = std::make_unique<c_relay_routing_read>(relay, static_cast<c_relay_routing_sink&>(*this));
  m_list->setAccessibleName(zov::gui::text(plugin_ids::text::RelayRouting));
}

void c_view_relais_rangierung::insert_columns(TVisualListCtrl& list) { insert_view_columns(list, RelayRoutingColumns); }

// The timer stops while the read may show a message box, and starts again while the routing
// is still unread.
void c_view_relais_rangierung::on_timer(unsigned id) {
  timers().kill(id);
  if (m_read && m_read->tick())
    timers().set(id, c_relay_routing_read::tick_interval_ms);
}

// Every slot the window lists, titled by the document and the relay, so that the printout and
// the file name the relay they document.
void c_view_relais_rangierung::print() {
  const zov::gui::Document* doc = document();
  if (!doc || !m_read)
    return;
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    rows.push_back({zov::gui::to_utf8(m_list->GetItemText(row, 0))});
  const std::string relay = zov::fill_placeholders(zov::load_string(plugin_ids::text::RelayLabel),
                                                   {std::to_string(m_read->relay() + output_relays::first_number)});
  print_through_list_output({zov::gui::to_utf8(m_summary->whole_text())}, rows, doc->title() + " " + relay);
}

void c_view_relais_rangierung::show_title(const std::string& title) {
  m_title->set_whole_text(zov::gui::to_qstring(title));
}

void c_view_relais_rangierung::show_summary(const std::string& summary) {
  m_summary->set_whole_text(zov::gui::to_qstring(summary));
}

void c_view_relais_rangierung::clear_rows() { m_list->DeleteAllItems(); }

void c_view_relais_rangierung::append_row(const std::string& text) {
  m_list->InsertItem(m_list->GetItemCount(), zov::gui::to_qstring(text));
}
