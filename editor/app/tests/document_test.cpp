// The document: the title for each device type, New and Open that ask before deleting, a
// failed open that leaves an untitled drawing, the three saves with their preparation, the
// password's Cancel and the warning when a protected drawing is saved plainly.

#include "editor/app/c_zov_plonder_doc.h"

#include "common/registry/registry.h"
#include "editor/draw/shapes.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/gui_test_app.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace pentrix {
namespace {

// What the in-memory disk keeps of a drawing is a shape count, not the shapes, so a read gives
// back that many default lines.
struct StoredDrawing {
  std::int32_t type = 0;
  std::int32_t protect = 0;
  std::size_t shapes = 1;
};

class FakePorts final : public DocumentPorts {
public:
  // An empty queue counts as Cancel, so a test gets a cancelled New simply by queuing nothing.
  std::optional<NewDrawingChoice> ask_new_drawing() override {
    ++new_asked;
    if (choices.empty())
      return std::nullopt;
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }
  bool has_file_layer() const override { return true; }
  // The model is touched only once the path is found. Clearing the undo history comes last, so the
  // inserted lines cannot be undone.
  bool read_drawing(const std::string& path, CExtDataModel& model) override {
    const auto it = disk.find(path);
    if (it == disk.end())
      return false;
    model.set_device_type(it->second.type);
    model.set_protection(it->second.protect, 0);
    for (std::size_t i = 0; i < it->second.shapes; ++i)
      model.insert(std::make_unique<draw::LineShape>());
    model.clear_undo_history();
    return true;
  }
  // The protect flag is copied at the moment of the call, so the disk shows the model as the
  // document had prepared it for this save.
  bool write_drawing(const std::string& path, CExtDataModel& model) override {
    disk[path] = {model.device_type(), model.protect_flag(), model.shapes().size()};
    written.push_back(path);
    return true;
  }
  // An unset password stands for Cancel in the password prompt.
  std::optional<std::int32_t> ask_protection_check() override { return password; }

  std::deque<std::optional<NewDrawingChoice>> choices;
  std::map<std::string, StoredDrawing> disk;
  std::vector<std::string> written;
  std::optional<std::int32_t> password;
  int new_asked = 0;
};

class Document : public ::testing::Test {
protected:
  Document() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
    previous = zov::install_ui_port(&ui);
    // A fixed clock makes the save stamp predictable. tm_mon counts from 0 and tm_year from 1900,
    // so 2 and 126 mean March 2026.
    doc.now = [] {
      std::tm t{};
      t.tm_mday = 5;
      t.tm_mon = 2;
      t.tm_year = 126;
      t.tm_hour = 9;
      t.tm_min = 7;
      return t;
    };
  }
  // The body runs before the members are destroyed, so the installed port never points at a dead
  // ui.
  ~Document() override { zov::install_ui_port(previous); }

  // A failed ASSERT leaves only this helper; the calling test runs on.
  void start_new(std::int32_t type, std::string version = "03.00.01") {
    ports.choices.push_back(NewDrawingChoice{type, std::move(version)});
    ASSERT_TRUE(doc.OnNewDocument());
  }

  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  FakePorts ports;
  // Declared after ports, so the document is built later and destroyed earlier than the ports it
  // calls.
  CZOV_PlonderDoc doc{ports};
};

TEST_F(Document, TitleNamesTheDeviceOfEachType) {
  start_new(4, "03.00.00");
  EXPECT_EQ(doc.window_title(), "Untitled - ZOV PENTRIX - <KUV2-T>");
  EXPECT_EQ(doc.model().device_type(), 4);
  EXPECT_EQ(doc.model().device_version(), "03.00.00");
  EXPECT_EQ(doc.model().device_name(), "KUV2-T");
  EXPECT_FALSE(doc.model().shapes().empty()); // the information shapes
  EXPECT_FALSE(doc.model().is_modified());
  struct Case {
    std::int32_t stored_type;
    std::string title;
  } const cases[] = {{1, "a.dra - ZOV PENTRIX - <KUV2-F3>"},
                     {2, "a.dra - ZOV PENTRIX - <KUV2-F5>"},
                     {3, "a.dra - ZOV PENTRIX - <KUV2-L>"},
                     {4, "a.dra - ZOV PENTRIX - <KUV2-T>"},
                     {0, "a.dra - ZOV PENTRIX - <unidentified>"},
                     {5, "a.dra - ZOV PENTRIX - <unidentified>"}};
  // The path stays the same and only the stored type changes. Types 0 and 5 lie just outside the
  // known range of 1 to 4.
  for (const Case& c : cases) {
    ports.disk["/d/a.dra"] = {c.stored_type, 0, 2};
    ASSERT_TRUE(doc.OnOpenDocument("/d/a.dra"));
    EXPECT_EQ(doc.window_title(), c.title);
  }
}

