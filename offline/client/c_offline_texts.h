#pragma once
// Where the offline device client takes its texts from: parameter names, units and value
// texts, numbered texts of the loaded language and the language check. The language text
// tables implement it; without them every text is empty and the language is 0.

#include <cstdint>
#include <string>

class c_offline_texts {
public:
  virtual ~c_offline_texts() = default;

  /// The name of a parameter, with the element number where its definition asks for it.
  virtual std::string name_text(int32_t code, uint16_t element) = 0;

  /// The unit of a parameter.
  virtual std::string unit_text(int32_t code) = 0;

  /// The text of a raw value of a parameter type; selector is the bit number of a bit
  /// field or the list of type 23.
  virtual std::string value_text(int32_t type, uint16_t selector, int32_t value) = 0;

  /// A numbered text of the loaded language.
  virtual std::string text(int32_t number) = 0;

  /// The language number of the loaded texts (1 English, 2 German, ..., 0 unknown), after
  /// checking their version: a wrong one is reported at every call.
  virtual int32_t checked_language() = 0;
};
