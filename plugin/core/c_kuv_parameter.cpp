/*
 * Moves an image of the system set and the protection sets between a parameter file and the
 * device. Keys and values run in parallel: the key at an index names the parameter and element of
 * the value at the same index. save and load exchange the image with a file, while
 * read_from_device and write_to_device exchange it with the device inside a session that
 * begin_transfer opens and finish_transfer closes. The device client comes from the host in the
 * constructor, and without it both device operations return 0.
 */
#include "plugin/core/c_kuv_parameter.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_connect_table.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/plugin_ids.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr char NoHostServices[] = "Kommunikation Fehler CKUVParameter::CKUVParameter 1";
constexpr char NoDeviceClient[] = "Kommunikation Fehler CKUVParameter::CKUVParameter 2";
constexpr int BeginRequests = 4;
constexpr int RequestsBeforeMessage = 3;
constexpr unsigned BeginPauseMs = 1000;
constexpr uint16_t SystemSet = 0;

// The values an empty image carries: parameters 449 to 455, element 1 each.
struct default_value {
  int position;
  int32_t value;
};
// Each position is an index into the system values and must match the connect table's order:
// position 897 belongs to parameter 452 and starts at 900.
constexpr default_value system_defaults[] = {{894, 0}, {895, 1},      {896, 4},    {897, 900},
                                             {898, 1}, {899, 240000}, {900, 24000}};

// Returns a reference to the one stored function, so set_pause can replace it for all objects.
CKUVParameter::pause& installed_pause() {
  static CKUVParameter::pause wait = [](unsigned ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
  return wait;
}

} // namespace

CKUVParameter::pause CKUVParameter::set_pause(pause wait) { return std::exchange(installed_pause(), std::move(wait)); }

CKUVParameter::CKUVParameter()
    : m_keys(std::make_unique<kuv_file::keys>()), m_values(std::make_unique<kuv_file::values>()) {
  for (const default_value& d : system_defaults)
    m_values->system[d.position] = d.value;
  // Done before the host is asked for, so the keys are filled even when the constructor returns
  // early.
  copy_keys();
  c_exe_interface_v02* host = c_exe_interface_holder::get_interface_v02();
  if (!host) {
    zov::message_box(NoHostServices, "", zov::mb::Ok);
    return;
  }
  m_client = host->get_rpc_kuv();
  if (!m_client) {
    zov::message_box(NoDeviceClient, "", zov::mb::Ok);
    return;
  }
  // Reached only with a client; a system count of 0 makes reading and writing refuse.
  m_system_count = kuv_file::system_count;
  m_protection_count = kuv_file::protection_count;
}

CKUVParameter::~CKUVParameter() = default;

// 1 when the version test reports software 3.0.0 or later, else 0; on 0, save and load give up
// before touching the file.
int CKUVParameter::range_count() { return c_version_test().is_at_least(3, 0, 0) == 1 ? 1 : 0; }

// Table entry i becomes key i, which fixes the order of the values in the image as well.
void fill_connect_table_keys(kuv_file::keys& keys) {
  const c_connect_table table;
  for (int i = 0; i < kuv_file::system_count; ++i) {
    const dt_connect_entry* entry = table.get_system_entry(i);
    keys.system[i] = {entry->parameter, entry->element};
  }
  for (int i = 0; i < kuv_file::protection_count; ++i) {
    const dt_connect_entry* entry = table.get_protection_entry(i);
    keys.protection[i] = {entry->parameter, entry->element};
  }
}

void CKUVParameter::copy_keys() { fill_connect_table_keys(*m_keys); }

// A field the device cannot tell stays 0.
kuv_file::ident CKUVParameter::query_ident() const {
  kuv_file::ident id;
  if (!m_client)
    return id;
  int32_t hardware = 0;
  uint16_t words[4] = {};
  // The three queries are independent: one that fails leaves its own fields at 0 and the next is
  // still made.
  if (m_client->get_hardware_type(&hardware, &words[0], &words[1], &words[2], &words[3]) == rpc_result::done)
    id.hardware_type = static_cast<uint32_t>(hardware);
  uint32_t type = 0;
  int32_t language = 0;
  uint16_t v[8] = {};
  if (m_client->get_device_info(&type, &language, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) ==
      rpc_result::done) {
    id.device_type = type;
    // v[0] is skipped; the identification takes only the three words after it.
    id.major = v[1];
    id.minor = v[2];
    id.bugfix = v[3];
  }
  uint16_t first = 0, second = 0;
  if (m_client->get_parameter_version(&first, &second) == rpc_result::done) {
    id.parameter_version_first = first;
    id.parameter_version_second = second;
  }
  return id;
}

int CKUVParameter::save(const std::string& path) {
  if (range_count() == 0) {
    errno = 0; // no reason of the system's
    return 0;
  }
  std::time_t now = std::time(nullptr);
  return kuv_file::write(path, *m_keys, *m_values, query_ident(), kuv_file::title_date(now)) ? 1 : 0;
}

