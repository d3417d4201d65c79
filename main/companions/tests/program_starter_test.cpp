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

std::string folder_of(const QTemporaryDir& dir) { return dir.path().toStdString(); }

} // namespace

TEST(SuitePrograms, TheRecordViewerIsFoundWithoutCaseAndStarted) {
  QTemporaryDir program_folder;
  write_script(folder_of(program_folder), "kelvara/KELVARA", LeavesMarker);
  StartMarker marker(folder_of(program_folder) + "/kelvara/started");

  c_program_starter starter(folder_of(program_folder));
  EXPECT_TRUE(starter.open_suite_program("\\Kelvara\\Kelvara.exe"));
  EXPECT_TRUE(marker.wait_started());
}

TEST(SuitePrograms, EachCompanionPathNamesItsProgramBelowTheProgramFolder) {
  QTemporaryDir program_folder;
  const std::string viewer = write_script(folder_of(program_folder), "kelvara/KELVARA", "");
  const std::string editor = write_script(folder_of(program_folder), "Pentrix/zov_pentrix", "");

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  EXPECT_TRUE(starter.open_suite_program("\\Kelvara\\Kelvara.exe"));
  EXPECT_TRUE(starter.open_suite_program("\\PENTRIX\\ZOV_PENTRIX.EXE"));
  EXPECT_THAT(launcher.started, ElementsAre(viewer, editor));
}

TEST(SuitePrograms, WhatIsNoProgramBelowTheProgramFolderStartsNothing) {
  QTemporaryDir program_folder;
  const std::string folder = folder_of(program_folder);
  std::filesystem::create_directories(folder + "/plain");
  std::ofstream(folder + "/plain/Plain") << "#!/bin/sh\n"; // not executable
  std::filesystem::create_directories(folder + "/folder/Folder");
  write_script(folder, "Outside", "");

  RecordingLauncher launcher;
  c_program_starter starter(folder, launcher.launcher());
  for (const char* path : {"\\Kelvara\\Kelvara.exe", "\\kelvara", "\\Plain\\Plain.exe",
                           "\\Folder\\Folder.exe", "\\plain\\..\\Outside", "", "\\"})
    EXPECT_FALSE(starter.open_suite_program(path)) << path;
  EXPECT_THAT(launcher.started, IsEmpty());
}

TEST(SuitePrograms, AMissingProgramStartsNothingAndDoesNotCrash) {
  QTemporaryDir program_folder;
  c_program_starter starter(folder_of(program_folder));
  EXPECT_FALSE(starter.open_suite_program("\\Kelvara\\Kelvara.exe"));
  EXPECT_EQ(starter.start_or_activate(unique_name("ZOV_SerialServer")), 1);
  EXPECT_FALSE(c_program_starter::start_detached(folder_of(program_folder) + "/nothing"));
}

TEST(SuitePrograms, TheProgramFolderIsTheExecutablesNotTheWorkingFolder) {
  QTemporaryDir program_folder, working_folder;
  const std::string viewer = write_script(folder_of(program_folder), "Kelvara/Kelvara", "");
  write_script(folder_of(working_folder), "Kelvara/Kelvara", "");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_of(working_folder));
  zov::test::ScopedEnv program_dir("ZOV_PROGRAM_DIR", folder_of(program_folder));

  RecordingLauncher launcher;
  c_program_starter starter(std::nullopt, launcher.launcher());
  starter.open_suite_program("\\Kelvara\\Kelvara.exe");
  std::filesystem::current_path(previous);
  EXPECT_THAT(launcher.started, ElementsAre(viewer));
}

TEST(CompanionByName, StartsNothingWhileAProcessOfThatNameRuns) {
  QTemporaryDir elsewhere, program_folder;
  RunningScript serial_server(write_script(folder_of(elsewhere), "ZOV_SerialServer", WaitsForInput));
  write_script(folder_of(program_folder), "ZOV_SerialServer", "");

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  EXPECT_EQ(starter.start_or_activate("zov_serialserver"), 1);
  EXPECT_THAT(launcher.started, IsEmpty());
}

