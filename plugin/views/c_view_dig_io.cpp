/*
 * Supplies the base state window with the digital inputs' data, row layout and column headings; it
 * keeps no state of its own.
 */
#include "plugin/views/c_view_dig_io.h"

#include "common/list/list_item.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_window_documents.h"
#include "plugin/views/view_keys.h"

namespace {

using namespace plugin_ids::text;

constexpr view_column DigIoColumns[] = {
    {InputColumn, LVCFMT_LEFT, 75},
    {InputFunctionColumn, LVCFMT_LEFT, 200},
    {UsageColumn, LVCFMT_RIGHT, 75},
    {DebounceTime, LVCFMT_RIGHT, 100},
};

} // namespace

c_view_dig_io::c_view_dig_io() : c_state_view(view_key::dig_io, plugin_ids::text::DigitalInputs) {}

c_state_data* c_view_dig_io::document_data() const {
  // A missing document and one of another kind both end in null here.
  auto* doc = dynamic_cast<c_doc_dig_io*>(document());
  return doc ? &doc->data() : nullptr;
}

c_state_list_layout c_view_dig_io::layout(c_state_data& data) const {
  // The cast is unchecked, so data must be the object document_data() returned.
  return input_list_layout(static_cast<c_dig_io_data&>(data));
}

std::span<const view_column> c_view_dig_io::columns() const { return DigIoColumns; }
