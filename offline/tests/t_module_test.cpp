// The model T offline device library as the main program and the T plug-in use it: loaded by
// its name, reporting model T with software 3.0.0, and naming every parameter of the connect
// table, its unit and its value in German and in English.

#include "common/registry/registry.h"
#include "interfaces/dt_rpc_kuv.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "common/prefs/prefs_names.h"
#include "offline/module/tests/offline_library_fixture.h"
#include "offline/tests/t_device_fixture.h"
#include "platform/loader/library.h"
#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tprofile_test {
namespace {

constexpr char library_name[] = "RPC_KUV_OFFLINE_T_DLL_V3_00_00";
constexpr char not_found[] = "Text not found";
const char* const preferences[] = {"DEUTSCH", "ENG"};

// One parameter value as the plug-in reads it.
struct reading {
  uint16_t set;
  dt_kuv_upload_item key;
};

class TModule : public offline_test::OfflineLibraryFixture {
protected:
  TModule() : OfflineLibraryFixture(library_name) {}

  dt_rpc_kuv& client_in(const char* language) {
    dt_rpc_kuv* client = new_client(language);
    if (!client)
      throw std::runtime_error("no client");
    EXPECT_TRUE(port.boxes().empty()) << port.boxes().front().text;
    return *client;
  }

  // Every position of the system set and of each protection set, as the offline parameter
  // set transfers them.
  std::vector<reading> readings() const {
    std::vector<reading> all;
    for (int p = 0; p < c_connect_table::system_entry_count; ++p) {
      const dt_connect_entry* e = connect_table.get_system_entry(p);
      all.push_back({0, {e->parameter, e->element}});
    }
    for (uint16_t set = 1; set <= 4; ++set)
      for (int p = 0; p < c_connect_table::protection_entry_count; ++p) {
        const dt_connect_entry* e = connect_table.get_protection_entry(p);
        all.push_back({set, {e->parameter, e->element}});
      }
    return all;
  }

  c_connect_table connect_table;
};

std::string name_of(dt_rpc_kuv& client, int32_t code, uint16_t element) {
  char buffer[257] = {};
  EXPECT_EQ(client.get_parameter_name_text(code, element, buffer, 256), rpc_result::done);
  return zov::cp1252_to_utf8(buffer);
}

std::string unit_of(dt_rpc_kuv& client, int32_t code) {
  char buffer[65] = {};
  EXPECT_EQ(client.get_parameter_unit_text(code, buffer, 64), rpc_result::done);
  return zov::cp1252_to_utf8(buffer);
}

std::string value_text(dt_rpc_kuv& client, int32_t type, uint16_t selector, int32_t value) {
  char buffer[257] = {};
  EXPECT_EQ(client.get_parameter_choice_text(type, selector, value, buffer, 256), rpc_result::done);
  return zov::cp1252_to_utf8(buffer);
}

description describe(dt_rpc_kuv& client, int32_t code, uint16_t set, uint16_t element) {
  description d;
  EXPECT_EQ(
      client.read_parameter_info(code, set, element, &d.valid, &d.type, &d.value, &d.minimum, &d.maximum, &d.factor),
      rpc_result::done);
  return d;
}

void expect_text(const std::string& text, const std::string& what) {
  EXPECT_EQ(text.find(not_found), std::string::npos) << what;
  EXPECT_FALSE(text.empty() || text == " ") << what;
}

// Types whose value the plug-in shows as a number or not at all, not as a device text.
bool shown_without_value_text(int32_t type) {
  return (type >= 1 && type <= 4) || (type >= 37 && type <= 40) || type == 46;
}

bool is_bit_field_type(int32_t type) {
  return t_profile().type(type).is_bit_field();
}

constexpr int32_t led_function_type = 23;

TEST_F(TModule, LoadsByNameAndReportsModelTWithSoftware300) {
  for (const char* preference : preferences) {
    SCOPED_TRACE(preference);
    dt_rpc_kuv& client = client_in(preference);
    uint32_t type = 0;
    int32_t language = 0;
    uint16_t w[8] = {};
    ASSERT_EQ(client.get_device_info(&type, &language, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]),
              rpc_result::done);
    EXPECT_EQ(type, 6u);
    EXPECT_EQ(language, preference == std::string("DEUTSCH") ? 2 : 1);
    EXPECT_EQ(std::vector<uint16_t>(w, w + 4), (std::vector<uint16_t>{0, 3, 0, 0}));
    uint16_t first = 0, second = 0;
    ASSERT_EQ(client.get_parameter_version(&first, &second), rpc_result::done);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
    int32_t hardware = -1;
    uint16_t h[4] = {};
    ASSERT_EQ(client.get_hardware_type(&hardware, &h[0], &h[1], &h[2], &h[3]), rpc_result::done);
    EXPECT_EQ(hardware, 0) << "the plug-in's model text reads KUV1  T";
    EXPECT_EQ(name_of(client, 1, 0), preference == std::string("DEUTSCH") ? "Nennfrequenz" : "Rated frequency");
    EXPECT_EQ(unit_of(client, 205), " ms");
    EXPECT_TRUE(port.boxes().empty());
    remove(&client);
    clean();
  }
}

