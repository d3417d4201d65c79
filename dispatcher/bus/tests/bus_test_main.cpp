// The main function of the bus tests, which run on a private session bus of their own.

#include "platform/core/tests/own_home.h"
#include "platform/core/tests/skips.h"
#include "dispatcher/bus/tests/private_bus.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  dispatcher::bus::testing::ensure_private_bus(argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return zov::test::run_all_tests();
}
