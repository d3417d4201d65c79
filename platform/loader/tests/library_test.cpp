/*
 * Loads small fixture modules through Library and checks the path chosen, the entry points found,
 * and the state and error text after a failure. Further tests plant real modules in the working
 * folder to show that a relative name or folder does not reach them, and check the path functions
 * against the program, the platform library and a loaded module. Some tests set ZOV_PROGRAM_DIR or
 * the working folder, which belong to the whole process, so they hold them in scoped objects.
 */
#include "platform/loader/library.h"

#include "platform/loader/module_path.h"
#include "platform/loader/tests/loader_test_support.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace zov {
namespace {

using test::FixtureFolder;

TEST(Library, LoadsByTheSystemNameAndFindsItsEntryPoints) {
  Library library;
  ASSERT_TRUE(library.load("TEST_MODULE.DLL", FixtureFolder)) << library.error();
  // The request was in capitals with ".DLL"; the path must carry the file's own spelling.
  EXPECT_EQ(library.path(), test::fixture("test_module.so"));
  EXPECT_NE(std::getenv("ZOV_TEST_MODULE_LOADED"), nullptr); // its constructor ran

  auto log_in = library.get_proc_as<int (*)(void*, void**)>("_LOG_IN@8");
  ASSERT_NE(log_in, nullptr) << library.error();
  int host = 0;
  void* plugin = nullptr;
  // The function hands its first argument back through the second, so a plugin equal to &host
  // shows that both arguments arrived in their places.
  EXPECT_EQ(log_in(&host, &plugin), 1);
  EXPECT_EQ(plugin, &host);

  auto set_can_id = library.get_proc_as<int (*)(int&, int&)>("?SetCanId@@YAHAAH0@Z");
  ASSERT_NE(set_can_id, nullptr);
  // The -1 differs from the expected 7, so the number must have been written by the call through
  // its reference.
  int chosen = 0, number = -1;
  EXPECT_EQ(set_can_id(chosen, number), 1);
  EXPECT_EQ(number, 7);

  auto plain = library.get_proc_as<int (*)(int)>("test_module_plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain(21), 42);
}

TEST(Library, AModuleWithoutANameHasNoSuchExport) {
  Library library;
  ASSERT_TRUE(library.load("test_module", FixtureFolder)) << library.error();
  const char* missing[] = {
      "_LOG_OUT@0",          // not in its table
      "_log_in@8",           // names compare with case, as the system's do
      "test_module_hidden",  // defined, but not exported
      "malloc",              // exported by a library the module depends on, not by the module
      "",
  };
  for (const char* name : missing) {
    EXPECT_EQ(library.get_proc(name), nullptr) << name;
    // The message must quote the name asked for; for the empty name that means a bare pair of
    // quotes.
    EXPECT_NE(library.error().find(std::string("\"") + name + "\""), std::string::npos) << library.error();
  }
}

TEST(Library, WalksNoFurtherThanTheExportLimit) {
  Library library;
  ASSERT_TRUE(library.load("TEST_MODULE_LONG_TABLE.DLL", FixtureFolder)) << library.error();
  // The name that is found comes first: without it, the null for the second could also mean that
  // no export can be found at all.
  EXPECT_NE(library.get_proc("within_limit"), nullptr);
  EXPECT_EQ(library.get_proc("beyond_limit"), nullptr);
}

TEST(Library, LoadsFromTheProgramFolderByDefault) {
  test::ScopedEnv program("ZOV_PROGRAM_DIR", FixtureFolder);
  Library library;
  ASSERT_TRUE(library.load("Test_Module.dll")) << library.error();
  EXPECT_EQ(library.path(), test::fixture("test_module.so"));
}

TEST(Library, FreeForgetsTheModule) {
  Library library;
  ASSERT_TRUE(library.load("test_module.so", FixtureFolder));
  Library moved = std::move(library);
  // The moved-from object must report nothing loaded, or two objects would answer for one module.
  EXPECT_FALSE(library.is_loaded());
  EXPECT_TRUE(moved.is_loaded());
  moved.free();
  EXPECT_FALSE(moved.is_loaded());
  // A lookup after free() gives null instead of reaching into the module that was let go.
  EXPECT_EQ(moved.get_proc("_LOG_IN@8"), nullptr);
  moved.free(); // a second free does nothing
}

TEST(Library, FailuresSayWhy) {
  test::TempFolder folder;
  // The file exists under a matching name but holds plain text, so the search succeeds and it is
  // the dynamic loader that refuses it. That separates LoaderRefused from FileMissing.
  test::write_file(folder / "broken.so", "this is no library");
  Library library;

  EXPECT_FALSE(library.load("NO_SUCH_LIBRARY.DLL", FixtureFolder));
  // The message names the file that was looked for, with ".so", not the name as it was requested.
  EXPECT_NE(library.error().find("NO_SUCH_LIBRARY.so"), std::string::npos) << library.error();
  EXPECT_EQ(library.status().state, LoadState::FileMissing);
  EXPECT_NE(library.status().detail.find("NO_SUCH_LIBRARY.so"), std::string::npos) << library.status().detail;

  EXPECT_FALSE(library.load("BROKEN.DLL", folder.path()));
  EXPECT_NE(library.error().find(folder / "broken.so"), std::string::npos) << library.error();
  // A message that merely repeats the path must not pass: for a path of 30 characters it needs at
  // least 51.
  EXPECT_GT(library.error().size(), (folder / "broken.so").size() + 20) << "no reason given: " << library.error();
  EXPECT_FALSE(library.is_loaded());
  EXPECT_EQ(library.status().state, LoadState::LoaderRefused);
  EXPECT_FALSE(library.status().detail.empty()) << "the dynamic loader's own message is kept";
  EXPECT_NE(library.error().find(library.status().detail), std::string::npos) << library.error();

  // The module's name is good here; the relative folder alone makes the request invalid.
  EXPECT_FALSE(library.load("TEST_MODULE.DLL", "relative/folder"));
  EXPECT_EQ(library.status().state, LoadState::InvalidRequest);

  // The same object is used again after three failed loads, so a success must replace the state
  // they left.
  ASSERT_TRUE(library.load("TEST_MODULE.DLL", FixtureFolder)) << library.error();
  EXPECT_EQ(library.status().state, LoadState::Loaded);
  EXPECT_EQ(library.get_proc("_LOG_OUT@0"), nullptr);
  // A failed lookup replaces the Loaded state although the module is still loaded, and the detail
  // is the bare export name.
  EXPECT_EQ(library.status(), (LoadStatus{LoadState::ExportMissing, "_LOG_OUT@0"}));
  library.free();
  EXPECT_EQ(library.status().state, LoadState::ExportMissing) << "the last failure stays readable";
}

// Changes the working folder for the length of a test.
class ScopedWorkingFolder {
public:
  // The old folder is stored before the body changes it. If the new folder cannot be entered,
  // current_path throws and the working folder stays as it was.
  explicit ScopedWorkingFolder(const std::string& folder) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingFolder() { std::filesystem::current_path(m_old); }

private:
  std::filesystem::path m_old;
};

TEST(Library, NeverOpensAFileFromTheWorkingFolder) {
  test::TempFolder work;
  const std::string planted = work / "cwd_module.so";
  // The planted files are copies of a module that loads elsewhere in these tests, so a load that
  // fails below cannot be blamed on their contents.
  std::filesystem::copy_file(test::fixture("test_module.so"), planted);
  std::filesystem::create_directories(work / "sub");
  std::filesystem::copy_file(test::fixture("test_module.so"), work / "sub/cwd_module.so");
  // Declared after `work`, so it is destroyed first and the process has left the folder before
  // `work` goes.
  ScopedWorkingFolder cwd(work.path());
  test::ScopedEnv program("ZOV_PROGRAM_DIR", FixtureFolder);

  // by_file selects load_file, which gets the name alone; the other cases pass name and folder to
  // load, where an empty folder means the program folder.
  struct Case { const char* name; std::string folder; bool by_file; };
  const Case cases[] = {
      {"cwd_module.so", "", true},
      {"./cwd_module.so", "", true},
      {"sub/cwd_module.so", "", true},
      {"cwd_module.so", "", false},          // not in the program folder
      {"CWD_MODULE.DLL", ".", false},
      {"CWD_MODULE.DLL", "sub", false},
      {"./cwd_module.so", FixtureFolder, false},
      {"sub/cwd_module.so", work.path(), false},
      {"..\\cwd_module.so", work / "sub", false},
  };
  for (const Case& c : cases) {
    // A new object for each case, so the error checked below cannot be left over from the case
    // before.
    Library library;
    const bool loaded = c.by_file ? library.load_file(c.name) : library.load(c.name, c.folder);
    EXPECT_FALSE(loaded) << c.name << " in \"" << c.folder << "\" opened " << library.path();
    EXPECT_FALSE(library.error().empty());
  }
  // Looks beyond the return values: a planted copy that stayed mapped would show up here even if
  // the load had reported failure.
  EXPECT_FALSE(test::is_mapped(planted));
  EXPECT_FALSE(test::is_mapped(work / "sub/cwd_module.so"));
}

TEST(ModulePath, NamesTheProgramAndTheModuleOfAnAddress) {
  const std::string exe = executable_path();
  EXPECT_EQ(std::filesystem::path(exe).filename(), "platform_loader_tests");
  EXPECT_EQ(std::filesystem::path(module_path_of(reinterpret_cast<const void*>(&executable_path))).filename(),
            "libzov_platform.so");

  // Static, so that it lies in the program's own image; a plain local would be on the stack, which
  // belongs to no module.
  static const int in_this_program = 0;
  EXPECT_EQ(module_path_of(&in_this_program), exe);
  EXPECT_EQ(module_path_of(nullptr), "");

  Library library;
  ASSERT_TRUE(library.load("test_module", FixtureFolder));
  // Goes the way back, from an entry point to the file it was loaded from.
  EXPECT_EQ(module_path_of(library.get_proc("test_module_plain")), test::fixture("test_module.so"));
  EXPECT_EQ(module_folder_of(library.get_proc("test_module_plain")), FixtureFolder);
}

TEST(ModulePath, ProgramFolderIsTheExecutablesUnlessConfigured) {
  {
    test::ScopedEnv program("ZOV_PROGRAM_DIR", std::nullopt);
    EXPECT_EQ(program_folder(), folder_of(executable_path()));
  }
  {
    test::ScopedEnv program("ZOV_PROGRAM_DIR", "/opt/zov/bin");
    // This folder need not exist, since program_folder() looks only at the leading slash.
    EXPECT_EQ(program_folder(), "/opt/zov/bin");
  }
  {
    test::ScopedEnv program("ZOV_PROGRAM_DIR", "relative/bin");
    EXPECT_EQ(program_folder(), folder_of(executable_path()));
  }
}

} // namespace
} // namespace zov
