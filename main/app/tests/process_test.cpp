// The program Halvane itself, started as a process on the offscreen platform: its first start
// and what it leaves in the store, and a second start while one runs. Where a test needs the
// program to end by itself, it runs the program in its screenshot harness.

#include "common/registry/registry.h"
#include "common/prefs/app_profile.h"
#include "main/app/tests/halvane_test_support.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <cstdio>

namespace {

using halvane_test::HalvaneTest;
using zov::gui::testing::run_until;

// Starts the built program as a child process on the same store as the fixture, so each side sees
// what the other wrote. In the later tests the first instance is the fixture's own, living in the
// test process, and only the second is a child.
class Program : public HalvaneTest {
protected:
  // Halvane with the test's store on the offscreen platform; with a screenshot file, Halvane
  // in the harness that writes the screenshot and then closes the main window.
  void prepare(QProcess& program, const QString& screenshot = {}) const {
    // Starts from the test's own environment and replaces just the store's folder and the
    // platform, so whatever else the program needs from its surroundings stays.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOV_REGISTRY"), QString::fromStdString(m_folder));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    if (screenshot.isEmpty()) {
      program.setProgram(QStringLiteral(ZOV_HALVANE_PATH));
    } else {
      program.setProgram(QStringLiteral(ZOV_HALVANE_SCREENSHOT_PATH));
      program.setArguments({screenshot});
    }
    // The child's output goes straight to the test's log.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
  }

  // Uses run_until and not QProcess::waitForFinished, which would block this process while the
  // first instance in it still has to respond. A process that failed to start is also NotRunning,
  // so waitForStarted is checked before this.
  static bool finished(QProcess& program, int timeout_ms) {
    return run_until([&] { return program.state() == QProcess::NotRunning; }, timeout_ms);
  }
};

using halvane_test::stored_number;
using halvane_test::stored_text;

TEST_F(Program, FirstStartLeavesThePreferencesAndComesBackWhereItWas) {
  // The place is stored before the start, so the program has something to restore: 700 - 40 gives
  // a frame 660 wide.
  for (const auto& [entry, value] : {std::pair{"Status", 1}, std::pair{"Left", 40}, std::pair{"Top", 30},
                                     std::pair{"Right", 700}, std::pair{"Bottom", 500}})
    ASSERT_TRUE(app_profile::write_int("Frame", entry, value));

  const QString folder = QStringLiteral(ZOV_TEST_OUTPUT_DIR);
  QDir().mkpath(folder);
  const QString shot = folder + QStringLiteral("/halvane_program.png");
  // A picture left by an earlier run must not pass for this one's.
  QFile::remove(shot);
  QProcess program;
  prepare(program, shot);
  program.start();
  ASSERT_TRUE(program.waitForStarted(10000));
  ASSERT_TRUE(finished(program, 30000)) << "the program closes itself after the screenshot";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);

  // The store is read only after the process has ended, since the frame's place is written at the
  // close.
  EXPECT_EQ(stored_text(prefs::dx_verbindung), "AUS");
  EXPECT_EQ(stored_number("F1_DXN-KUV_minor"), 6);
  EXPECT_EQ(stored_number("DL_DXN-KUV_major"), 3);
  EXPECT_EQ(stored_number("T_DXN-KUV_ss"), 0);
  EXPECT_EQ(app_profile::get_int("Frame", "Left"), 40) << "restored, then kept again at the close";
  EXPECT_EQ(app_profile::get_int("Frame", "Top"), 30);
  EXPECT_EQ(app_profile::get_int("Frame", "Right"), 700);
  EXPECT_EQ(app_profile::get_int("Frame", "Bottom"), 500);

  const QImage picture(shot);
  ASSERT_FALSE(picture.isNull()) << shot.toStdString();
  // 660 is the stored Right less the stored Left.
  EXPECT_GE(picture.width(), 660) << "the frame as restored, with the splash screen";
  std::printf("screenshot: %s\n", shot.toUtf8().constData());
}

TEST_F(Program, SecondStartBringsTheFirstToTheFrontAndEnds) {
  ASSERT_TRUE(start());
  // Minimised first, so that coming to the front can be seen as a change of state. The wait
  // matters too: a frame not yet minimised would meet the last check at once.
  frame().showMinimized();
  ASSERT_TRUE(run_until([&] { return frame().isMinimized(); }));

  QProcess second;
  // Without a screenshot file this is the plain program, which does not close itself after a
  // picture; its ending within the time limit means it gave way to the first instance.
  prepare(second);
  second.start();
  ASSERT_TRUE(second.waitForStarted(10000));
  ASSERT_TRUE(finished(second, 30000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(run_until([&] { return !frame().isMinimized(); })) << "the first instance came to the front";
  EXPECT_TRUE(frame().isVisible());
}

TEST_F(Program, WithTheDeveloperViewsASecondInstanceRunsBesideTheFirst) {
  ASSERT_TRUE(start());
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  // Written after the first instance has started and before the second does, which finds it
  // through the shared store.
  ASSERT_TRUE(registry.Write(prefs::developer, prefs::developer_on));

  const QString shot = QStringLiteral(ZOV_TEST_OUTPUT_DIR) + QStringLiteral("/halvane_second.png");
  QDir().mkpath(QStringLiteral(ZOV_TEST_OUTPUT_DIR));
  QFile::remove(shot);
  QProcess second;
  prepare(second, shot);
  second.start();
  ASSERT_TRUE(second.waitForStarted(10000));
  ASSERT_TRUE(finished(second, 30000));
  EXPECT_EQ(second.exitCode(), 0);
  // The exit code alone would not tell, as a second instance that gives way also ends with 0; only
  // the picture shows that this one ran.
  EXPECT_TRUE(QFileInfo::exists(shot)) << "the second instance came up and ran";
  EXPECT_TRUE(frame().isVisible()) << "the first runs on";
}

TEST_F(Program, AnotherStoreIsAnotherInstance) {
  ASSERT_TRUE(start());
  const std::string first = app->class_name();
  EXPECT_EQ(first, CHalvaneApp::instance_name()) << "the same name whenever it is built";
  // Gives the fixture another store folder while the first name is kept as a copy, so the name
  // built next belongs to the new store.
  make_folder();
  EXPECT_NE(CHalvaneApp::instance_name(), first);
}

} // namespace
