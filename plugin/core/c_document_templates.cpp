/*
 * Builds the fixed table that pairs each window slot with its document and view class names, and
 * holds the pointer to whichever template implementation is installed. The device module fetches
 * that implementation at log-in and hands it the table, then asks for it again whenever it opens a
 * window or shuts down. The pointer starts null, so callers have to check it.
 */
#include "plugin/core/c_document_templates.h"

#include <array>
#include <utility>

namespace {

// Slots 18 to 26 and 30 to 135 are the parameter-group windows; slots 32 to 135 follow in order.
constexpr int group_slots_from = 32;

// The slots before group_slots_from, in the order their templates are made.
constexpr c_template_slot first_slots[] = {
    {0, "c_doc_stat_mess", "c_view_stat_mess"},
    {1, "c_doc_akt_mess", "c_view_akt_mess"},
    {2, "c_doc_akt_mess", "c_view_akt_mess"},
    {3, "c_doc_eventrec", "c_view_eventrec"},
    {4, "c_doc_faultrec", "c_view_faultrec"},
    {5, "c_doc_dig_io", "c_view_dig_io"},
    {6, "c_doc_relais", "c_view_relais"},
    {7, "c_doc_logik", "c_view_logik"},
    {8, "c_doc_relais_rangierung", "c_view_relais_rangierung"},
    {9, "c_doc_logik_rangierung", "c_view_logik_rangierung"},
    {10, "c_doc_steorfall_data", "c_view_stoerfall_data"},
    {11, "c_doc_service", "c_view_service"},
    {12, "c_doc_para", "c_view_para"},
    {13, "c_doc_p_dig_io", "c_view_p_dig_io"},
    {14, "c_doc_p_dig_io", "c_view_p_dig_io_tree"},
    {15, "c_doc_para_relais_tree", "c_view_para_relais_tree"},
    {27, "c_doc_para_logik_tree", "c_view_para_logik_tree"},
    {16, "c_doc_para_led_rang", "c_view_para_ledrang"},
    {17, "c_doc_para_ledrang_tree", "c_view_para_ledrang_tree"},
    {18, "c_doc_allg_para", "c_view_allg_para"},
    {19, "c_doc_allg_para", "c_view_allg_para"},
    {20, "c_doc_allg_para", "c_view_allg_para"},
    {21, "c_doc_allg_para", "c_view_allg_para"},
    {22, "c_doc_allg_para", "c_view_allg_para"},
    {25, "c_doc_allg_para", "c_view_allg_para"},
    {28, "c_doc_para_interneSchutz_tree", "c_view_para_interneSchutz_tree"},
    {29, "c_doc_para_externeSchutz_tree", "c_view_para_externeSchutz_tree"},
    {30, "c_doc_allg_para", "c_view_allg_para"},
    {31, "c_doc_allg_para", "c_view_allg_para"},
    {26, "c_doc_allg_para", "c_view_allg_para"},
    {23, "c_doc_allg_para", "c_view_allg_para"},
    {24, "c_doc_allg_para", "c_view_allg_para"},
};

// Position and slot number differ for part of the table: position 16 holds slot 27, and slot 16
// sits at position 17. Find a slot through its slot field, not by indexing.
std::array<c_template_slot, template_slot_count> make_table() {
  std::array<c_template_slot, template_slot_count> table{};
  std::size_t at = 0;
  for (const c_template_slot& entry : first_slots)
    table[at++] = entry;
  // Continues at the position where the first loop stopped. The 32 entries above plus slots 32 to
  // 135 (104) fill exactly 136 places; an extra entry above would write past the end, and a
  // missing one would leave a last entry with slot 0 and null names.
  for (int slot = group_slots_from; slot < template_slot_count; ++slot)
    table[at++] = {slot, "c_doc_allg_para", "c_view_allg_para"};
  return table;
}

const std::array<c_template_slot, template_slot_count> slots = make_table();

c_document_templates* installed = nullptr;

} // namespace

std::span<const c_template_slot> template_table() { return slots; }

c_document_templates* document_templates() { return installed; }

c_document_templates* install_document_templates(c_document_templates* templates) {
  // Handing back the previous pointer lets a caller restore it later.
  return std::exchange(installed, templates);
}
