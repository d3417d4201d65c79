#pragma once
// A core with fake connections and a store of its own, as the dispatcher's windows see it.

#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/tests/fake_connections.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "platform/gui/tests/gui_test_app.h"

#include <gtest/gtest.h>


namespace dispatcher::ui::testing {

class CoreWithConnections : public ::testing::Test {
protected:
  CoreWithConnections() {
    zov::gui::testing::test_app();
    texts::install();
    fakes::fresh_registry();
  }
  void SetUp() override { ASSERT_TRUE(core.CreateConnections(false)); }

  fakes::FakeConnectionFactory factory;
  CLocalEvents events;
  CCommDispatcher core{factory, events};
  ClientMappingRegistry store;
};

} // namespace dispatcher::ui::testing
