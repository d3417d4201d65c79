/*
 * Checks how c_program_starter finds companion programs and starts them. Temporary folders stand
 * for the program folder, filled with scripts in the layout a test needs. Some tests really start
 * a script and wait for the marker it leaves, others pass in a launcher that records the path, so
 * that the chosen file can be compared without running it. The BuildsPrograms tests use the
 * programs of the build instead, and the last one runs the real editor.
 */
#include "main/companions/c_program_starter.h"

#include "main/companions/tests/companions_test_support.h"
#include "platform/text/tests/test_support.h"

#include "platform/gui/single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace companions_test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The folder is deleted together with its QTemporaryDir, so the object must outlive each use of
// the returned path.
std::string folder_of(const QTemporaryDir& dir) { return dir.path().toStdString(); }

// A session bus on which no name has an owner.
bool nothing_owned(std::string_view) { return false; }

} // namespace

TEST(SuitePrograms, TheRecordViewerIsFoundWithoutCaseAndStarted) {
  QTemporaryDir program_folder;
  write_script(folder_of(program_folder), "kelvara/KELVARA", LeavesMarker);
  StartMarker marker(folder_of(program_folder) + "/kelvara/started");

  // With no launcher given the program is really started. The result tells only that the start
  // succeeded, so the marker has to be waited for as proof that the script ran.
  c_program_starter starter(folder_of(program_folder));
  EXPECT_EQ(starter.open_suite_program(companions::RecordViewer), start_result::started);
  EXPECT_TRUE(marker.wait_started());
}

TEST(SuitePrograms, EachCompanionPathNamesItsProgramBelowTheProgramFolder) {
  QTemporaryDir program_folder;
  const std::string viewer = write_script(folder_of(program_folder), "kelvara/KELVARA", "");
  const std::string editor = write_script(folder_of(program_folder), "Pentrix/zov_pentrix", "");

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  EXPECT_EQ(starter.open_suite_program(companions::RecordViewer), start_result::started);
  EXPECT_EQ(starter.open_suite_program(companions::DiagramEditor), start_result::started);
  // The recorded paths carry the upper and lower case found on disk, not that of the companion's
  // own path.
  EXPECT_THAT(launcher.started, ElementsAre(viewer, editor));
}

TEST(SuitePrograms, WhatIsNoProgramBelowTheProgramFolderStartsNothing) {
  QTemporaryDir program_folder;
  const std::string folder = folder_of(program_folder);
  std::filesystem::create_directories(folder + "/plain");
  std::ofstream(folder + "/plain/Plain") << "#!/bin/sh\n"; // not executable
  std::filesystem::create_directories(folder + "/folder/Folder");
  // Lies directly in the program folder, so that the paths with ".." below have a real file they
  // could reach if such steps were followed.
  write_script(folder, "Outside", "");

  RecordingLauncher launcher;
  c_program_starter starter(folder, launcher.launcher());
  // In turn: a folder that does not exist, a path without a program, a file that is not
  // executable, a folder in place of the program, a step upwards, and two paths that name nothing.
  // The second member is empty, so no other name can help.
  for (const char* path : {"\\Kelvara\\Kelvara.exe", "\\kelvara", "\\Plain\\Plain.exe",
                           "\\Folder\\Folder.exe", "\\plain\\..\\Outside", "", "\\"})
    EXPECT_EQ(starter.open_suite_program({path, ""}), start_result::missing) << path;
  // Here the path finds nothing and the result rests on the second member, a name looked for
  // directly in the program folder. "Plain" and "folder" meet only folders there, the others are
  // no bare file names.
  for (const char* name : {"Plain", "folder", "../Outside", "plain/Plain", ".."})
    EXPECT_EQ(starter.open_suite_program({"\\None\\None.exe", name}), start_result::missing) << name;
  EXPECT_THAT(launcher.started, IsEmpty());
}

TEST(SuitePrograms, AMissingProgramIsToldApartFromOneThatDoesNotStart) {
  QTemporaryDir program_folder;
  c_program_starter starter(folder_of(program_folder));
  EXPECT_EQ(starter.open_suite_program(companions::RecordViewer), start_result::missing);
  c_program_starter by_name(folder_of(program_folder), c_program_starter::start_detached, nothing_owned);
  // With no owner on the bus the starter goes on to look for a file, and the unique name keeps a
  // program installed on this machine from being found on the PATH.
  EXPECT_EQ(by_name.start_or_activate_session_program(unique_name("ZOV_SerialServer"), companions::SerialServerBusName),
            start_result::missing);
  EXPECT_FALSE(c_program_starter::start_detached(folder_of(program_folder) + "/nothing"));

  write_script(folder_of(program_folder), "Kelvara", "");
  // The file exists this time and the launcher turns it down, so the result is failed and not
  // missing.
  c_program_starter refusing(folder_of(program_folder), [](const std::string&) { return false; });
  EXPECT_EQ(refusing.open_suite_program(companions::RecordViewer), start_result::failed);
}

