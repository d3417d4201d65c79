// A user's whole offline session through the device client: reading, editing with limits
// and plausibility, saving, moving whole sets and restoring the defaults.

#include "offline/client/tests/offline_fixture.h"

#include <algorithm>

namespace offline_test {
namespace {

constexpr int32_t user = 3;

struct Description {
  int32_t valid = -1, type = -1, value = -1, minimum = -1, maximum = -1;
  uint16_t factor = 0;
};

class OfflineSession : public OfflineClientTest {
protected:
  Description describe(int32_t code, uint16_t set = 1, uint16_t element = 1) {
    Description d;
    EXPECT_EQ(client.read_parameter_info(code, set, element, &d.valid, &d.type, &d.value, &d.minimum, &d.maximum,
                                         &d.factor),
              rpc_result::done);
    return d;
  }

  // Every value of a protection set, as the plug-in lists them: each code of the
  // protection sets with each of its elements.
  std::vector<dt_kuv_upload_item> protection_keys() {
    std::vector<dt_kuv_upload_item> keys;
    for (uint16_t code = 1; code < 456; ++code) {
      int32_t known = 0, flags = 0;
      uint16_t elements = 0;
      EXPECT_EQ(client.get_parameter_usage(code, &known, &flags, &elements, 0), rpc_result::done);
      if (known && (flags & 2))
        for (uint16_t e = 1; e <= elements; ++e)
          keys.push_back({code, e});
    }
    return keys;
  }

  std::vector<int32_t> upload_set(uint16_t set, const std::vector<dt_kuv_upload_item>& keys) {
    std::vector<int32_t> values(keys.size(), -1);
    int32_t result = -1;
    EXPECT_EQ(client.upload_values_checked(user, set, static_cast<uint16_t>(keys.size()), keys.data(), values.data(),
                                           &result),
              rpc_result::done);
    EXPECT_EQ(result, 0);
    return values;
  }

  int32_t edit_state() {
    int32_t state = -1;
    EXPECT_EQ(client.get_edit_state(user, &state), rpc_result::done);
    return state;
  }
};

TEST_F(OfflineSession, AUsersWholeSession) {
  // Read a parameter and see one this device does not use.
  const Description ct = describe(2);
  EXPECT_EQ(ct.valid, 1);
  EXPECT_EQ(ct.type, 4);
  EXPECT_EQ(ct.value, 1000);
  EXPECT_EQ(ct.minimum, 1);
  EXPECT_EQ(ct.maximum, 50000);
  EXPECT_EQ(ct.factor, 1);
  EXPECT_EQ(describe(13).valid, 0);
  int32_t by_kind = -1;
  EXPECT_EQ(client.get_value_by_kind(0, 2, &by_kind), rpc_result::nothing_read);
  EXPECT_EQ(edit_state(), 0);

  // Edit protection set 1: a value beyond its limit is clamped.
  int32_t ok = 0, written = 0, corrected = 0;
  ASSERT_EQ(client.begin_edit(1, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(edit_state(), 2);
  ASSERT_EQ(client.write_parameter(user, 17, 1, 9000, &written, &corrected), rpc_result::done);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(corrected, 1);
  EXPECT_EQ(describe(17).value, 5000);
  ASSERT_EQ(client.write_parameter(user, 18, 1, 1500, &written, &corrected), rpc_result::done);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(corrected, 0);

  // An implausible value: the box, and the old value stays.
  ASSERT_EQ(client.write_parameter(user, 195, 1, 60, &written, &corrected), rpc_result::done);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{plausibility});
  EXPECT_EQ(describe(195).value, 90);

  // Save; the active copy holds the edits.
  ASSERT_EQ(client.finish_edit(1, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(client.send_session_command(2, 3), rpc_result::done);
  EXPECT_EQ(edit_state(), 0);

  // A transfer session: the active copy, then a whole set read and written.
  ASSERT_EQ(client.begin_transfer(user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(edit_state(), 1);
  const std::vector<dt_kuv_upload_item> keys = protection_keys();
  ASSERT_GT(keys.size(), 200u);
  const std::vector<int32_t> set1 = upload_set(1, keys);
  const auto position = [&](uint16_t code) {
    return std::find_if(keys.begin(), keys.end(), [code](const auto& k) { return k.code == code; }) - keys.begin();
  };
  EXPECT_EQ(set1[position(17)], 5000);
  EXPECT_EQ(set1[position(18)], 1500);
  EXPECT_EQ(set1[position(195)], 90);

  std::vector<dt_kuv_download_item> items;
  for (size_t i = 0; i < keys.size(); ++i)
    items.push_back({keys[i].code, keys[i].element, set1[i]});
  int32_t result = -1;
  ASSERT_EQ(client.download_values_checked(user, 3, static_cast<uint16_t>(items.size()), items.data(), &result),
            rpc_result::done);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(upload_set(3, keys), set1);
  EXPECT_NE(upload_set(2, keys), set1);
  ASSERT_EQ(client.finish_transfer(1, user, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(describe(17, 3).value, 5000); // the working copy took the transferred set

  // Restore the defaults of set 3 and of the system set.
  ASSERT_EQ(client.begin_edit(3, user, &ok), rpc_result::done);
  ASSERT_EQ(client.write_parameter(user, 2, 1, 600, &written, &corrected), rpc_result::done);
  for (uint16_t set : {3, 0}) {
    ASSERT_EQ(client.load_default_parameters(user, set, &ok), rpc_result::done);
    EXPECT_EQ(ok, 1);
  }
  ASSERT_EQ(client.finish_edit(1, user, &ok), rpc_result::done);
  EXPECT_EQ(describe(17, 3).value, 1000);
  EXPECT_EQ(describe(18, 3).value, 200);
  EXPECT_EQ(describe(2).value, 1000);
  EXPECT_EQ(describe(17, 1).value, 5000); // set 1 keeps its edits
  EXPECT_EQ(edit_state(), 0);
  EXPECT_EQ(box_texts().size(), 1u); // only the plausibility box
}

TEST_F(OfflineSession, HiddenParametersFollowTheirControllingSetting) {
  int32_t ok = 0, written = 0, corrected = 0;
  EXPECT_EQ(describe(18).valid, 1); // definite time: the delay is shown
  EXPECT_EQ(describe(19).valid, 0);
  ASSERT_EQ(client.begin_edit(1, user, &ok), rpc_result::done);
  ASSERT_EQ(client.write_parameter(user, 16, 1, 2, &written, &corrected), rpc_result::done);
  EXPECT_EQ(describe(18).valid, 0);
  EXPECT_EQ(describe(19).valid, 1);
  EXPECT_EQ(describe(19, 2).valid, 0); // set 2 still has definite time
}

TEST_F(OfflineSession, UsageReportsElementsAndBits) {
  int32_t known = -1, flags = -1;
  uint16_t elements = 0;
  ASSERT_EQ(client.get_parameter_usage(203, &known, &flags, &elements, 0), rpc_result::done);
  EXPECT_EQ(known, 1);
  EXPECT_EQ(elements, 32);
  ASSERT_EQ(client.get_parameter_usage(445, &known, &flags, &elements, 0), rpc_result::done);
  EXPECT_EQ(elements, 11);
  ASSERT_EQ(client.get_parameter_usage(456, &known, &flags, &elements, 0), rpc_result::done);
  EXPECT_EQ(known, 0);
  // only the low 16 bits of a code count
  ASSERT_EQ(client.get_parameter_usage(0x10000 + 203, &known, &flags, &elements, 0), rpc_result::done);
  EXPECT_EQ(elements, 32);
}

} // namespace
} // namespace offline_test
