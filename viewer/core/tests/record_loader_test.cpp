// Loading disturbance records: the open command and its filter, the file kind by extension,
// the converter library by name from the record's header (current interface, then the older
// one), the messages, and where converter libraries may come from.

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/library.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace viewer {
namespace {

using test::english;

// Loading tests write a generated record into the test folder, hand its path to a loader, and
// compare the return value, the message boxes, the model and the calls the host received. The type
// and version given to record() choose the converter library, so a test steers the outcome through
// those two numbers. Both loaders fill the same model and report to the same host; fixture_loader
// differs by taking converters from the fixture folder. Boxes and host calls pile up within a
// test, so loops that compare them exactly clear them first.
class RecordLoading : public test::LoadingTest {
protected:
  // A generated record of two channels with the given header type and version.
  std::string record(uint16_t type, uint16_t version, const std::string& name = "rec.dsb") {
    recordgen::record_spec spec = recordgen::example_record(2, 40);
    // The name and the second text come back word for word in the expected failure details and
    // header texts below, so changing them here breaks those tests.
    spec.name = "Feeder 1";
    spec.second_text = "13.12.2000  13:05:07.125";
    spec.type = type;
    spec.version = version;
    const std::string path = folder / name;
    // EXPECT is used because an ASSERT returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(recordgen::write_record_file(spec, path));
    return path;
  }

  CRecordLoader fixture_loader{model, prefs, host, test::fixture_folder};
};

TEST_F(RecordLoading, ATypeThreeRecordLoadsThroughTheKuvConverterAndFinishesTheLoad) {
  const std::string path = record(3, 1);
  ASSERT_EQ(loader.LoadDisturbanceRecord(path), 1);
  EXPECT_TRUE(boxes.box_texts().empty());
  EXPECT_EQ(model.AnalogChannels().size(), 2u);
  EXPECT_EQ(model.GetHeaderText(0), path);
  EXPECT_EQ(model.GetRecordDate(), "13.12.2000  13:05:07.125");
  EXPECT_EQ(model.GetRecordSampleCount(), 40);
  // The whole sequence is compared, so an extra, missing or reordered host call fails the test.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "remember " + path, "show " + path, "tree", "snapshot",
                                                  "complete"}));
}

// An empty name means that no library fits: type 2 has none under the current interface, and type
// 3 has none under the older one. The version is padded to at least three digits, never cut: 1
// gives V001, 12 gives V012 and 1234 stays V1234.
TEST_F(RecordLoading, LibraryNamesFollowTypeAndVersion) {
  const struct {
    uint16_t type, version;
    bool older;
    const char* name;
  } cases[] = {{3, 1, false, "DR_KUV_V001.DLL"}, {3, 12, false, "DR_KUV_V012.DLL"}, {0, 5, false, "DR_NUB_V005.DLL"},
               {1, 999, true, "DR_NIV_V999.DLL"}, {3, 1, true, ""},                  {2, 1, false, ""},
               {1, 1234, false, "DR_NIV_V1234.DLL"}};
  for (const auto& c : cases)
    EXPECT_EQ(converter_library_name(c.type, c.version, c.older), c.name) << c.type << " " << c.version;
}

// Type 2 fails before a library is looked for, as it has no library name; type 3 version 12 has a
// name, but the library cannot be had. Either way a specific message comes first and the details
// from the header second.
TEST_F(RecordLoading, FailingHeadersGiveTheirMessagesAndLeaveAnEmptyChart) {
  const struct {
    uint16_t type, version;
    std::vector<std::string> messages;
  } cases[] = {
      {2, 1,
       {english(ids::UnknownDataSource, {"2"}),
        english(ids::LoadFailedDetails, {"Feeder 1", "13.12.2000  13:05:07.125", "2", "1"})}},
      {3, 12,
       {english(ids::LibraryNeeded, {"DR_KUV_V012.DLL"}),
        english(ids::LoadFailedDetails, {"Feeder 1", "13.12.2000  13:05:07.125", "3", "12"})}},
  };
  for (const auto& c : cases) {
    boxes.clear();
    host.calls.clear();
    EXPECT_EQ(loader.LoadDisturbanceRecord(record(c.type, c.version)), 0);
    EXPECT_EQ(boxes.box_texts(), c.messages) << c.type;
    EXPECT_EQ(model.HasChannels(), 0);
    // No "remember" or "show" appears, so a failed load neither enters the path among the
    // remembered files nor shows it; the tree is still refreshed after the reset.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "tree"}));
  }
}