TEST(SuitePrograms, TheProgramFolderIsTheExecutablesNotTheWorkingFolder) {
  QTemporaryDir program_folder, working_folder;
  // Both folders hold the same layout, so only the recorded path tells which of them was searched.
  const std::string viewer = write_script(folder_of(program_folder), "Kelvara/Kelvara", "");
  write_script(folder_of(working_folder), "Kelvara/Kelvara", "");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_of(working_folder));
  zov::test::ScopedEnv program_dir("ZOV_PROGRAM_DIR", folder_of(program_folder));

  RecordingLauncher launcher;
  // Without a folder given, the starter has to work out the program folder itself, here from
  // ZOV_PROGRAM_DIR.
  c_program_starter starter(std::nullopt, launcher.launcher());
  starter.open_suite_program(companions::RecordViewer);
  // Set back before the temporary working folder is deleted at the end of the test, so that later
  // tests do not run in a folder that is gone.
  std::filesystem::current_path(previous);
  EXPECT_THAT(launcher.started, ElementsAre(viewer));
}

TEST(CompanionByName, StartsTheProgramFromTheProgramFolderWhenNoneRuns) {
  QTemporaryDir program_folder;
  const std::string name = unique_name("ZOV_Comm_Dispatcher");
  write_script(folder_of(program_folder), name, LeavesMarker);
  StartMarker marker(folder_of(program_folder) + "/started");

  c_program_starter starter(folder_of(program_folder), c_program_starter::start_detached, nothing_owned);
  EXPECT_EQ(starter.start_or_activate_session_program(name, companions::DispatcherBusName), start_result::started);
  EXPECT_TRUE(marker.wait_started());
}

TEST(CompanionByName, IsLookedForInTheProgramFolderWithoutCaseThenOnThePath) {
  QTemporaryDir program_folder, on_path;
  const std::string name = unique_name("ZOV_SerialServer");
  const std::string path_program = write_script(folder_of(on_path), name, "");
  // The relative entry comes first and must not keep the search from reaching the absolute one
  // after it.
  zov::test::ScopedEnv path("PATH", "relative:" + folder_of(on_path));

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher(), nothing_owned);
  // The program folder is still empty, so the PATH supplies the program, and the ".exe" ending is
  // dropped for the search.
  starter.start_or_activate_session_program(name + ".exe", companions::SerialServerBusName);
  const std::string own_program = write_script(folder_of(program_folder), name, "");
  // Changes only the case of the file name. This relies on unique_name adding the same part at
  // each call within a run; otherwise the search for name could not match the renamed file.
  std::filesystem::rename(own_program, folder_of(program_folder) + "/" + unique_name("zov_SERIALserver"));
  // The same starter now finds the new file, so each call searches afresh and the program folder
  // wins over the PATH.
  starter.start_or_activate_session_program(name, companions::SerialServerBusName);
  EXPECT_THAT(launcher.started,
              ElementsAre(path_program, folder_of(program_folder) + "/" + unique_name("zov_SERIALserver")));
  EXPECT_FALSE(starter.find_program("../" + name));
}

TEST(SuitePrograms, WithoutItsFolderTheBuildsProgramBesideTheMainProgramIsStarted) {
  QTemporaryDir program_folder;
  // Kelvara and Pentrix are files here, where the companion paths expect folders of these names.
  // The path therefore leads nowhere and the companion's second name is taken.
  const std::string viewer = write_script(folder_of(program_folder), "Kelvara", "");
  const std::string editor = write_script(folder_of(program_folder), "Pentrix", "");
  write_script(folder_of(program_folder), "ZOV_PENTRIX", ""); // the installed name counts only in its folder

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  EXPECT_EQ(starter.open_suite_program(companions::RecordViewer), start_result::started);
  EXPECT_EQ(starter.open_suite_program(companions::DiagramEditor), start_result::started);
  EXPECT_THAT(launcher.started, ElementsAre(viewer, editor));
}

