#pragma once
// A device client that passes the parameter operations on to another client until it is told
// to go silent: from then on (at once, or after a number of further description reads) every
// operation answers "no answer", as a relay does that is cut off or restarting.

#include "plugin/core/tests/refusing_rpc_kuv.h"

#include <limits>
#include <vector>

namespace plugin_test {

class silencing_rpc_kuv : public refusing_rpc_kuv {
public:
  explicit silencing_rpc_kuv(dt_rpc_kuv& inner) : m_inner(inner) {}

  /// Goes silent after reads more description reads (0: at once).
  void silent_after(int reads) { m_reads_left = reads; }
  void answer_again() { m_reads_left = std::numeric_limits<int>::max(); }

  int silent_reads = 0;           // description reads that found the device silent
  std::vector<uint16_t> begun_sets; // the set of every edit session asked for

  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    if (m_reads_left <= 0) {
      ++silent_reads;
      return rpc_result::no_answer;
    }
    --m_reads_left;
    return m_inner.read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    return silent() ? rpc_result::no_answer
                    : m_inner.get_parameter_choice_text(type, selector, value, buffer, length);
  }
  int32_t get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) override {
    return silent() ? rpc_result::no_answer : m_inner.get_parameter_name_text(code, element, buffer, length);
  }
  int32_t get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) override {
    return silent() ? rpc_result::no_answer : m_inner.get_parameter_unit_text(code, buffer, length);
  }
  int32_t begin_edit(uint16_t set, int32_t user, int32_t* ok) override {
    begun_sets.push_back(set);
    return silent() ? rpc_result::no_answer : m_inner.begin_edit(set, user, ok);
  }
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* altered) override {
    return silent() ? rpc_result::no_answer : m_inner.write_parameter(user, code, element, value, written, altered);
  }
  int32_t get_edit_state(int32_t user, int32_t* state) override {
    return silent() ? rpc_result::no_answer : m_inner.get_edit_state(user, state);
  }

private:
  bool silent() const { return m_reads_left <= 0; }

  dt_rpc_kuv& m_inner;
  int m_reads_left = std::numeric_limits<int>::max();
};

} // namespace plugin_test
