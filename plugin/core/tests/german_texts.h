#pragma once
// The plug-in's German strings (from its string source) as the texts the core loads, for the
// length of a test.

#include "platform/core/tests/string_table_port.h"
#include "plugin/core/tests/relay_login_fixture.h"

namespace plugin_test {

struct german_texts {
  zov::test_support::StringTableSet german = german_plugin_strings();
  zov::test_support::StringTablePort port{&german};
};

} // namespace plugin_test
