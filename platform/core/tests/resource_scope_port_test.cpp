// Resource scopes over the headless port and over an installed one.

#include "platform/core/resource_scope_port.h"

#include "platform/core/tests/string_table_port.h"

#include <gtest/gtest.h>

#include <optional>

namespace zov {
namespace {

using test_support::StringTablePort;
using test_support::StringTableSet;

// Run once under each port. The first current set is compared with before, not with null, so the
// check holds whatever the port starts with.
void expect_nested_scopes_restore_what_was_current() {
  StringTableSet outer_set, inner_set;
  ResourceSet* const before = resource_scope_port().current();
  {
    const ResourceScope outer(&outer_set);
    EXPECT_EQ(resource_scope_port().current(), &outer_set);
    {
      const ResourceScope inner(&inner_set);
      EXPECT_EQ(resource_scope_port().current(), &inner_set);
      // A scope over null leaves inner_set current, and its end must not disturb what the
      // enclosing scopes restore.
      const ResourceScope none(nullptr);
      EXPECT_EQ(resource_scope_port().current(), &inner_set);
    }
    EXPECT_EQ(resource_scope_port().current(), &outer_set);
  }
  EXPECT_EQ(resource_scope_port().current(), before);
}

TEST(ResourceScope, NestedScopesRestoreWhatWasCurrentAndANullSetChangesNothing) {
  {
    SCOPED_TRACE("headless port");
    expect_nested_scopes_restore_what_was_current();
  }
  SCOPED_TRACE("installed port");
  // Declared after the first block, so the headless port answered there; this one stays installed
  // until the test ends.
  const StringTablePort port;
  expect_nested_scopes_restore_what_was_current();
}

TEST(ResourceScope, TextsComeFromTheInstalledPortAndAreEmptyWithoutOne) {
  StringTableSet set{{7, "Text"}};
  {
    const ResourceScope scope(&set);
    EXPECT_EQ(load_string(7), ""); // the headless port finds no texts
  }
  // The optional lets the test take the port away halfway; in_place builds it inside, since the
  // port cannot be copied.
  std::optional<StringTablePort> port(std::in_place);
  {
    const ResourceScope scope(&set);
    EXPECT_EQ(load_string(7), "Text");
    EXPECT_EQ(load_string(8), "");
  }
  // Kept for comparing addresses only; after the reset it is not dereferenced.
  ResourceScopePort* installed = &*port;
  EXPECT_EQ(&resource_scope_port(), installed);
  port.reset();
  EXPECT_NE(&resource_scope_port(), installed); // the headless port is back
}

} // namespace
} // namespace zov
