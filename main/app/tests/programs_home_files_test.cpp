// The built programs with a file dialog, each started in an empty home of its own on the test
// program's X server under its window manager, used as a person does: each file dialog (and a
// print dialog) opened by its key, found whole on the screen and centred over the main window,
// moved to another folder in it, cancelled by its close box, and the program ended by
// its main window's close box. What the program then left in its home is the settings store
// alone: Qt's dialogs keep no state (the folders last visited, in Qt's "QtProject.conf"), and no
// other file is written outside the suite's one writer.

#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/window_manager.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace zov::gui::testing;

// A dialog opened by a key typed with Ctrl into the main window, the title it shows, and
// whether it is a file dialog (moved to another folder before it is cancelled).
struct KeyDialog {
  unsigned long key;
  const char* title;
  bool file_dialog = true;
};

struct ProgramCase {
  const char* program;
  const char* first_window;      // shown at the start; Return answers it when it is not the main one
  const char* main_window;       // closed by its close box to end the program
  std::vector<KeyDialog> dialogs;
};

// The program's environment: an empty home of its own below root, every XDG folder in it, and
// the settings store where the program keeps it by default (in the home's configuration folder).
QProcessEnvironment program_environment(const std::string& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString folder = QString::fromStdString(home);
  environment.insert(QStringLiteral("HOME"), folder);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/.cache"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/.local/share"));
  environment.insert(QStringLiteral("XDG_STATE_HOME"), folder + QStringLiteral("/.local/state"));
  environment.remove(QStringLiteral("ZOV_REGISTRY"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
  environment.remove(QStringLiteral("LC_ALL"));
  environment.remove(QStringLiteral("LC_MESSAGES"));
  return environment;
}

// Every file in home outside the settings store, with its mode; empty when there is none.
std::string files_outside_store(const std::string& home) {
  namespace fs = std::filesystem;
  const fs::path store = fs::path(home) / ".config/zov/registry";
  std::string found;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(home, error); !error && entry != fs::recursive_directory_iterator();
       entry.increment(error)) {
    if (entry->is_directory() && !entry->is_symlink())
      continue;
    if (entry->path().parent_path() == store)
      continue;
    struct stat info {};
    ::lstat(entry->path().c_str(), &info);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
    found += "\n  " + entry->path().string() + " (mode " + mode + ")";
  }
  if (error)
    found += "\n  the home could not be read: " + error.message();
  return found;
}

// Where the program's dialog stands: whole on the screen, centred over the main window.
std::string dialog_place_faults_of(const ProcessWindow& dialog, const ProcessWindow& main_window) {
  const std::optional<QRect> frame = frame_of(dialog);
  if (!frame)
    return "the dialog went";
  return dialog_place_faults(*frame, frame_of(main_window), QGuiApplication::primaryScreen()->availableGeometry());
}

// Waits until the program shows no window titled title.
bool gone(StartedProgram& program, const std::string& title) {
  return run_until([&] { return program.shown_titles().find("\"" + title + "\"") == std::string::npos; }, 10000);
}

constexpr int KeyTries = 10;
constexpr int KeyWaitMs = 1000;

// Opens one dialog by its key, finds it whole on the screen and centred over the main window,
// moves a file dialog to the folder above the one it shows ("..", Return in its file name
// field), and cancels it by its close box.
void walk_file_dialog(StartedProgram& program, const ProcessWindow& main_window, const KeyDialog& dialog) {
  SCOPED_TRACE(dialog.title);
  // A program may show its main window before its keys work: the key is typed again until the
  // dialog shows (once it does, the key goes to the dialog, which has no use for it).
  std::optional<ProcessWindow> shown;
  for (int typed = 0; typed < KeyTries && !shown; ++typed) {
    press_key(main_window, dialog.key, true);
    shown = program.window_shown(dialog.title, KeyWaitMs);
  }
  ASSERT_TRUE(shown) << "no file dialog; shown:" << program.shown_titles();
  ASSERT_TRUE(run_until([&] { return dialog_place_faults_of(*shown, main_window).empty(); }, KeyWaitMs))
      << dialog_place_faults_of(*shown, main_window);
  if (dialog.file_dialog) {
    for (const unsigned long key : {keysym::Period, keysym::Period, keysym::Return})
      press_key(*shown, key);
    EXPECT_TRUE(program.window_titled(dialog.title)) << "moving to another folder ended the dialog";
  }
  press_close_box(*shown);
  EXPECT_TRUE(gone(program, dialog.title)) << "its close box left it open; shown:" << program.shown_titles();
}

class ProgramsUnderWindowManager : public ::testing::Test {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    test_app();
  }
};

TEST_F(ProgramsUnderWindowManager, FileDialogsLeaveNoFileOutsideTheStore) {
  const ProgramCase cases[] = {
      {ZOV_HALVANE_PROGRAM, "Halvane Soft", "Halvane Soft", {{keysym::O, "Open"}}},
      {ZOV_KELVARA_PROGRAM, "Kelvara", "Kelvara", {{keysym::P, "Print", false}, {keysym::O, "Open"}}},
      {ZOV_PENTRIX_PROGRAM, "New", "Untitled - ZOV PENTRIX - <KUV2-F3>",
       {{keysym::O, "Open"}, {keysym::S, "Save As"}, {keysym::P, "Print", false}}},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.program);
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
      StartedProgram program(c.program, program_environment(home.path().toStdString()));
      std::optional<ProcessWindow> main_window = program.window_titled(c.first_window);
      ASSERT_TRUE(main_window) << "no window \"" << c.first_window << "\"; shown:" << program.shown_titles();
      if (std::string(c.first_window) != c.main_window) {
        press_key(*main_window, keysym::Return);
        main_window = program.window_titled(c.main_window);
        ASSERT_TRUE(main_window) << "no window \"" << c.main_window << "\"; shown:" << program.shown_titles();
      }
      for (const KeyDialog& dialog : c.dialogs)
        walk_file_dialog(program, *main_window, dialog);
      press_close_box(*main_window);
      EXPECT_EQ(program.exit_status(), 0) << "the program did not end by its close box; shown:" << program.shown_titles();
    }
    EXPECT_EQ(files_outside_store(home.path().toStdString()), "");
  }
}

} // namespace
