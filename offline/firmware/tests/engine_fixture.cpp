/*
 * Sets the engine tests up with the L_2.09 profile, the offline environment and a port that
 * records message boxes. A test loads the defaults, opens an edit or transfer session as user 3
 * and changes values. It then compares what it reads back, and the recorded boxes, with the texts
 * built here.
 */
#include "offline/firmware/tests/engine_fixture.h"

#include "offline/firmware/profiles.h"

#include <stdexcept>

namespace fw::test {

const par_profile& l_profile() {
  const par_profile* profile = find_profile("L_2.09");
  if (!profile)
    throw std::runtime_error("the L_2.09 profile is not compiled in");
  return *profile;
}

std::string error_set_text(const std::string& module, int check) {
  return "WARNING!\n\nError Set:\nFile " + module + "\nLine " + std::to_string(check);
}

std::string error_abort_text(const std::string& module, int check) {
  return "A L E R T !\n\nError Abort:\nFile " + module + "\nLine " + std::to_string(check);
}

const char* const plausibility_text = "Plausibility of value is not ok !\nChange to another value, please!";

EngineTest::EngineTest() : profile(l_profile()), engine(profile, env) {}

void EngineTest::load_defaults() {
  ASSERT_TRUE(engine.load_default_sets());
  port.clear();
}

void EngineTest::begin_edit(uint16_t set) {
  ASSERT_TRUE(engine.pe_begin(set, 3));
}

void EngineTest::begin_transfer() {
  ASSERT_TRUE(engine.po_begin(3));
}

// Reads without the hiding rules of read_checked; an invalid parameter is reported, but the test
// runs on.
int32_t EngineTest::value_of(int32_t code, uint16_t set, uint16_t element) {
  const par_info info = engine.par_read(code, set, element);
  EXPECT_EQ(info.valid, 1) << "code " << code << " element " << element;
  return info.value;
}

std::vector<std::string> EngineTest::box_texts() const {
  std::vector<std::string> texts;
  for (const auto& box : port.boxes())
    texts.push_back(box.text);
  return texts;
}

} // namespace fw::test
