/*
 * Moves the viewer's preferences between their fields and the registry and keeps the zoom factors
 * in range. The constructor sets the default fonts and then calls Load, which overwrites only what
 * it can read; Save writes the fields back under the same value names. A name changed in one of
 * the two must be changed in the other. The setters touch only memory, so a change outlives the
 * object only after Save.
 */
#include "viewer/core/c_prefs.h"

#include "common/registry/registry.h"
#include "platform/registry/registry.h"
#include "platform/registry/stored_geometry.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace viewer {
namespace {

// Texts longer than this read buffer (terminator included) are not taken.
constexpr size_t text_read_buffer = 200;

LOGFONT arial(int32_t height, uint8_t pitch_and_family) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = pitch_and_family;
  // Only the five letters are copied; the record was zeroed, so the name is terminated.
  std::memcpy(font.lfFaceName, "Arial", 5);
  return font;
}

std::string margin_name(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "PRINT_OFFSET_%d", index);
  return name;
}

void read_switch(CRegistry& registry, const char* name, int32_t& field) {
  int value = 0;
  if (registry.Read(name, value))
    field = value != 0 ? 1 : 0;
}

void read_number(CRegistry& registry, const char* name, int32_t& field) {
  int value = 0;
  if (registry.Read(name, value))
    field = value;
}

} // namespace

CPrefs::CPrefs()
    : m_display_font(arial(-11, 0x31)), m_head_font(arial(-11, 0x22)), m_foot_font(arial(-8, 0x22)) {
  Load();
}

void CPrefs::Load() {
  CRegistry registry; // reading writes nothing: a missing key leaves the defaults
  if (!registry.Open(HKEY_LOCAL_MACHINE, key))
    return;
  read_switch(registry, "MAX_X_AXIS", m_max_x_axis);
  read_switch(registry, "TOOL_TIPS", m_tool_tips);
  read_switch(registry, "SHOW_RULER", m_show_ruler);
  for (int i = 0; i < 4; ++i)
    read_number(registry, margin_name(i).c_str(), m_print_margins[static_cast<size_t>(i)]);
  read_switch(registry, "OVERWRITE_SN", m_ask_overwrite);
  read_number(registry, "SN_LOAD", m_snapshot_load);
  read_number(registry, "SN_WRITE", m_snapshot_save);
  read_number(registry, "PRINT_ANA_HEIGHT", m_print_channel_height);
  read_number(registry, "DISP_ANA_HEIGHT", m_channel_height);
  read_number(registry, "DISP_CHANNEL_WIDTH", m_channel_width);
  for (auto [name, font] : {std::pair{"DISPLAY_FONT", &m_display_font}, std::pair{"PRINT_HEAD_FONT", &m_head_font},
                            std::pair{"PRINT_FOOT_FONT", &m_foot_font}}) {
    // Read into a copy, so that a failed read or a refused height leaves the font as it was.
    LOGFONT stored{};
    if (registry.ReadBinary(name, &stored, sizeof stored) && zov::checked_font_height(stored.lfHeight))
      *font = stored;
  }
  CString extension;
  // An empty or overlong text keeps the extension held before.
  if (registry.Read("FILTER_EXTENSION", extension) && static_cast<size_t>(registry.LastValueSize()) <= text_read_buffer &&
      !extension.empty())
    m_filter_extension = extension;
  registry.Close();
}

// All seventeen values go to the store in one write, so a save cut short leaves the old ones.
void CPrefs::Save() const {
  std::vector<zov::RegValue> values;
  const auto number = [&](const std::string& name, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // The lowest byte goes first: 400, or 0x190, is stored as 90 01 00 00.
    values.push_back({name, zov::REG_DWORD, {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)}});
  };
  const auto font = [&](const char* name, const LOGFONT& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    // The record's bytes are the stored form, so a change to the layout of LOGFONT would change
    // what fonts already stored mean.
    values.push_back({name, zov::REG_BINARY, {bytes, bytes + sizeof record}});
  };
  // The setters take any number, so the switches are brought to 0 or 1 here.
  number("MAX_X_AXIS", m_max_x_axis ? 1 : 0);
  number("TOOL_TIPS", m_tool_tips ? 1 : 0);
  number("SHOW_RULER", m_show_ruler ? 1 : 0);
  for (int i = 0; i < 4; ++i)
    number(margin_name(i), m_print_margins[static_cast<size_t>(i)]);
  number("OVERWRITE_SN", m_ask_overwrite ? 1 : 0);
  number("SN_LOAD", m_snapshot_load);
  number("SN_WRITE", m_snapshot_save);
  number("PRINT_ANA_HEIGHT", m_print_channel_height);
  number("DISP_ANA_HEIGHT", m_channel_height);
  number("DISP_CHANNEL_WIDTH", m_channel_width);
  font("DISPLAY_FONT", m_display_font);
  font("PRINT_HEAD_FONT", m_head_font);
  font("PRINT_FOOT_FONT", m_foot_font);
  const char* extension = m_filter_extension.c_str(); // up to a zero byte, with it
  values.push_back({"FILTER_EXTENSION", zov::REG_SZ, {extension, extension + std::strlen(extension) + 1}});
  zov::reg_set_values(HKEY_LOCAL_MACHINE, key, values);
}

double CPrefs::GetZoom() {
  // Written as a negated test so that NaN, which fails the comparison, also becomes 1.0.
  if (!(m_zoom >= 1.0))
    m_zoom = 1.0;
  return m_zoom;
}

void CPrefs::SetZoom(double factor) { m_zoom = m_width_zoom = factor >= 1.0 ? factor : 1.0; }

// The product starts from the height zoom and SetZoom stores it in both: with a zoom of 2 and a
// width zoom of 5, a factor of 1.5 makes both 3, and a factor of 0.25 makes both 1.
void CPrefs::MultiplyZoom(double factor) { SetZoom(GetZoom() * factor); }

void CPrefs::SetWidthZoom(double factor) { m_width_zoom = factor > 0.0 && std::isfinite(factor) ? factor : 1.0; }

int CPrefs::GetPrintMargin(int index) const {
  return index >= 0 && index < 4 ? m_print_margins[static_cast<size_t>(index)] : 0;
}

void CPrefs::SetPrintMargin(int index, int millimetres) {
  if (index >= 0 && index < 4)
    m_print_margins[static_cast<size_t>(index)] = millimetres;
}

} // namespace viewer
