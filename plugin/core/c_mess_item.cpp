/*
 * Fetches one measurement's value, text and name through the host's device client and keeps them
 * for later calls. Value and text are cached separately for each display mode, the name once for
 * both. The client is looked up for each device read and not stored, and a failed read drops the
 * caches of both modes and the name together.
 */
#include "plugin/core/c_mess_item.h"

#include "interfaces/c_exe_interface.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/device_text.h"

#include <algorithm>

namespace {


} // namespace

void c_mess_item::set_id(uint32_t id) {
  m_id = id;
  clear();
}

// Resetting the flags is enough: the old readings and texts stay in memory but are not used until
// a new read sets their flag.
void c_mess_item::clear() {
  m_relative.value_read = false;
  m_relative.text_cached = false;
  m_absolute.value_read = false;
  m_absolute.text_cached = false;
  m_name_cached = false;
}

// An item without an identifier stays empty and never asks the device.
bool c_mess_item::has_id() {
  if (m_id == 0)
    clear();
  return m_id != 0;
}

c_mess_item::mode_cache* c_mess_item::cache_of(int mode) {
  switch (mode) {
  case rpc_display_mode::relative:
    return &m_relative;
  case rpc_display_mode::absolute:
    return &m_absolute;
  default:
    return nullptr;
  }
}

int c_mess_item::read(int mode) {
  if (!has_id())
    return 0;
  mode_cache* cache = cache_of(mode);
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  dt_kuv_measured_value reading{};
  // A scale of 0 counts as a failed read, which keeps the division in get_value away from zero. An
  // unknown mode has no cache and fails before the device is asked.
  if (!cache || !client || client->get_measured_value(static_cast<int32_t>(m_id), mode, &reading) != rpc_result::done ||
      reading.scale == 0) {
    clear();
    return 0;
  }
  cache->reading = reading;
  cache->value_read = true;
  return 1;
}

double c_mess_item::get_value(int mode) {
  mode_cache* cache = cache_of(mode);
  if (!cache || (!cache->value_read && !read(mode)))
    return 0.0;
  // The conversion comes before the division, so the fraction is kept: raw 1234 with scale 10
  // gives 123.4.
  return static_cast<double>(cache->reading.value) / cache->reading.scale;
}

int c_mess_item::get_value_text(int mode, std::string& text) {
  if (!has_id())
    return 0;
  mode_cache* cache = cache_of(mode);
  if (cache && cache->text_cached) {
    text = cache->text;
    return 1;
  }
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  std::string read_text;
  if (!cache || !client || !read_device_text(
                               [&](char* buffer, uint16_t length) {
                                 return client->get_measured_value_text(static_cast<int32_t>(m_id), mode, buffer,
                                                                        length);
                               },
                               read_text)) {
    clear();
    return 0;
  }
  // The cut comes before shown_text, so the limit applies to the text as the device gave it.
  read_text.resize(std::min(read_text.size(), value_text_length));
  cache->text = shown_text(read_text);
  cache->text_cached = true;
  text = cache->text;
  return 1;
}

int c_mess_item::get_name_text(std::string& text) {
  // The flag can be tested before the identifier, because set_id resets it with every new one.
  if (m_name_cached) {
    text = m_name;
    return 1;
  }
  dt_rpc_kuv* client = has_id() ? c_exe_interface_holder::device_client() : nullptr;
  std::string name;
  if (!client || !read_device_text(
                     [&](char* buffer, uint16_t length) {
                       return client->get_measured_name_text(static_cast<int32_t>(m_id), buffer, length);
                     },
                     name)) {
    clear();
    return 0;
  }
  m_name = shown_text(name);
  m_name_cached = true;
  text = m_name;
  return 1;
}
