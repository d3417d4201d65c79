#pragma once
// What the viewer's tests share: the viewer's English texts from its language table, a
// temporary folder, files written in one call, and a load host that records what it is asked.

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"
#include "platform/text/tests/test_support.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/c_load_host.h"
#include "viewer/core/comtrade_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace viewer::test {

enum class table_language { english, german };

// Installs the texts of data/language/Kelvara.tsv in one language for its lifetime.
class ViewerTexts {
public:
  explicit ViewerTexts(table_language language = table_language::english);

private:
  zov::test_support::StringTableSet m_texts;
  zov::test_support::StringTablePort m_port;
};

// The English text of id, filled like the viewer fills it.
std::string english(unsigned id, std::initializer_list<std::string> values = {});

using zov::test::TempFolder;
using zov::test::write_file;
std::string read_file(const std::string& path);
// The lines of a text whose every line ends with CR LF (a failure when one does not).
std::vector<std::string> lines_of(const std::string& text);

// Records each request as a word ("reset", "remember <path>", "tree", ...).
class RecordingHost final : public CLoadHost {
public:
  void ResetDisplayToggles() override { calls.push_back("reset"); }
  void RememberLoadedFile(const std::string& path) override { calls.push_back("remember " + path); }
  void ShowInChartView(const std::string& path) override { calls.push_back("show " + path); }
  void RebuildChannelTree() override { calls.push_back("tree"); }
  void LoadSnapshot() override { calls.push_back("snapshot"); }
  void CompleteLoad() override { calls.push_back("complete"); }
  bool WorkspaceChanged() override { return changed; }
  void SaveSnapshot() override { calls.push_back("save snapshot"); }
  CLoadProgress* LoadProgress() override { return progress; }

  bool changed = false;
  CLoadProgress* progress = nullptr;
  std::vector<std::string> calls;
};

// An export dialog that remembers what it was shown and gives the answer set beforehand
// (nothing: cancelled).
class ScriptedChooser final : public CExportChooser {
public:
  std::optional<export_selection> Choose(const std::vector<std::string>& names, const std::string& filter,
                                         const std::string& title, const std::string& extension) override {
    seen_names = names;
    seen_filter = filter;
    seen_title = title;
    seen_extension = extension;
    return answer;
  }
  std::optional<export_selection> answer;
  std::vector<std::string> seen_names;
  std::string seen_filter, seen_title, seen_extension;
};

// A test with the viewer's texts, a scripted user-interaction port, a temporary folder and a
// chart model.
class ViewerTest : public ::testing::Test {
protected:
  ViewerTexts texts;
  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed{boxes};
  TempFolder folder;
  CRecorder model;
};

// A ViewerTest with preferences, a recording host and a loader that takes its libraries from
// the program's folder.
class LoadingTest : public ViewerTest {
protected:
  CPrefs prefs;
  RecordingHost host;
  CRecordLoader loader{model, prefs, host};
};

// The folder of the fake converter libraries.
inline const std::string fixture_folder = ZOV_VIEWER_FIXTURE_DIR;

} // namespace viewer::test
