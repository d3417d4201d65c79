// Registering with the session bus writes one activation file in the user's data folder;
// unregistering leaves nothing of it, and nothing that was not its own goes.

#include "dispatcher/app/bus_activation.h"
#include "platform/text/tests/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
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
};

// The error number of a failure; 0 for none.
int error_of(const std::optional<ActivationFailure>& failure) { return failure ? failure->error : 0; }

TEST_F(BusActivation, RegisteringWritesTheFileAndUnregisteringRemovesAllItWrote) {
  ASSERT_FALSE(register_activation("/opt/zov suite/ZOV_Comm_Dispatcher"));
  EXPECT_EQ(activation_file(), data + "/dbus-1/services/ZOV_Comm_Dispatcher.Application.service");
  EXPECT_EQ(read(activation_file()), "[D-BUS Service]\n"
                                     "Name=ZOV_Comm_Dispatcher.Application\n"
                                     "Exec=\"/opt/zov suite/ZOV_Comm_Dispatcher\" /Automation\n"
                                     "# Folders made with this file: 2\n");
  ASSERT_FALSE(register_activation("/opt/other/ZOV_Comm_Dispatcher")) << "registering again replaces";
  EXPECT_NE(read(activation_file()).find("/opt/other/"), std::string::npos);
  EXPECT_NE(read(activation_file()).find("made with this file: 2"), std::string::npos) << "what was made is kept";

  ASSERT_FALSE(unregister_activation());
  EXPECT_FALSE(fs::exists(data + "/dbus-1"));
  EXPECT_TRUE(fs::exists(data)) << "the data folder is the user's";
  EXPECT_FALSE(unregister_activation()) << "nothing registered is no failure";
}

// Only the folders registering made go, and only the dispatcher's own file: a folder of the
// user's (empty or not), a file of someone else's and what is not a regular file stay.
TEST_F(BusActivation, UnregisteringRemovesOnlyWhatRegisteringMade) {
  struct Case {
    const char* before; // the folders there before registering, below the data folder
    bool services_left;
    bool dbus_left;
  };
  for (const Case& c : {Case{"", false, false}, Case{"dbus-1", false, true}, Case{"dbus-1/services", true, true}}) {
    fs::remove_all(data);
    fs::create_directories(data + "/" + c.before);
    ASSERT_FALSE(register_activation("/opt/zov/ZOV_Comm_Dispatcher")) << c.before;
    ASSERT_FALSE(unregister_activation()) << c.before;
    EXPECT_FALSE(fs::exists(activation_file())) << c.before;
    EXPECT_EQ(fs::exists(data + "/dbus-1/services"), c.services_left) << c.before;
    EXPECT_EQ(fs::exists(data + "/dbus-1"), c.dbus_left) << c.before;
  }

  fs::create_directories(activation_file());
  EXPECT_FALSE(unregister_activation()) << "a folder at the file's place is nothing of the dispatcher's";
  EXPECT_TRUE(fs::is_directory(activation_file()));
  fs::remove(activation_file());
  ASSERT_EQ(::mkfifo(activation_file().c_str(), 0600), 0);
  EXPECT_FALSE(unregister_activation());
  EXPECT_EQ(fs::status(activation_file()).type(), fs::file_type::fifo);
  fs::remove(activation_file());
  std::ofstream(activation_file()) << "[D-BUS Service]\nName=Other.Application\nExec=/bin/other\n";
  EXPECT_FALSE(unregister_activation());
  EXPECT_TRUE(fs::exists(activation_file())) << "another program's file at the place stays";
}

// A note of more folders than registering can make is nobody's: nothing beyond the file goes.
TEST_F(BusActivation, ANoteOutOfRangeRemovesNoFolder) {
  fs::create_directories(data + "/dbus-1/services");
  for (const char* count : {"3", "9", "x", ""}) {
    std::ofstream(activation_file()) << activation_text("/opt/zov/ZOV_Comm_Dispatcher") << "# Folders made with this file: "
                                     << count << "\n";
    ASSERT_FALSE(unregister_activation()) << count;
    EXPECT_FALSE(fs::exists(activation_file())) << count;
    EXPECT_TRUE(fs::exists(data + "/dbus-1/services")) << count;
  }
}

// Every start registers: a file that says it all already is not written again (a write
// means a new file put in place of the old one), one that differs by a byte is.
TEST_F(BusActivation, RegisteringAgainWritesOnlyAFileThatDiffers) {
  const std::string program = "/opt/zov/ZOV_Comm_Dispatcher";
  fs::create_directories(data + "/dbus-1/services"); // no folder made: the text has no note
  ASSERT_FALSE(register_activation(program));
  const ino_t first = inode_of(activation_file());
  ASSERT_NE(first, 0u);
  ASSERT_FALSE(register_activation(program));
  EXPECT_EQ(inode_of(activation_file()), first) << "the same text is left in place";

  for (const std::string& stored : {activation_text(program) + "X", activation_text(program).substr(1),
                                    std::string(), activation_text("/opt/zov/ZOV_Comm_Dispatcheq")}) {
    std::ofstream(activation_file(), std::ios::binary | std::ios::trunc) << stored;
    const ino_t before = inode_of(activation_file());
    ASSERT_FALSE(register_activation(program));
    EXPECT_NE(inode_of(activation_file()), before) << stored;
    EXPECT_EQ(read(activation_file()), activation_text(program)) << stored;
  }
}