TEST_F(RecordLoading, AFileThatIsNoRecordSaysOnlyThatLoadingFailed) {
  recordgen::record_spec spec = recordgen::example_record(2, 10);
  // With 99 bytes of 'a' put in, the file exists but gives no usable header, so there is no name,
  // type or version to report and the details message is absent.
  spec.replaced[{0, 0}] = std::vector<uint8_t>(99, 'a');
  const std::string short_header = folder / "short.dsb";
  ASSERT_TRUE(recordgen::write_record_file(spec, short_header));
  for (const std::string& path : {short_header, folder / "missing.dsb"}) {
    boxes.clear();
    EXPECT_EQ(loader.LoadDisturbanceRecord(path), 0);
    EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::LoadFailed)}) << path;
    EXPECT_EQ(model.HasChannels(), 0);
  }
}

TEST_F(RecordLoading, TheOlderInterfaceDeliversItsResultStructure) {
  ASSERT_EQ(fixture_loader.LoadDisturbanceRecord(record(0, 2)), 1);
  EXPECT_TRUE(boxes.box_texts().empty());
  // These two sizes are asserted because the lines below index into the channels and would read
  // past the end if one were missing.
  ASSERT_EQ(model.AnalogChannels().size(), 2u);
  ASSERT_EQ(model.DigitalChannels().size(), 1u);
  // A name of 256 characters must arrive whole, and the next channel's name must not run into it.
  EXPECT_EQ(model.AnalogChannels()[0]->GetName(), std::string(256, 'N'));
  EXPECT_EQ(model.AnalogChannels()[1]->GetName(), "IL2");
  EXPECT_DOUBLE_EQ(model.AnalogChannels()[1]->GetSample(2), 30.0);
  EXPECT_EQ(model.DigitalChannels()[0]->GetState(0), CDigitalChannel::Off);
  EXPECT_EQ(model.DigitalChannels()[0]->GetState(1), CDigitalChannel::On);
  EXPECT_EQ(model.GetHeaderText(2), "Feeder 1");
  EXPECT_EQ(model.GetHeaderText(3), "13.12.2000  13:05:07.125");
  EXPECT_EQ(model.GetRecordTrigger(), 1);
}

TEST_F(RecordLoading, AnOlderLibraryOfAnotherVersionIsNotCalled) {
  zov::Library held; // keeps the fixture mapped, so its call counter survives the loader's free
  ASSERT_TRUE(held.load("DR_NIV_V003.DLL", test::fixture_folder)) << held.error();
  const int* calls = static_cast<const int*>(held.get_proc("fixture_read_calls"));
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(fixture_loader.LoadDisturbanceRecord(record(1, 3)), 0);
  // The return value and the message would be the same if the library had been called and had
  // failed; only the untouched counter shows that the call was never made.
  EXPECT_EQ(*calls, 0);
  EXPECT_EQ(boxes.box_texts(),
            std::vector<std::string>{english(ids::LoadFailedDetails, {"Feeder 1", "13.12.2000  13:05:07.125", "1", "3"})});
}

TEST_F(RecordLoading, ALibraryWithoutAKnownEntryPointFailsBothInterfaces) {
  EXPECT_EQ(fixture_loader.LoadDisturbanceRecord(record(0, 7)), 0);
  // The absence of the LibraryNeeded message tells this case from a library that could not be
  // found.
  EXPECT_EQ(boxes.box_texts(),
            std::vector<std::string>{english(ids::LoadFailedDetails, {"Feeder 1", "13.12.2000  13:05:07.125", "0", "7"})});
}

TEST_F(RecordLoading, ConvertersBesideTheRecordOrInTheWorkingFolderAreNeverLoaded) {
  // A library of the record's name lies beside it, and the working folder is that folder.
  std::filesystem::copy_file(test::fixture_folder + "/DR_NUB_V002.so", folder / "DR_KUV_V005.so");
  const std::string path = record(3, 5);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const int loaded = loader.LoadDisturbanceRecord(path);
  // The working folder belongs to the whole process, so it is put back before the checks: a
  // failing ASSERT leaves the test at once and would carry the changed folder into later tests.
  std::filesystem::current_path(previous);
  EXPECT_EQ(loaded, 0);
  ASSERT_FALSE(boxes.box_texts().empty());
  EXPECT_EQ(boxes.box_texts().front(), english(ids::LibraryNeeded, {"DR_KUV_V005.DLL"}));
}

