#pragma once
// Helpers of the companion tests: small shell-script programs in temporary folders, a
// running program that ends when the test lets it, and a launcher that only records.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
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

// A script that leaves the file "started" in its own folder.
inline const std::string LeavesMarker = "touch \"$(dirname \"$0\")/started\"";

// Polls for a file; a generous limit, so a slow machine never fails the test.
inline bool wait_for_file(const std::string& path) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > limit)
      return false;
    QThread::msleep(20);
  }
  return true;
}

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

// A name no other program on this machine carries: the base with this test process's id.
inline std::string unique_name(const std::string& base) {
  return base + "_" + std::to_string(getpid());
}

} // namespace companions_test
