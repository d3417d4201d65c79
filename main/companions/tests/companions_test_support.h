#pragma once
// Helpers of the companion tests: small shell-script programs in temporary folders, the pipe
// a started one answers through, a running program that ends when the test lets it, and a
// launcher that only records.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace companions_test {

// Writes an executable shell script at folder/relative_path (folders made as needed).
inline std::string write_script(const std::string& folder, const std::string& relative_path,
                                const std::string& body) {
  const std::filesystem::path path = std::filesystem::path(folder) / relative_path;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path.string();
}

// A script that says "started" into the pipe of that name in its own folder.
inline const std::string LeavesMarker = "echo started > \"$(dirname \"$0\")/started\"";

// The pipe a started program says "started" into. The test waits for the program's word
// itself (poll on the pipe), never for time to pass; the limit only ends a test whose
// program never starts.
class StartMarker {
public:
  explicit StartMarker(const std::string& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(m_fd, 0) << path;
  }
  ~StartMarker() {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  StartMarker(const StartMarker&) = delete;
  StartMarker& operator=(const StartMarker&) = delete;

  bool wait_started() {
    pollfd watched{m_fd, POLLIN, 0};
    if (m_fd < 0 || ::poll(&watched, 1, 20000) != 1 || !(watched.revents & POLLIN))
      return false;
    char word[16] = {};
    return ::read(m_fd, word, sizeof word - 1) > 0 && std::string(word).rfind("started", 0) == 0;
  }

private:
  int m_fd = -1;
};

// Runs a script that waits on its input, so it lives until the test closes that input.
class RunningScript {
public:
  explicit RunningScript(const std::string& path) {
    m_process.start(QFile::decodeName(path.c_str()), {});
    EXPECT_TRUE(m_process.waitForStarted(20000)) << path;
  }
  ~RunningScript() {
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(20000))
      m_process.kill();
  }

private:
  QProcess m_process;
};

inline const std::string WaitsForInput = "read line";

// A launcher that records the programs it is asked to start, and starts none.
struct RecordingLauncher {
  std::vector<std::string> started;
  auto launcher() {
    return [this](const std::string& path) {
      started.push_back(path);
      return true;
    };
  }
};

// The application object of a test that runs the event loop, made with a name of its own.
class TestApplication {
public:
  TestApplication() = default;

private:
  int m_argc = 1;
  char m_name[24] = "companions_test";
  char* m_argv[2] = {m_name, nullptr};
  QCoreApplication m_app{m_argc, m_argv};
};

// A name no other program on this machine carries: the base with this test process's id.
inline std::string unique_name(const std::string& base) {
  return base + "_" + std::to_string(getpid());
}

} // namespace companions_test