// A name without an extension is also taken as a disturbance record.
TEST_F(RecordLoading, TheFileKindFollowsTheExtensionInAnyCase) {
  for (const char* name : {"upper.DSB", "mixed.Dsb", "none"}) {
    EXPECT_EQ(loader.OpenByExtension(record(3, 1, name)), 1) << name;
    EXPECT_EQ(model.AnalogChannels().size(), 2u);
  }
  // A record named as a configuration file goes the COMTRADE way and is no configuration.
  EXPECT_EQ(loader.OpenByExtension(record(3, 1, "record.Cfg")), 0);
  // The boxes are not cleared after the loop, so this single message also shows that the three
  // loads before it were silent.
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::LoadFailed)});
}

// An empty or unknown extension falls back to records first. The comparison here is narrower than
// in OpenByExtension: "cfg" and "CFG" put COMTRADE first, but the mixed "Cfg" does not.
TEST_F(RecordLoading, TheOpenFilterListsTheKindChosenLast) {
  const std::string records_first = english(ids::OpenFilterRecordsFirst);
  const std::string comtrade_first = english(ids::OpenFilterComtradeFirst);
  EXPECT_EQ(records_first, "Disturbance (*.dsb)|*.dsb|Comtrade Files (*.cfg)|*.cfg||");
  for (const char* extension : {"dsb", "DSB", "", "Cfg", "txt"})
    EXPECT_EQ(CRecordLoader::OpenFilter(extension), records_first) << extension;
  for (const char* extension : {"cfg", "CFG"})
    EXPECT_EQ(CRecordLoader::OpenFilter(extension), comtrade_first) << extension;
}

TEST_F(RecordLoading, TheOpenCommandSavesAChangedWorkspaceByTheRuleAndKeepsTheExtension) {
  // A rule outside the known ones, here 7, behaves like SnapshotAsk. The unchanged case must stay
  // last, because the cancelled open after the loop relies on host.changed being false.
  const struct {
    int rule;
    bool changed;
    int answer;
    bool asked;
    bool saved;
  } cases[] = {{CPrefs::SnapshotNo, true, 0, false, false},
               {CPrefs::SnapshotAutomatic, true, 0, false, true},
               {CPrefs::SnapshotAsk, true, zov::IdYes, true, true},
               {CPrefs::SnapshotAsk, true, zov::IdNo, true, false},
               {7, true, zov::IdYes, true, true},
               {CPrefs::SnapshotAsk, false, 0, false, false}};
  const std::string path = record(3, 1, "chosen.DSB");
  for (const auto& c : cases) {
    prefs.SetSnapshotSave(c.rule);
    // Starting each round from "cfg" makes the later check for "DSB" prove that the command stored
    // the extension, with its case as chosen.
    prefs.SetFilterExtension("cfg");
    host.changed = c.changed;
    host.calls.clear();
    boxes.clear();
    // An answer is queued only where a question is expected.
    if (c.asked)
      boxes.answer_box(c.answer);
    boxes.answer_path(path);
    EXPECT_EQ(loader.OpenCommand(), 1);
    const auto shown = boxes.calls();
    ASSERT_FALSE(shown.empty());
    // The first call recorded tells whether the question came before the file dialog.
    EXPECT_EQ(shown.front().kind == zov::ScriptedUiPort::Kind::MessageBox, c.asked) << c.rule;
    // The snapshot must be the first host call, since the load that follows resets the chart.
    EXPECT_EQ(!host.calls.empty() && host.calls.front() == "save snapshot", c.saved) << c.rule;
    EXPECT_EQ(prefs.GetFilterExtension(), "DSB");
  }
  // No path is queued this time, so the file dialog ends without a choice and the command returns
  // 0.
  boxes.clear();
  EXPECT_EQ(loader.OpenCommand(), 0); // cancelled
}

} // namespace
} // namespace viewer