int CKUVParameter::load(const std::string& path) {
  // Set before the version check, so a load refused there reports bad_layout and not the result of
  // an earlier load.
  m_load_result = kuv_file::read_result::bad_layout;
  if (range_count() == 0)
    return 0;
  kuv_file::ident id;
  m_load_result = kuv_file::read(path, *m_keys, *m_values, id);
  if (m_load_result != kuv_file::read_result::done)
    return 0;
  // Changed only by a successful load; after a failed one get_result still gives the previous
  // type.
  m_file_device_type = id.device_type;
  return 1;
}

// Writes the type through the pointer when there is one and returns the same pointer, so null
// gives null.
uint32_t* CKUVParameter::get_result(uint32_t* type) const {
  if (type)
    *type = m_file_device_type;
  return type;
}

// At most four requests; the user hears of the wait before the last one.
bool CKUVParameter::begin_transfer() {
  const c_exe_wait_cursor wait;
  for (int request = 1; request <= BeginRequests; ++request) {
    int32_t granted = 0;
    // A failed call ends the attempt at once; only a session that was not granted is asked for
    // again.
    if (m_client->begin_transfer(plugin_ids::SessionUser, &granted) != rpc_result::done)
      return false;
    if (granted == 1)
      return true;
    if (request == BeginRequests)
      break;
    // Requests 1, 2 and 3 are each followed by a pause of 1000 ms, so request 4 goes out after at
    // least three seconds. The message comes after the third pause, and the last request has no
    // pause after it.
    installed_pause()(BeginPauseMs);
    if (request == RequestsBeforeMessage)
      zov::message_box(zov::load_string(plugin_ids::text::TransferNotGranted), "", zov::mb::Ok);
  }
  return false;
}

// With keep the changes are saved, otherwise discarded. Success needs both a completed call and
// the device's own ok of 1.
bool CKUVParameter::finish_transfer(bool keep) {
  int32_t ok = 0;
  return m_client->finish_transfer(keep ? rpc_save : 0, plugin_ids::SessionUser, &ok) == rpc_result::done && ok == 1;
}

bool CKUVParameter::upload(uint16_t set, uint16_t count, const kuv_file::key* keys, int32_t* values) {
  static_assert(sizeof(kuv_file::key) == sizeof(dt_kuv_upload_item));
  std::vector<dt_kuv_upload_item> items(count);
  for (uint16_t i = 0; i < count; ++i)
    items[i] = {keys[i].parameter, keys[i].element};
  // Starts at -1, so a call that leaves the status unset does not count as success.
  int32_t status = -1;
  return m_client->upload_values_checked(plugin_ids::SessionUser, set, count, items.data(), values, &status) ==
             rpc_result::done &&
         status == 0;
}

// Unlike in upload, each item carries its value along with its key. The caller's keys and values
// must both hold at least count entries.
bool CKUVParameter::download(uint16_t set, uint16_t count, const kuv_file::key* keys, const int32_t* values) {
  std::vector<dt_kuv_download_item> items(count);
  for (uint16_t i = 0; i < count; ++i)
    items[i] = {keys[i].parameter, keys[i].element, values[i]};
  int32_t status = -1;
  return m_client->download_values_checked(plugin_ids::SessionUser, set, count, items.data(), &status) ==
             rpc_result::done &&
         status == 0;
}

// The values arrive in a copy and replace the image only when every set was read.
int CKUVParameter::read_from_device() {
  if (!m_client || m_system_count == 0)
    return 0;
  // Refilled from the connect table before the session opens, so the requests use the table's
  // pairs.
  copy_keys();
  if (!begin_transfer())
    return 0;
  auto image = std::make_unique<kuv_file::values>(*m_values);
  // A failed upload skips the remaining sets but still reaches finish_transfer, which stands first
  // in the condition below, so a granted session is ended either way.
  bool read = upload(SystemSet, m_system_count, m_keys->system.data(), image->system.data());
  for (uint16_t set = 1; read && set <= kuv_file::protection_sets; ++set)
    read = upload(set, m_protection_count, m_keys->protection.data(), image->protection[set - 1].data());
  // Reading changes nothing in the device: the session is always discarded.
  if (!finish_transfer(false) || !read)
    return 0;
  *m_values = *image;
  return 1;
}

// Any failure discards the whole transfer, so the device keeps all its sets as they were.
int CKUVParameter::write_to_device(int system, int set1, int set2, int set3, int set4) {
  if (!m_client || m_system_count == 0)
    return 0;
  copy_keys();
  if (!begin_transfer())
    return 0;
  // A set that was not asked for counts as written, so it does not stop the ones after it.
  bool written = !system || download(SystemSet, m_system_count, m_keys->system.data(), m_values->system.data());
  // Set numbers start at 1 and the array at 0: set 3 looks at flags[2] and sends protection[2].
  const int flags[] = {set1, set2, set3, set4};
  for (uint16_t set = 1; written && set <= kuv_file::protection_sets; ++set)
    written = !flags[set - 1] ||
              download(set, m_protection_count, m_keys->protection.data(), m_values->protection[set - 1].data());
  if (!written) {
    // The result is not needed, because the method reports failure in either case.
    finish_transfer(false);
    return 0;
  }
  // Downloads alone are not enough: 1 is returned only when the device also confirms the save.
  return finish_transfer(true) ? 1 : 0;
}