TEST(CompanionByName, StartsTheProgramFromTheProgramFolderWhenNoneRuns) {
  QTemporaryDir program_folder;
  const std::string name = unique_name("ZOV_Comm_Dispatcher");
  write_script(folder_of(program_folder), name, LeavesMarker);
  StartMarker marker(folder_of(program_folder) + "/started");

  c_program_starter starter(folder_of(program_folder));
  EXPECT_EQ(starter.start_or_activate(name), 1);
  EXPECT_TRUE(marker.wait_started());
}

TEST(CompanionByName, ARunningProgramWhoseNameOnlyBeginsWithTheNameDoesNotCount) {
  QTemporaryDir elsewhere, program_folder;
  const std::string name = unique_name("ZOV_Comm_Dispatcher");
  RunningScript longer(write_script(folder_of(elsewhere), name + "X", WaitsForInput));
  const std::string program = write_script(folder_of(program_folder), name, "");

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  starter.start_or_activate(name);
  EXPECT_THAT(launcher.started, ElementsAre(program));
}

TEST(CompanionByName, IsLookedForInTheProgramFolderWithoutCaseThenOnThePath) {
  QTemporaryDir program_folder, on_path;
  const std::string name = unique_name("ZOV_SerialServer");
  const std::string path_program = write_script(folder_of(on_path), name, "");
  zov::test::ScopedEnv path("PATH", "relative:" + folder_of(on_path));

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  starter.start_or_activate(name + ".exe");
  const std::string own_program = write_script(folder_of(program_folder), name, "");
  std::filesystem::rename(own_program, folder_of(program_folder) + "/" + unique_name("zov_SERIALserver"));
  starter.start_or_activate(name);
  EXPECT_THAT(launcher.started,
              ElementsAre(path_program, folder_of(program_folder) + "/" + unique_name("zov_SERIALserver")));
  EXPECT_FALSE(starter.find_program("../" + name));
}

TEST(CompanionByName, ARunningSuiteProgramIsBroughtToTheFrontAndNothingStarts) {
  int argc = 1;
  char name_arg[] = "program_starter_test";
  char* argv[] = {name_arg, nullptr};
  QCoreApplication app(argc, argv);
  QTemporaryDir program_folder;
  const std::string name = unique_name("ZOV_Comm_Dispatcher");
  write_script(folder_of(program_folder), name, "");
  zov::gui::SingleInstanceGuard running(name);
  ASSERT_TRUE(running.acquire());
  int raised = 0;
  running.set_activation_handler([&] { ++raised; });

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  EXPECT_EQ(starter.start_or_activate(name), 1);
  QDeadlineTimer guard(20000); // only ends a test whose request never arrives
  while (raised == 0 && !guard.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  EXPECT_EQ(raised, 1);
  EXPECT_THAT(launcher.started, IsEmpty());
}

TEST(SuitePrograms, WithoutItsFolderAProgramBesideTheMainProgramIsStarted) {
  QTemporaryDir program_folder;
  const std::string viewer = write_script(folder_of(program_folder), "Kelvara", "");
  const std::string editor = write_script(folder_of(program_folder), "ZOV_PENTRIX", "");
  write_script(folder_of(program_folder), "Outside", "");

  RecordingLauncher launcher;
  c_program_starter starter(folder_of(program_folder), launcher.launcher());
  EXPECT_TRUE(starter.open_suite_program("\\Kelvara\\Kelvara.exe"));
  EXPECT_TRUE(starter.open_suite_program("\\PENTRIX\\ZOV_PENTRIX.EXE"));
  for (const char* path : {"\\x\\..\\Outside", "\\Kelvara\\..\\Outside", "\\a\\b\\Nothing"})
    EXPECT_FALSE(starter.open_suite_program(path)) << path;
  EXPECT_THAT(launcher.started, ElementsAre(viewer, editor));
}