// The programs the build makes, in the build's program folder: each companion command finds
// exactly the program file of its target.
TEST(BuildsPrograms, EachCompanionCommandFindsTheProgramTheBuildMakes) {
  RecordingLauncher launcher;
  c_program_starter starter(std::string(ZOV_BUILD_PROGRAM_DIR), launcher.launcher());
  // Compares the files themselves, so differently spelled paths to one file count as equal. With
  // the error code a file that does not exist gives false instead of an exception, and an empty
  // result is never dereferenced.
  const auto same_file = [](const std::optional<std::string>& found, const char* built) {
    std::error_code ec;
    return found && std::filesystem::equivalent(*found, built, ec);
  };
  EXPECT_TRUE(same_file(starter.find_suite_program(companions::RecordViewer), ZOV_KELVARA_PROGRAM));
  EXPECT_TRUE(same_file(starter.find_suite_program(companions::DiagramEditor), ZOV_PENTRIX_PROGRAM));
  EXPECT_TRUE(same_file(starter.find_program(companions::Dispatcher), ZOV_DISPATCHER_PROGRAM));

  EXPECT_EQ(starter.open_suite_program(companions::RecordViewer), start_result::started);
  EXPECT_EQ(starter.open_suite_program(companions::DiagramEditor), start_result::started);
  // Stops the test here if a start was not recorded, because the lines below index into the list.
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_TRUE(same_file(launcher.started[0], ZOV_KELVARA_PROGRAM));
  EXPECT_TRUE(same_file(launcher.started[1], ZOV_PENTRIX_PROGRAM));
}

// An editor runs on another display of the same user: the command starts the build's editor
// here, which takes this display's channel instead of handing over to the one elsewhere.
TEST(BuildsPrograms, TheEditorStartsWhileAnotherDisplayHoldsOne) {
  TestApplication app;
  QTemporaryDir channels;
  zov::test::ScopedEnv own_channels{"TMPDIR", folder_of(channels)};
  zov::test::ScopedEnv no_runtime_folder{"XDG_RUNTIME_DIR", std::nullopt}; // the channels lie in TMPDIR
  // The editor inherits this environment. The DISPLAY values are mere names with no display behind
  // them, so it must draw offscreen.
  zov::test::ScopedEnv offscreen{"QT_QPA_PLATFORM", "offscreen"};
  zov::test::ScopedEnv here{"DISPLAY", ":zov-here"};
  using zov::gui::SingleInstanceGuard;
  const std::string editor = "ZOV_Pentrix";
  std::string elsewhere_scope;
  {
    // The scope is worked out while DISPLAY names the other display. The block's end restores
    // ":zov-here", which the editor started later inherits.
    zov::test::ScopedEnv elsewhere_display{"DISPLAY", ":zov-elsewhere"};
    elsewhere_scope = SingleInstanceGuard::display_scope();
  }
  // This guard plays the editor on the other display. Its handler counts requests to come forward,
  // and the count has to stay 0.
  SingleInstanceGuard elsewhere(SingleInstanceGuard::scoped_program(editor, elsewhere_scope));
  int asked_elsewhere = 0;
  elsewhere.set_activation_handler([&] { ++asked_elsewhere; });
  ASSERT_TRUE(elsewhere.acquire());

  // A QProcess of the test's own replaces the detached start, so that the test can see whether the
  // editor still runs and can end it.
  QProcess started;
  c_program_starter starter(std::string(ZOV_BUILD_PROGRAM_DIR), [&](const std::string& path) {
    started.start(QFile::decodeName(path.c_str()), {});
    return started.waitForStarted(20000);
  });
  ASSERT_EQ(starter.open_suite_program(companions::DiagramEditor), start_result::started);
  // The editor answers on this display's channel once it runs; one that handed over ends.
  QDeadlineTimer guard(60000); // only ends a test whose editor never comes up
  bool answers_here = false;
  while (!answers_here && started.state() == QProcess::Running && !guard.hasExpired()) {
    // The guard above lives in this process and gets its requests through the event loop, so
    // without these turns a wrongly sent request would go uncounted.
    QCoreApplication::processEvents();
    answers_here = SingleInstanceGuard::activate_running(editor, SingleInstanceGuard::display_scope());
    if (!answers_here)
      started.waitForFinished(100);
  }
  // Gives a request that arrived last a chance to be counted before the check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(answers_here) << "the editor did not run here";
  EXPECT_EQ(asked_elsewhere, 0) << "the editor of another display was asked";
  // The editor would go on running, so it is ended before the folder with its channels is deleted.
  started.kill();
  started.waitForFinished(20000);
}