TEST_F(Document, CancelInNewKeepsTheDrawing) {
  start_new(2);
  const std::size_t shapes = doc.model().shapes().size();
  const std::string title = doc.window_title();
  // start_new used up its one queued choice, so this New is answered with Cancel.
  EXPECT_FALSE(doc.OnNewDocument());
  EXPECT_EQ(doc.model().shapes().size(), shapes);
  EXPECT_EQ(doc.window_title(), title);
  EXPECT_EQ(doc.model().device_type(), 2);
}

TEST_F(Document, CancelInOpenKeepsTheDrawing) {
  start_new(3);
  const std::size_t shapes = doc.model().shapes().size();
  ui.answer_path(std::nullopt);
  EXPECT_FALSE(doc.OnFileOpen());
  EXPECT_EQ(doc.model().shapes().size(), shapes);
}

TEST_F(Document, AFailedOpenLeavesAnUntitledDrawingThatNeverOverwritesTheFile) {
  start_new(3);
  // The path is not on the fake disk, so the read fails after the old drawing is gone. That
  // differs from Cancel, which keeps it.
  ui.answer_path("/d/broken.dra");
  EXPECT_FALSE(doc.OnFileOpen());
  EXPECT_TRUE(doc.path().empty());
  EXPECT_TRUE(doc.model().shapes().empty());
  EXPECT_EQ(doc.window_title(), "Untitled - ZOV PENTRIX - <unidentified>");
  // Drops the calls recorded during the open, so the single call counted below belongs to the
  // save.
  ui.clear();
  ui.answer_path(std::nullopt); // Ctrl+S asks for a path; the user cancels
  EXPECT_FALSE(doc.OnFileSave());
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls().front().kind, zov::ScriptedUiPort::Kind::SaveFile);
  EXPECT_TRUE(ports.written.empty());
}

TEST_F(Document, ProtectedSaveThenPlainSaveDropsTheProtection) {
  start_new(4);
  ports.password = 0x1234;
  ui.answer_path("/d/new");
  ASSERT_TRUE(doc.OnProtectedSave());
  EXPECT_EQ(doc.path(), "/d/new.dra"); // the extension is added
  EXPECT_EQ(ports.disk["/d/new.dra"].protect, 1);
  // The fake disk holds no check value, so it is looked up in the model.
  EXPECT_EQ(doc.model().check_value(), 0x1234);
  EXPECT_EQ(doc.window_title(), "new.dra - ZOV PENTRIX - <KUV2-T>");
  // The document already has a path, so the plain save asks only this question and then writes
  // over the same file with the flag at 0.
  ui.answer_box(zov::IdYes); // the warning that the protection goes
  ASSERT_TRUE(doc.OnFileSave());
  EXPECT_EQ(ports.disk["/d/new.dra"].protect, 0);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ports.written.size(), 2u);
}

TEST_F(Document, CancelInThePasswordOrTheWarningWritesNothing) {
  // Type 2, protect flag 1, three shapes: the read sets the flag in the model, and that makes the
  // plain save below warn.
  ports.disk["/d/locked.dra"] = {2, 1, 3};
  ASSERT_TRUE(doc.OnOpenDocument("/d/locked.dra"));
  ports.password.reset();
  EXPECT_FALSE(doc.OnProtectedSave());
  ui.answer_box(zov::IdNo);
  EXPECT_FALSE(doc.OnFileSave());
  EXPECT_TRUE(ports.written.empty());
  EXPECT_EQ(ports.disk["/d/locked.dra"].protect, 1);
}

TEST_F(Document, SavePreparationStampsNameDateTimeAndComment) {
  // The save takes the user name and comment from this key, so both values must be in place before
  // it runs.
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_CURRENT_USER, "Software\\ZOV\\pentrix\\Settings"));
  registry.Write("UserName", "Engineer");
  registry.Write("Comments", "Bay 3");
  registry.Close();
  start_new(1);
  ui.answer_path("/d/x.dra");
  ASSERT_TRUE(doc.OnFileSaveAs());
  // The date follows from the fixture's clock: day 5, month 2 + 1 and year 126 + 1900 give
  // 05.03.2026, padded with zeros.
  const CExtDataModel::VersionInfo expected{"Engineer", "05.03.2026", "09:07", "Bay 3"};
  EXPECT_EQ(doc.model().version_info(), expected);
}

TEST_F(Document, SaveModifiedAsksAndCancelStops) {
  start_new(1);
  // A new drawing starts unmodified, so this insert is what gives SaveModified something to ask
  // about.
  doc.model().insert(std::make_unique<draw::LineShape>());
  ui.answer_box(zov::IdCancel);
  EXPECT_FALSE(doc.SaveModified());
  // After Cancel the drawing is still modified, so the question comes again. No lets the caller go
  // on without a save.
  ui.answer_box(zov::IdNo);
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_TRUE(ports.written.empty());
}

} // namespace
} // namespace pentrix
