// Registering with the session bus writes one activation file in the user's data folder;
// unregistering leaves nothing of it, and nothing that was not its own goes.

#include "dispatcher/app/bus_activation.h"
#include "platform/text/tests/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace dispatcher::app {
namespace {

namespace fs = std::filesystem;

ino_t inode_of(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BusActivation : public ::testing::Test {
protected:
  QTemporaryDir home;
  std::string data = (fs::path(home.path().toStdString()) / "data").string();
  zov::test::ScopedEnv xdg{"XDG_DATA_HOME", data};
  std::string failed;
};

TEST_F(BusActivation, RegisteringWritesTheFileAndUnregisteringRemovesAllItWrote) {
  ASSERT_TRUE(register_activation("/opt/zov suite/ZOV_Comm_Dispatcher", &failed));
  EXPECT_EQ(activation_file(), data + "/dbus-1/services/ZOV_Comm_Dispatcher.Application.service");
  EXPECT_EQ(read(activation_file()), "[D-BUS Service]\n"
                                     "Name=ZOV_Comm_Dispatcher.Application\n"
                                     "Exec=\"/opt/zov suite/ZOV_Comm_Dispatcher\" /Automation\n");
  ASSERT_TRUE(register_activation("/opt/other/ZOV_Comm_Dispatcher", &failed)) << "registering again replaces";
  EXPECT_NE(read(activation_file()).find("/opt/other/"), std::string::npos);

  ASSERT_TRUE(unregister_activation(&failed));
  EXPECT_FALSE(fs::exists(data + "/dbus-1"));
  EXPECT_TRUE(fs::exists(data)) << "the data folder is the user's";
  EXPECT_TRUE(unregister_activation(&failed)) << "nothing registered is no failure";
}

// Every start registers: a file that says it all already is not written again (a write
// means a new file put in place of the old one), one that differs by a byte is.
TEST_F(BusActivation, RegisteringAgainWritesOnlyAFileThatDiffers) {
  const std::string program = "/opt/zov/ZOV_Comm_Dispatcher";
  ASSERT_TRUE(register_activation(program, &failed));
  const ino_t first = inode_of(activation_file());
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(register_activation(program, &failed));
  EXPECT_EQ(inode_of(activation_file()), first) << "the same text is left in place";

  for (const std::string& stored : {activation_text(program) + "X", activation_text(program).substr(1),
                                    std::string(), activation_text("/opt/zov/ZOV_Comm_Dispatcheq")}) {
    std::ofstream(activation_file(), std::ios::binary | std::ios::trunc) << stored;
    const ino_t before = inode_of(activation_file());
    ASSERT_TRUE(register_activation(program, &failed));
    EXPECT_NE(inode_of(activation_file()), before) << stored;
    EXPECT_EQ(read(activation_file()), activation_text(program)) << stored;
  }
}

TEST_F(BusActivation, UnregisteringKeepsWhatOthersPutBesideIt) {
  fs::create_directories(data + "/dbus-1/services");
  std::ofstream(data + "/dbus-1/services/other.service") << "[D-BUS Service]\n";
  ASSERT_TRUE(register_activation("/bin/ZOV_Comm_Dispatcher", &failed));
  ASSERT_TRUE(unregister_activation(&failed));
  EXPECT_FALSE(fs::exists(activation_file()));
  EXPECT_TRUE(fs::exists(data + "/dbus-1/services/other.service"));
}

// What is not a regular file at the file's place (a FIFO would block a reader for good) is
// neither read nor replaced: registering answers false at once and leaves it as it is.
TEST_F(BusActivation, SomethingNotAFileAtItsPlaceIsLeftAndReported) {
  fs::create_directories(fs::path(activation_file()).parent_path());
  ASSERT_EQ(::mkfifo(activation_file().c_str(), 0600), 0);
  EXPECT_FALSE(register_activation("/opt/zov/ZOV_Comm_Dispatcher", &failed));
  EXPECT_EQ(failed, activation_file());
  EXPECT_EQ(fs::status(activation_file()).type(), fs::file_type::fifo);
  ASSERT_TRUE(fs::remove(activation_file()));

  fs::create_directory(activation_file());
  EXPECT_FALSE(register_activation("/opt/zov/ZOV_Comm_Dispatcher", &failed));
  EXPECT_TRUE(fs::is_directory(activation_file()));
}

TEST_F(BusActivation, APathTheBusCouldReadOtherwiseIsNotWritten) {
  for (const char* path : {"relative/ZOV_Comm_Dispatcher", "/a\"b/ZOV_Comm_Dispatcher", "/a$HOME/x", "/a\nExec=x",
                           "/a\\b", "/a`id`"}) {
    EXPECT_FALSE(register_activation(path, &failed)) << path;
    EXPECT_EQ(failed, activation_file());
  }
  EXPECT_FALSE(fs::exists(activation_file()));
}

} // namespace
} // namespace dispatcher::app