TEST_F(BusActivation, UnregisteringKeepsWhatOthersPutBesideIt) {
  fs::create_directories(data + "/dbus-1/services");
  std::ofstream(data + "/dbus-1/services/other.service") << "[D-BUS Service]\n";
  ASSERT_FALSE(register_activation("/bin/ZOV_Comm_Dispatcher"));
  ASSERT_FALSE(unregister_activation());
  EXPECT_FALSE(fs::exists(activation_file()));
  EXPECT_TRUE(fs::exists(data + "/dbus-1/services/other.service"));
}

// What is not a regular file at the file's place (a FIFO would block a reader for good) is
// neither read nor replaced: registering answers false at once and leaves it as it is.
TEST_F(BusActivation, SomethingNotAFileAtItsPlaceIsLeftAndReported) {
  fs::create_directories(fs::path(activation_file()).parent_path());
  ASSERT_EQ(::mkfifo(activation_file().c_str(), 0600), 0);
  const std::optional<ActivationFailure> failed = register_activation("/opt/zov/ZOV_Comm_Dispatcher");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->path, activation_file());
  EXPECT_EQ(failed->error, NotRegularFile);
  EXPECT_EQ(fs::status(activation_file()).type(), fs::file_type::fifo);
  ASSERT_TRUE(fs::remove(activation_file()));

  fs::create_directory(activation_file());
  EXPECT_EQ(error_of(register_activation("/opt/zov/ZOV_Comm_Dispatcher")), EISDIR);
  EXPECT_TRUE(fs::is_directory(activation_file()));
}

// A link at the file's place is replaced by the dispatcher's own file, never written through:
// what the link points at keeps its bytes.
TEST_F(BusActivation, ALinkAtItsPlaceIsNeitherWrittenThroughNorRemoved) {
  const std::string program = "/opt/zov/ZOV_Comm_Dispatcher";
  const std::string other_service = "[D-BUS Service]\nName=Other.Application\nExec=/bin/other\n";
  struct Case {
    const char* what;
    std::string target_text; // of the file the link points at
  };
  for (const Case& c : {Case{"a link to a file of the user's", "precious"},
                        Case{"a link to another service's file", other_service},
                        Case{"a link to a file with the dispatcher's text", activation_text(program)}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::create_directories(fs::path(activation_file()).parent_path());
    const std::string target = data + "/elsewhere.txt";
    std::ofstream(target) << c.target_text;
    fs::create_symlink(target, activation_file());
    EXPECT_FALSE(unregister_activation());
    EXPECT_TRUE(fs::is_symlink(activation_file())) << "a link is nothing registering left";

    EXPECT_FALSE(register_activation(program));
    EXPECT_FALSE(fs::is_symlink(activation_file()));
    EXPECT_EQ(read(activation_file()), activation_text(program));
    EXPECT_EQ(read(target), c.target_text);
  }

}

// A file at the place is the dispatcher's own only when it is read whole and names the
// dispatcher's service alone: registering rewrites such a file and unregistering removes it;
// another's is neither replaced nor removed.
TEST_F(BusActivation, AFileAtItsPlaceIsTheDispatchersOnlyWhenReadWholeAndNamingItsService) {
  const std::string program = "/opt/zov/ZOV_Comm_Dispatcher";
  const std::string other_service = "[D-BUS Service]\nName=Other.Application\nExec=/bin/other\n";
  std::string crlf;
  for (const char c : activation_text("/opt/old/ZOV_Comm_Dispatcher"))
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Case {
    const char* what;
    std::string stored;
    bool own;
  };
  for (const Case& c :
       {Case{"another service's file", other_service, false},
        Case{"the dispatcher's header followed by another name", activation_text(program) + "Name=Other.Application\n",
             false},
        Case{"another service's file longer than the longest read",
             other_service + "# " + std::string(5000, 'x') + "\n", false},
        Case{"the dispatcher's text, then more than the longest read", activation_text(program) + std::string(5000, '#'),
             false},
        Case{"the dispatcher's own file with CR LF line ends", crlf, true}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::create_directories(fs::path(activation_file()).parent_path());
    std::ofstream(activation_file(), std::ios::binary) << c.stored;
    const std::optional<ActivationFailure> registered = register_activation(program);
    if (c.own) {
      EXPECT_FALSE(registered);
      EXPECT_EQ(read(activation_file()), activation_text(program));
      std::ofstream(activation_file(), std::ios::binary | std::ios::trunc) << c.stored;
    } else {
      EXPECT_EQ(error_of(registered), AnotherServicesFile);
      EXPECT_EQ(read(activation_file()), c.stored);
    }
    EXPECT_FALSE(unregister_activation());
    EXPECT_EQ(fs::exists(activation_file()), !c.own);
    if (!c.own) {
      EXPECT_EQ(read(activation_file()), c.stored);
    }
  }
}

TEST_F(BusActivation, APathTheBusCouldReadOtherwiseIsNotWritten) {
  for (const char* path : {"relative/ZOV_Comm_Dispatcher", "/a\"b/ZOV_Comm_Dispatcher", "/a$HOME/x", "/a\nExec=x",
                           "/a\\b", "/a`id`"}) {
    EXPECT_EQ(error_of(register_activation(path)), EINVAL) << path;
  }
  EXPECT_FALSE(fs::exists(activation_file()));
}

} // namespace
} // namespace dispatcher::app
