#pragma once
// The documents of the plug-in's windows that differ only by their title, by what they do
// when asked for again and by the data they own. Each is made by its document template under
// its class name (c_plugin_windows); the windows of the measured values, the statistics and
// the records open one more window on the same document, the state and parameter windows come
// to the front.

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_akt_mess_data.h"
#include "plugin/core/c_dig_io_data.h"
#include "plugin/core/c_logik_data.h"
#include "plugin/core/c_recorder_data.h"
#include "plugin/core/c_relais_data.h"
#include "plugin/core/c_stat_mess_data.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_plugin_document.h"

#include <utility>

// A document that owns the data its windows show (plugin/core). Its views register with the
// data as its observers when they open and leave before they go. Data that is polled answers
// the module's poll command; every other command is the framework document's.
template <class Data>
class c_data_document : public c_plugin_document {
public:
  Data& data() { return m_data; }

  int doc_command(unsigned code) override {
    if constexpr (requires(Data& data) { data.poll(); })
      if (code == c_doc_base::poll)
        return m_data.poll();
    return c_plugin_document::doc_command(code);
  }

protected:
  template <class... DataArguments>
  c_data_document(unsigned title, on_activate answer, const char* extra_view_class, DataArguments&&... arguments)
      : c_plugin_document(title, answer, extra_view_class), m_data(std::forward<DataArguments>(arguments)...) {}

private:
  Data m_data;
};

// Measured values and statistics.
class c_doc_akt_mess final : public c_data_document<c_akt_mess_data> {
public:
  c_doc_akt_mess()
      : c_data_document(plugin_ids::text::MeasuredValues, on_activate::extra_window, "c_view_akt_mess") {}
};

class c_doc_stat_mess final : public c_data_document<c_stat_mess_data> {
public:
  c_doc_stat_mess() : c_data_document(plugin_ids::text::Statistics, on_activate::extra_window, "c_view_stat_mess") {}
};

// States of the digital inputs, the signal relays and the logic functions.
class c_doc_dig_io final : public c_data_document<c_dig_io_data> {
public:
  c_doc_dig_io() : c_data_document(plugin_ids::text::DigitalInputs, on_activate::bring_to_front, nullptr) {}
};

class c_doc_relais final : public c_data_document<c_relais_data> {
public:
  c_doc_relais() : c_data_document(plugin_ids::text::SignalRelays, on_activate::bring_to_front, nullptr) {}
};

class c_doc_logik final : public c_data_document<c_logik_data> {
public:
  c_doc_logik() : c_data_document(plugin_ids::text::LogicStatus, on_activate::bring_to_front, nullptr) {}
};

// The event and fault records, and the data of one fault record.
class c_doc_eventrec final : public c_data_document<c_recorder_data> {
public:
  c_doc_eventrec()
      : c_data_document(plugin_ids::text::EventRecorder, on_activate::extra_window, "c_view_eventrec",
                        rpc_recorder::events) {}
};

class c_doc_faultrec final : public c_data_document<c_recorder_data> {
public:
  c_doc_faultrec()
      : c_data_document(plugin_ids::text::FaultRecorder, on_activate::extra_window, "c_view_faultrec",
                        rpc_recorder::faults) {}
};

class c_doc_steorfall_data final : public c_plugin_document {
public:
  c_doc_steorfall_data()
      : c_plugin_document(plugin_ids::text::FaultRecorder, on_activate::extra_window, "c_view_stoerfall_data") {}
};

// The LED routing list: asked for again it stays where it is.
class c_doc_para_led_rang final : public c_plugin_document {
public:
  c_doc_para_led_rang() : c_plugin_document(plugin_ids::text::LedRouting, on_activate::nothing) {}
};

// The base of the parameter documents: asked for again, their window comes to the front.
class c_doc_para_base : public c_plugin_document {
protected:
  explicit c_doc_para_base(unsigned title) : c_plugin_document(title, on_activate::bring_to_front) {}
};

class c_doc_p_dig_io final : public c_doc_para_base {
public:
  c_doc_p_dig_io() : c_doc_para_base(plugin_ids::text::DigitalInputParameters) {}
};

class c_doc_para final : public c_doc_para_base {
public:
  c_doc_para() : c_doc_para_base(plugin_ids::text::ControlTimes) {}
};

class c_doc_para_externeSchutz_tree final : public c_doc_para_base {
public:
  c_doc_para_externeSchutz_tree() : c_doc_para_base(plugin_ids::text::ExternalProtection) {}
};

class c_doc_para_interneSchutz_tree final : public c_doc_para_base {
public:
  c_doc_para_interneSchutz_tree() : c_doc_para_base(plugin_ids::text::InternalProtection) {}
};

class c_doc_para_ledrang_tree final : public c_doc_para_base {
public:
  c_doc_para_ledrang_tree() : c_doc_para_base(plugin_ids::text::LedRouting) {}
};

class c_doc_para_logik_tree final : public c_doc_para_base {
public:
  c_doc_para_logik_tree() : c_doc_para_base(plugin_ids::text::Logic) {}
};

class c_doc_para_relais_tree final : public c_doc_para_base {
public:
  c_doc_para_relais_tree() : c_doc_para_base(plugin_ids::text::SignalRelayParameters) {}
};

class c_doc_service final : public c_doc_para_base {
public:
  c_doc_service() : c_doc_para_base(plugin_ids::text::ServiceData) {}
};

// A document without content or title that answers only the close command; no template
// makes it.
class c_dummy_doc final : public c_plugin_document {
public:
  c_dummy_doc() : c_plugin_document(0, on_activate::nothing) {}
};