TEST_F(TModule, EveryEntryOfEverySetReadsWithNameUnitAndValueText) {
  for (const char* preference : preferences) {
    SCOPED_TRACE(preference);
    dt_rpc_kuv& client = client_in(preference);
    for (const reading& r : readings()) {
      const std::string what =
          "set " + std::to_string(r.set) + " code " + std::to_string(r.key.code) + "." + std::to_string(r.key.element);
      const description d = describe(client, r.key.code, r.set, r.key.element);
      expect_text(name_of(client, r.key.code, r.key.element), what + " name");
      EXPECT_EQ(unit_of(client, r.key.code).size(), 3u) << what;
      if (shown_without_value_text(d.type))
        continue;
      if (d.type == led_function_type) {
        // An LED slot names its function from the list of the slot's kind; no kind, no text.
        const int32_t kind = describe(client, r.key.code - 1, r.set, r.key.element).value;
        if (kind == 0)
          continue;
        expect_text(value_text(client, d.type, static_cast<uint16_t>(kind), d.value), what + " value");
        continue;
      }
      const uint16_t selector = is_bit_field_type(d.type) ? r.key.element : 1;
      expect_text(value_text(client, d.type, selector, d.value), what + " value");
    }
    remove(&client);
    clean();
  }
}

// The edit dialogs step and choose through all raw values between a parameter's limits;
// each of them has its text. An LED slot's function lies in the list of the slot's kind.
TEST_F(TModule, EveryValueAParameterCanTakeHasATextInBothLanguages) {
  for (const char* preference : preferences) {
    SCOPED_TRACE(preference);
    dt_rpc_kuv& client = client_in(preference);
    const int32_t inputs = describe(client, 203, 0, 11).maximum;
    const int32_t outputs = describe(client, 209, 0, 1).maximum;
    std::set<std::pair<int32_t, uint16_t>> seen;
    for (const reading& r : readings()) {
      if (!seen.insert({r.key.code, r.key.element}).second)
        continue; // the limits are those of every set
      const description d = describe(client, r.key.code, r.set, r.key.element);
      if (shown_without_value_text(d.type))
        continue;
      const std::string what = "code " + std::to_string(r.key.code) + "." + std::to_string(r.key.element);
      const auto expect_values = [&](uint16_t selector, int32_t first, int32_t last) {
        for (int32_t value = first; value <= last; ++value)
          expect_text(value_text(client, d.type, selector, value), what + " value " + std::to_string(value));
      };
      if (is_bit_field_type(d.type)) {
        expect_values(r.key.element, 0, 1);
      } else if (d.type == led_function_type) {
        expect_values(1, 1, inputs);
        expect_values(2, 1, outputs);
      } else if (t_profile().type(d.type).rule == fw::value_rule::minimum_or_maximum) {
        expect_values(r.key.element, d.minimum, d.minimum); // the only values such a type stores
        expect_values(r.key.element, d.maximum, d.maximum);
      } else {
        expect_values(r.key.element, d.minimum, d.maximum);
      }
    }
    remove(&client);
    clean();
  }
}

} // namespace
} // namespace tprofile_test
