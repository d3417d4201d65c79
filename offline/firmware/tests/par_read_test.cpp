// Reads: definition search, the usage check, array elements, bit fields and the rules
// that hide parameters.

#include "offline/firmware/par_value.h"
#include "offline/firmware/tests/engine_fixture.h"

namespace fw::test {
namespace {

// Starts from the defaults. par_read gives the plain value, while read_checked also applies the
// rules that hide parameters.
class ParRead : public EngineTest {
protected:
  ParRead() { load_defaults(); }
};

TEST_F(ParRead, UnknownAndUnusedCodesAreNotValid) {
  // Codes that do not exist and code 13, which this device does not use, read alike: valid 0,
  // value 0 and no box.
  for (int32_t code : {0, 13, 396, 397, 456, 457, 1000, 65535, -1}) {
    const par_info info = engine.par_read(code, 1, 1);
    EXPECT_EQ(info.valid, 0) << code;
    EXPECT_EQ(info.value, 0) << code;
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(ParRead, FindsTheEntryOfACodeOutOfItsPlace) {
  EXPECT_EQ(engine.table().find(455).code, 455);
  EXPECT_EQ(engine.table().find(395).code, 395);
  EXPECT_EQ(value_of(455, 0), 24000);
  EXPECT_EQ(value_of(395, 2), 0);
}

TEST_F(ParRead, DescribesAParameter) {
  const par_info info = engine.read_checked(2, 1, 1);
  EXPECT_EQ(info.valid, 1);
  EXPECT_EQ(info.type, 4);
  EXPECT_EQ(info.value, 1000);
  EXPECT_EQ(info.minimum, 1);
  EXPECT_EQ(info.maximum, 50000);
  EXPECT_EQ(info.factor, 1);
  EXPECT_EQ(engine.read_checked(17, 3, 1).factor, 1000);
}

TEST_F(ParRead, SixteenBitValuesAreZeroExtended) {
  begin_edit();
  ASSERT_EQ(engine.pe_write(3, 63, 1, -30).written, 1); // characteristic angle, -90..90
  const par_info info = engine.par_read(63, 1, 1);
  // The sign is lost on reading: -30 comes back as 65536 - 30 = 0xFFE2 and the minimum -90 as
  // 0xFFA6, so a caller must narrow to a signed 16-bit type to get it back. The maximum 90 is
  // unchanged.
  EXPECT_EQ(info.value, 0xFFE2);
  EXPECT_EQ(info.minimum, 0xFFA6);
  EXPECT_EQ(info.maximum, 90);
}

TEST_F(ParRead, ArrayElementsAreBounded) {
  begin_edit();
  ASSERT_EQ(engine.pe_write(3, 206, 16, 123).written, 1);
  const par_definition& d = engine.table().find(206);
  uint32_t raw = 0;
  // Elements count from 1 and lie four bytes apart although two bytes are read: element 16 is at
  // offset + (16 - 1) * 4 = offset + 60.
  ASSERT_TRUE(load_raw(engine.sets().working(set_kind::system, 0), d.offset + 60, 2, raw));
  EXPECT_EQ(raw, 123u);
  EXPECT_EQ(value_of(206, 0, 16), 123);
  struct Case {
    int32_t code;
    uint16_t element;
    int32_t valid;
  };
  // Code 2 is no array and ignores the element, so 0 and 500 are both valid; the arrays refuse 0
  // and whatever lies above their count.
  const Case cases[] = {{206, 0, 0},  {206, 1, 1},  {206, 17, 0}, {203, 32, 1}, {203, 33, 0},
                        {236, 10, 1}, {236, 11, 0}, {239, 5, 1},  {239, 6, 0},  {314, 5, 1},
                        {335, 6, 0},  {399, 60, 1}, {399, 0, 0},  {2, 0, 1},    {2, 500, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(engine.par_read(c.code, 1, c.element).valid, c.valid) << c.code << " element " << c.element;
}

TEST_F(ParRead, BitFieldsReadOneBitPerElement) {
  begin_edit();
  ASSERT_EQ(engine.pe_write(3, 14, 2, 1).written, 1);
  struct Case {
    int32_t code;
    uint16_t element;
    int32_t valid, value, minimum, maximum;
  };
  // Limits are per bit too: 0 and 0 for a bit that may not be set, 1 and 1 for one that must stay
  // set. Bit 2 of code 14 reads 1 because it was just written.
  const Case cases[] = {
      {14, 1, 1, 0, 0, 1},  {14, 2, 1, 1, 0, 1},  {14, 4, 1, 0, 0, 1}, {14, 5, 0, 0, 0, 0}, {14, 0, 0, 0, 0, 0},
      {152, 1, 1, 0, 0, 0}, {152, 3, 1, 1, 1, 1}, // must stay set: minimum has the bit
      {445, 11, 1, 0, 0, 1}, {445, 12, 0, 0, 0, 0},
      {162, 4, 1, 0, 0, 1},  {162, 5, 0, 0, 0, 1}, // bit 5 of type 29 is never in use
  };
  for (const Case& c : cases) {
    const par_info info = engine.par_read(c.code, 1, c.element);
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " bit " << c.element);
    EXPECT_EQ(info.valid, c.valid);
    // An invalid bit is checked for nothing else, so the other columns of such rows do not count.
    if (c.valid) {
      EXPECT_EQ(info.value, c.value);
      EXPECT_EQ(info.minimum, c.minimum);
      EXPECT_EQ(info.maximum, c.maximum);
    }
  }
}

TEST_F(ParRead, ProtectionSetOutOfRangeWarnsAndReadsSetOne) {
  // 2500 differs from the default 1000 that the other sets hold, so the read shows that set 1 was
  // used.
  begin_edit(1);
  ASSERT_EQ(engine.pe_write(3, 17, 1, 2500).written, 1);
  for (uint16_t set : {0, 5, 0xFFFF}) {
    port.clear();
    EXPECT_EQ(value_of(17, set), 2500) << set;
    EXPECT_EQ(box_texts(), std::vector<std::string>{error_set_text("par_read", 1)});
  }
  port.clear();
  EXPECT_EQ(value_of(17, 2), 1000);
  EXPECT_EQ(value_of(2, 7), 1000); // the set does not matter for system parameters
  EXPECT_TRUE(box_texts().empty());
}

// Each row: the controlling parameter is written, then the parameter is read.
TEST_F(ParRead, DependencyRulesHideParameters) {
  struct Case {
    int32_t controller, controller_value, code, valid;
  };
  // Code 16 is an example: at 0 it shows 18 and hides 19 and 20, at 1 it hides 18 and shows 19,
  // and at 4 it shows 20.
  const Case cases[] = {
      {16, 0, 18, 1},  {16, 0, 19, 0},  {16, 0, 20, 0},  {16, 1, 18, 0},  {16, 1, 19, 1},  {16, 4, 20, 1},
      {32, 0, 34, 1},  {32, 3, 34, 0},  {32, 0, 35, 0},  {32, 2, 36, 1},  {39, 0, 41, 1},  {39, 1, 42, 1},
      {39, 0, 43, 0},  {62, 0, 74, 1},  {62, 1, 74, 0},  {62, 2, 89, 0},  {62, 3, 89, 1},  {62, 3, 74, 1},
      {77, 2, 79, 0},  {77, 0, 80, 0},  {77, 2, 81, 1},  {84, 0, 86, 1},  {84, 1, 87, 1},  {84, 0, 88, 0},
      {102, 0, 104, 1}, {102, 1, 104, 0}, {102, 0, 105, 0}, {102, 3, 105, 1},
  };
  for (const Case& c : cases) {
    begin_edit(2);
    ASSERT_EQ(engine.pe_write(3, c.controller, 1, c.controller_value).written, 1);
    EXPECT_EQ(engine.read_checked(c.code, 2, 1).valid, c.valid)
        << "code " << c.code << " with " << c.controller << " = " << c.controller_value;
    EXPECT_EQ(engine.par_read(c.code, 2, 1).valid, 1) << "the plain read never hides";
    // Discarding puts the controller back to its default before the next row.
    ASSERT_TRUE(engine.pe_finsh(0, 3));
  }
}

TEST_F(ParRead, ElementCapsHideHighElements) {
  struct Case {
    int32_t code;
    uint16_t element;
    int32_t valid;
  };
  // The cap belongs to read_checked: element 6 of code 399 is hidden here, while par_read accepts
  // even element 60.
  const Case cases[] = {{399, 5, 1}, {399, 6, 0}, {399, 200, 0}, {239, 5, 1}, {242, 5, 1}, {445, 11, 1}, {445, 10, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(engine.read_checked(c.code, 1, c.element).valid, c.valid) << c.code << " element " << c.element;
}

TEST_F(ParRead, UsageOfCodes) {
  struct Case {
    int32_t code, known, flags;
    uint16_t elements;
  };
  // Code 13 is known although it does not read as valid on this device, and an unknown code still
  // reports one element. The casts are needed because 0x80000021 does not fit int32_t, and a
  // braced initializer rejects such a narrowing.
  const Case cases[] = {
      {0, 0, 0, 1},           {456, 0, 0, 1},          {2, 1, int32_t(0x80000021), 1}, {13, 1, int32_t(0x80000021), 1},
      {203, 1, int32_t(0x8000004C), 32}, {206, 1, int32_t(0x8000008C), 16}, {236, 1, int32_t(0x8000080C), 10},
      {239, 1, int32_t(0x8000020C), 5},  {314, 1, int32_t(0x8000020C), 5},  {14, 1, 0x2013, 4},
      {445, 1, 0x10010, 11},  {446, 1, 0x10010, 5},    {447, 1, 0x10010, 3},  {399, 1, 0x200E, 1},
  };
  for (const Case& c : cases) {
    const par_usage_info usage = engine.pi_gusag(c.code);
    EXPECT_EQ(usage.known, c.known) << c.code;
    EXPECT_EQ(usage.flags, c.flags) << c.code;
    EXPECT_EQ(usage.elements, c.elements) << c.code;
  }
  EXPECT_TRUE(box_texts().empty());
}

// The usage check on the same table for other devices.
TEST(ParChku, UsageFollowsDeviceTypeAndHardwareVariant) {
  struct Case {
    uint32_t device_type;
    uint16_t variant;
    int32_t code;
    bool usable;
  };
  // Type and variant both count: code 449 is usable on type 4 with variant 1, but not with variant
  // 0 or on type 5. Types 0 and 6, and variant 2 on type 4, refuse even code 2.
  const Case cases[] = {
      {4, 1, 2, true},    {4, 1, 13, false},  {5, 1, 13, true},   {5, 1, 14, false},  {4, 0, 449, false},
      {4, 1, 449, true},  {5, 1, 449, false}, {4, 1, 206, true},  {1, 1, 206, false}, {1, 1, 216, true},
      {5, 0, 226, true},  {4, 1, 226, false}, {6, 1, 2, false},   {0, 1, 2, false},   {4, 2, 2, false},
      {4, 1, 396, false}, {4, 1, 0, false},
  };
  for (const Case& c : cases) {
    // A copy, so that the shared profile keeps its identity for other tests.
    par_profile device = l_profile();
    device.identity.device_type = c.device_type;
    device.identity.hardware_variant = c.variant;
    fw_env_offline env;
    const par_table table(device, env);
    EXPECT_EQ(table.usable(table.find(c.code)), c.usable)
        << "code " << c.code << " on type " << c.device_type << " variant " << c.variant;
  }
}

} // namespace
} // namespace fw::test
