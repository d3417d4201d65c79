// The parameter-set files on a simulated relay's flash disk and their PC copies: the header and
// its checks, saving and loading single sets and all sets, the pieces of a copy, writes that
// fail part-way or find the disk full, and the panel picture's names and transfer.

#include "plugin/core/c_copy_flows.h"
#include "plugin/core/c_panel_picture.h"
#include "plugin/core/c_para_file.h"

#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/atomic_file.h"
#include "platform/core/tests/kill_before_step.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/device_file_relay.h"
#include "plugin/core/tests/german_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Runs c_para_file and panel_picture against a simulated relay whose flash disk is an ordinary
// folder, with a second temporary folder standing for the PC. The relay member logs the plug-in in
// with wrapped clients, so a copy passes through failing_ffs, where a test can fail a numbered
// call, shorten writes or refuse renames. Answers to message boxes and file dialogs are queued in
// ui before the call that asks for them. Results are judged by the returned or boxed text and by
// comparing file bytes, often a disk_files snapshot from before the call with one from after it.
class DeviceFiles : public ::testing::Test {
protected:
  std::string pc(const std::string& name) const { return pc_folder / name; }
  // Reads the folder directly, past failing_ffs, so it is neither counted nor made to fail. A
  // missing file gives an empty string.
  std::string set_bytes(int set) const { return file_contents(relay.set_file(set)); }

  // Members are built in this order and destroyed in reverse: the log-in comes first and the
  // log-out last, after file and the user interface are gone. ui_scope refers to ui and has to
  // follow it.
  device_file_relay relay;
  german_texts texts;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  zov::test::TempFolder pc_folder;
  c_para_file file;
};

TEST(SetFileHeader, VersionRule) {
  struct row {
    dt_sw_version file, device;
    bool compatible;
  };
  // Compatibility is neither equality nor "not newer": bugfix 1 goes with 5 and 8 with 11 under
  // 0.0, but 5 does not go with 8, nor 2 with 5. Under 0.1 the pair 1 and 5 is refused, and a
  // differing first word (7 against 0) refuses it as well.
  const row rows[] = {
      {{0, 0, 0, 1}, {0, 0, 0, 5}, true},   {{0, 0, 0, 5}, {0, 0, 0, 8}, false},
      {{0, 3, 0, 2}, {0, 3, 0, 3}, false},  {{0, 3, 0, 2}, {0, 3, 0, 2}, true},
      {{0, 0, 0, 8}, {0, 0, 0, 11}, true},  {{0, 0, 0, 2}, {0, 0, 0, 2}, true},
      {{0, 0, 0, 2}, {0, 0, 0, 5}, false},  {{0, 0, 1, 1}, {0, 0, 1, 5}, false},
      {{7, 0, 0, 1}, {0, 0, 0, 5}, false},  {{0, 0, 0, 12}, {0, 0, 0, 8}, false},
  };
  for (const row& r : rows)
    EXPECT_EQ(c_para_file::is_version_compatible(r.file, r.device), r.compatible)
        << r.file.major << "." << r.file.minor << "." << r.file.bugfix << " / " << r.device.major << "."
        << r.device.minor << "." << r.device.bugfix;
}

TEST(SetFileHeader, TypeTextsAndLayout) {
  // The first argument picks the device part of the text, the second the set part: 0 gives PARO,
  // while 1 and above give PAR1, even 5. Device 5 has no set part, and the unknown device 7 gets
  // one text for the whole.
  EXPECT_EQ(c_para_file::header_type_text(3, 0), "KUV 1 F5 PARO");
  EXPECT_EQ(c_para_file::header_type_text(4, 2), "KUV 1 DL PAR1");
  EXPECT_EQ(c_para_file::header_type_text(5, 0), "KUV 1 DS");
  EXPECT_EQ(c_para_file::header_type_text(6, 5), "KUV 1 T PAR1");
  EXPECT_EQ(c_para_file::header_type_text(7, 1), "DEVICE_TYP_UNKNOW");
  const auto header = c_para_file::make_header(6, 0, {0x0102, 3, 0, 2});
  const std::string bytes(header.data(), header.size());
  // The lengths are passed explicitly because the expected bytes contain zeros, at which a plain
  // literal would end.
  EXPECT_EQ(bytes.substr(0, 14), std::string("PARAMETER_001\0", 14));
  EXPECT_EQ(bytes.substr(32, 13), std::string("KUV 1 T PARO\0", 13));
  // Four 16-bit words, low byte first (0x0102 becomes 02 01), then FF FF. The substr runs to the
  // end of the header, so this also fixes its size at 64 + 10 = 74 bytes.
  EXPECT_EQ(bytes.substr(64), std::string("\x02\x01\x03\0\0\0\x02\0\xFF\xFF", 10));
  // Fixed columns padded with spaces: 11 for the folder, 8 for the name, 3 for the extension, then
  // a zero, 23 bytes in all. A root record lacks the folder columns and has 12.
  EXPECT_EQ(c_para_file::set_record(0), std::string("PARAMS     PARSYS0 CRC\0", 23));
  EXPECT_EQ(c_para_file::root_record("AB", "SL"), std::string("AB      SL \0", 12));
}

TEST_F(DeviceFiles, ASetSavedToThePcLoadsBackAndIsRefusedAsTheSystemSet) {
  const std::string set_two = set_bytes(2);
  // file_contents answers an empty string for a file it cannot open, so without this check two
  // missing files would compare as equal below.
  ASSERT_FALSE(set_two.empty());
  EXPECT_EQ(file.copy_sets_to_pc(c_para_file::set_record(2), pc("parameter2.crc"), 2), "");
  const std::string copy = file_contents(pc("parameter2.crc"));
  ASSERT_EQ(copy.size(), c_para_file::header_size + set_two.size());
  EXPECT_EQ(copy.substr(32, 12), "KUV 1 T PAR1");
  EXPECT_EQ(copy.substr(c_para_file::header_size), set_two);

  // Into set 4, then back into set 2 after set 2 changed.
  EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(4), pc("parameter2.crc"), 4), "");
  // The header holds the kind of set, PAR1, and not its number, so a copy of set 2 may go into set
  // 4.
  EXPECT_EQ(set_bytes(4), set_two);
  // The temporary file of the load must be gone once the set is in place.
  EXPECT_EQ(relay.disk_files().count("PARAMS/PARSET4.TMP"), 0u);

  // The system set needs a PARO header, so a PAR1 copy is refused for set 0 and the disk stays as
  // it was.
  const auto before = relay.disk_files();
  EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(0), pc("parameter2.crc"), 0),
            "Falscher Gerätetyp oder Parametersatz");
  EXPECT_TRUE(relay.disk_files() == before);
}

TEST_F(DeviceFiles, BadCopiesAreRefusedWithTheirTextAndChangeNothing) {
  ASSERT_EQ(file.copy_sets_to_pc(c_para_file::set_record(1), pc("good.crc"), 1), "");
  const std::string good = file_contents(pc("good.crc"));
  // Writes the altered bytes to the PC folder and hands back the path, so that each case below is
  // a file and its refusal in one line.
  const auto variant = [&](const std::string& name, std::string bytes) {
    zov::test::write_file(pc(name), bytes);
    return pc(name);
  };
  std::string other_name = good;
  // Index 12 is the last digit of PARAMETER_001, which becomes PARAMETER_002.
  other_name[12] = '2';
  std::string other_version = good;
  // The version words start at byte 64, so byte 70 is the low byte of the fourth, the bugfix.
  other_version[70] = 3; // bugfix 3 on a 3.0.2 relay
  // 73 bytes is one short of the 74-byte header. A file too short or wrongly named gives "Falsche
  // Datei", whereas a path that cannot be found has a text of its own.
  const std::pair<std::string, std::string> cases[] = {
      {variant("short.crc", good.substr(0, 73)), "Falsche Datei"},
      {variant("empty.crc", ""), "Falsche Datei"},
      {variant("name.crc", other_name), "Falsche Datei"},
      {variant("version.crc", other_version), "Falsche Software Versionsnummer"},
      {pc("missing.crc"), "Falsche Dateiname"},
  };
  const auto before = relay.disk_files();
  for (const auto& [path, refusal] : cases) {
    relay.ffs.calls = 0;
    EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(1), path, 1), refusal) << path;
    EXPECT_TRUE(relay.disk_files() == before) << path;
  }
}

TEST_F(DeviceFiles, AllSetsAreSavedAsFiveFilesAndAnyOfThemLoadsAll) {
  // Set number 5 stands for all five sets. The given name is only a pattern: parameter.crc becomes
  // parameter_0.crc to parameter_4.crc.
  EXPECT_EQ(file.copy_sets_to_pc(c_para_file::set_record(0), pc("parameter.crc"), 5), "");
  for (int set = 0; set <= 4; ++set) {
    const std::string copy = file_contents(pc("parameter_" + std::to_string(set) + ".crc"));
    ASSERT_FALSE(copy.empty()) << set;
    EXPECT_EQ(copy.substr(c_para_file::header_size), set_bytes(set)) << set;
    EXPECT_EQ(copy.substr(32, 12), set == 0 ? "KUV 1 T PARO" : "KUV 1 T PAR1");
  }
  // Set 3's copy carries set 1's contents: loading all sets puts it into set 3.
  std::string third = file_contents(pc("parameter_1.crc"));
  zov::test::write_file(pc("parameter_3.crc"), third);
  // Naming one numbered copy loads the whole group, so set 3 is filled from its own file here
  // while the others get theirs back.
  EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(0), pc("parameter_3.crc"), 5), "");
  EXPECT_EQ(set_bytes(3), set_bytes(1));

  std::filesystem::remove(pc("parameter_2.crc"));
  const auto before = relay.disk_files();
  // Sets 0 and 1 have their copies and come before the missing one, yet nothing on the disk may
  // change: a group with a gap is refused as a whole.
  EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(0), pc("parameter.crc"), 5),
            "Datei " + pc("parameter_2.crc") + " nicht vorhanden");
  EXPECT_TRUE(relay.disk_files() == before);
  // The extension counts too: a name that does not end in .crc is refused.
  EXPECT_EQ(file.copy_sets_to_pc(c_para_file::set_record(0), pc("parameter.txt"), 5), "Falsche Dateiname");
}

// The five copies of all sets are one save: a save killed between its steps leaves the old
// copies whole or the first one missing, so that loading them all refuses; never old sets
// beside new ones.
TEST_F(DeviceFiles, AKilledSaveOfAllSetsNeverLeavesOldAndNewCopiesTogether) {
  const auto copy_of = [&](int set) { return pc("parameter_" + std::to_string(set) + ".crc"); };
  ASSERT_EQ(file.copy_sets_to_pc(c_para_file::set_record(0), pc("parameter.crc"), 5), "");
  std::vector<std::string> old_copies;
  for (int set = 0; set <= 4; ++set)
    old_copies.push_back(file_contents(copy_of(set)));
  // Without a change the old and new copies of these sets would have equal bytes, and a mixture of
  // them could not be told from a whole group.
  for (uint16_t set = 1; set <= 4; ++set) // the relay's sets change after the first save
    relay.change_set(set);
  // Killed before the first copy's old version goes, before each copy is renamed in.
  using kind = zov::test::file_step::kind;
  // One removal and five renames give six points at which the save is killed, each tried from the
  // same old copies.
  std::vector<zov::test::file_step> steps{{kind::remove, zov::write_target(copy_of(0))}};
  for (int set = 0; set <= 4; ++set)
    steps.push_back({kind::rename_onto, zov::write_target(copy_of(set))});
  for (const zov::test::file_step& step : steps) {
    const bool removal = step.what == kind::remove;
    SCOPED_TRACE(testing::Message() << "killed before " << (removal ? "removing " : "renaming onto ") << step.path);
    // The returned 0 or 1 becomes the exit code if the save ends on its own, which the assertion
    // below reports as a step that was never reached.
    const zov::test::child_end end = zov::test::run_killed_before(step, [&] {
      return file.copy_sets_to_pc(c_para_file::set_record(0), pc("parameter.crc"), 5).empty() ? 0 : 1;
    });
    ASSERT_TRUE(end.killed) << "the save ended on its own with " << end.exit_code;
    if (removal) {
      for (int set = 0; set <= 4; ++set)
        EXPECT_EQ(file_contents(copy_of(set)), old_copies[std::size_t(set)]) << set;
    } else {
      // Copy 0 is missing at each of the rename steps, so it has to be removed first and renamed
      // in last. Its presence thus marks a complete group: killed before copy 3 goes in, copies 1
      // to 4 may be old and new, but without copy 0 they cannot be loaded.
      EXPECT_FALSE(std::filesystem::exists(copy_of(0)));
      const auto before = relay.disk_files();
      // The load is asked for through copy 1, which exists, and must still find that copy 0 does
      // not.
      EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(0), copy_of(1), 5),
                "Datei " + copy_of(0) + " nicht vorhanden");
      EXPECT_TRUE(relay.disk_files() == before);
    }
    // Puts the old group back, copy 0 included, so that the next step starts from a complete save.
    for (int set = 0; set <= 4; ++set)
      zov::test::write_file(copy_of(set), old_copies[std::size_t(set)]);
  }
  // A save left to finish must succeed over whatever the killed ones left in the folder.
  ASSERT_EQ(file.copy_sets_to_pc(c_para_file::set_record(0), pc("parameter.crc"), 5), "");
  for (int set = 0; set <= 4; ++set)
    EXPECT_EQ(file_contents(copy_of(set)).substr(c_para_file::header_size), set_bytes(set)) << set;
}

TEST_F(DeviceFiles, AFailedSaveNamesItsFailureAndLeavesNoPcFile) {
  relay.ffs.fail_at = 4; // opening set 1, after set 0 was read (open, read, close)
  EXPECT_EQ(file.copy_sets_to_pc(c_para_file::set_record(0), pc("parameter.crc"), 5),
            "Die Datei PARAMS\\PARSET1.CRC des KUV konnte nicht gelesen werden.");
  // Set 0 was read without fault, but its copy must not appear either, nor a temporary file.
  EXPECT_TRUE(std::filesystem::is_empty(pc_folder.path()));
  relay.ffs.fail_at = 0;
  // With no flash-file client in the host the save answers with a text instead of calling through
  // the null pointer.
  relay.host.ffs = nullptr;
  EXPECT_EQ(file.copy_sets_to_pc(c_para_file::set_record(2), pc("p.crc"), 2), "Interner Fehler");
  EXPECT_TRUE(std::filesystem::is_empty(pc_folder.path()));
}

TEST_F(DeviceFiles, SixteenKilobytesTakeThreeReads) {
  zov::test::write_file(relay.flash_folder() + "/BIG.BIN", std::string(16384, 'x'));
  ASSERT_TRUE(file.copy_device_to_pc(c_para_file::root_record("BIG", "BIN"), pc("big.bin"), 0, 16384));
  // reads counts the attempts and not the bytes, so this fixes how the transfer is cut up as well
  // as its result.
  EXPECT_EQ(relay.ffs.reads, 3);
  EXPECT_EQ(file_contents(pc("big.bin")), std::string(16384, 'x'));
}

TEST_F(DeviceFiles, AShortDeviceWriteLeavesNoFileAndTheOldOneWhole) {
  for (const std::size_t size : {std::size_t{8192 + 100}, std::size_t{100}}) {
    ui.clear();
    zov::test::write_file(pc("new.bin"), std::string(size, 'n'));
    // 99 is one less than the 100-byte file, the smallest shortfall a write can have. The copy has
    // to compare the stored count with the requested one, since the write itself answers without
    // an error.
    relay.ffs.stores_at_most = 99; // short on the last and shorter piece too
    EXPECT_FALSE(file.copy_pc_to_device(pc("new.bin"), c_para_file::root_record("NEW", "BIN")));
    EXPECT_EQ(relay.disk_files().count("NEW.BIN"), 0u);
    EXPECT_EQ(relay.disk_files().count("NEW.TMP"), 0u);
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Die Datei NEW.BIN konnte nicht in das KUV geschrieben werden."});
  }
  // The limit of 99 is still in force, so replacing an existing set fails as well, and the old
  // bytes must survive it.
  const std::string set_one = set_bytes(1);
  zov::test::write_file(pc("set.bin"), std::string(20000, 's'));
  EXPECT_FALSE(file.copy_pc_to_device(pc("set.bin"), c_para_file::set_record(1)));
  EXPECT_EQ(set_bytes(1), set_one);
}

TEST_F(DeviceFiles, AFullDiskIsToldAndTheSetStaysAsItWas) {
  ASSERT_EQ(file.copy_sets_to_pc(c_para_file::set_record(1), pc("set1.crc"), 1), "");
  // Taken before the disk is filled and compared afterwards, which works only as long as fill_up
  // adds nothing that disk_files lists.
  const auto before = relay.disk_files();
  relay_sim::flash_disk(relay.flash_folder()).fill_up();
  EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(1), pc("set1.crc"), 1),
            "Der Speicher des KUV ist voll: die Datei PARAMS\\PARSET1.CRC konnte nicht geschrieben werden. "
            "Die bisherige Datei bleibt erhalten.");
  EXPECT_TRUE(relay.disk_files() == before);
  // A relay that does not tell its free room: the write itself fails and the set stays.
  relay.ffs.calls = 0;
  // With calls back at 0, the first flash call of this load, the question for the free room, gets
  // no answer. The load goes on to the write and then reports the general failure instead of the
  // full disk.
  relay.ffs.fail_at = 1;
  EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(1), pc("set1.crc"), 1),
            "Die Datei PARAMS\\PARSET1.CRC konnte nicht in das KUV geschrieben werden.");
  EXPECT_TRUE(relay.disk_files() == before);
  relay_sim::flash_disk(relay.flash_folder()).unfill();
  // fail_at is still 1, but calls is already past it and only rises, so no call of this load
  // fails.
  EXPECT_EQ(file.copy_sets_to_device(c_para_file::set_record(1), pc("set1.crc"), 1), "");
}

TEST_F(DeviceFiles, ARelayThatCannotRenameIsOverwrittenOnlyAfterALoudQuestion) {
  zov::test::write_file(pc("set.crc"), std::string(300, 'p'));
  relay.ffs.rename_refused = true;
  const std::string set_two = set_bytes(2);
  // Answering no leaves two boxes: the question and a second one after it. The set keeps its bytes
  // and the temporary file is removed.
  ui.answer_box(zov::IdNo);
  EXPECT_FALSE(file.copy_pc_to_device(pc("set.crc"), c_para_file::set_record(2)));
  EXPECT_EQ(set_bytes(2), set_two);
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_NE(ui.boxes()[0].text.find("nicht in einem Schritt ersetzen"), std::string::npos);
  EXPECT_EQ(ui.boxes()[0].flags & zov::mb::ButtonMask, zov::mb::YesNo);
  EXPECT_EQ(relay.disk_files().count("PARAMS/PARSET2.TMP"), 0u);

  ui.clear();
  ui.answer_box(zov::IdYes);
  // Renaming is still refused, so this succeeds only by writing over the set's own file.
  EXPECT_TRUE(file.copy_pc_to_device(pc("set.crc"), c_para_file::set_record(2)));
  EXPECT_EQ(set_bytes(2), std::string(300, 'p'));
}

// The relay's files without the temporary ones a failed removal can leave.
std::map<std::string, std::string> without_temporaries(std::map<std::string, std::string> files) {
  // files is the function's own copy, so the caller's snapshot keeps its entries.
  std::erase_if(files, [](const auto& file) { return file.first.ends_with(".TMP"); });
  return files;
}

// Loading all five sets with call k failing, for every call the load makes: the relay holds its
// old files, or the load says it succeeded and every set holds its copy.
TEST_F(DeviceFiles, AFaultAtAnyCallOfALoadLeavesTheRelaysFilesAsTheyWere) {
  ASSERT_EQ(file.copy_sets_to_pc(c_para_file::set_record(0), pc("p.crc"), 5), "");
  ui.clear();
  for (int set = 1; set <= 4; ++set) { // other contents, so a load changes every protection set
    std::string copy = file_contents(pc("p_" + std::to_string(set) + ".crc"));
    // The last byte belongs to the set's contents, not the header, so the copy still passes the
    // checks. XOR with 1 to 4 is sure to change it. If nothing changed, with_each_call_failing
    // would stop at its check that the whole run alters the disk.
    copy.back() = char(copy.back() ^ set);
    zov::test::write_file(pc("p_" + std::to_string(set) + ".crc"), copy);
  }
  // Shared by the two lambdas: each run stores its answer here and the check after it reads it.
  std::string failure;
  relay.with_each_call_failing(
      relay.ffs, [&] { failure = file.copy_sets_to_device(c_para_file::set_record(0), pc("p.crc"), 5); },
      [&](int k, const auto& before, const auto& after) {
        // An empty text demands the complete new state and any other text the complete old one. A
        // load may get round a fault, but a disk with some sets new and some old matches neither.
        EXPECT_TRUE(without_temporaries(relay.disk_files()) == (failure.empty() ? after : before))
            << k << " " << relay.ffs.failed_call << " " << failure;
      });
}

// A single set loaded with call k failing: the relay holds its old files or the new set.
TEST_F(DeviceFiles, AFaultAtAnyCallOfASingleSetLoadLeavesTheFilesOrLoadsWhole) {
  zov::test::write_file(pc("p.crc"), "");
  ASSERT_EQ(file.copy_sets_to_pc(c_para_file::set_record(1), pc("p.crc"), 1), "");
  std::string copy = file_contents(pc("p.crc"));
  // Flips the lowest bit of the last content byte, since a copy loaded back unchanged would leave
  // the disk as it was and the whole run would count as having done nothing.
  copy.back() = char(copy.back() ^ 1);
  zov::test::write_file(pc("p.crc"), copy);
  std::string failure;
  relay.with_each_call_failing(
      relay.ffs, [&] { failure = file.copy_sets_to_device(c_para_file::set_record(1), pc("p.crc"), 1); },
      [&](int k, const auto& before, const auto& after) {
        EXPECT_TRUE(without_temporaries(relay.disk_files()) == (failure.empty() ? after : before))
            << k << " " << failure;
      });
}

class PanelPicture : public DeviceFiles {
protected:
  // Stands in for the dialogs of the copy flows: it confirms each warning, and records resets and
  // restarts so that a test can tell whether the flow got that far.
  struct flow_view final : c_copy_flow_view {
    bool confirm_warning(uint16_t, unsigned) override { return true; }
    // Only the start of an animation is counted, not its end.
    void animate(bool running, bool) override { animations += running ? 1 : 0; }
    void run_set_switch(uint16_t, uint16_t) override {}
    bool run_device_reset(int32_t argument) override {
      resets.push_back(argument);
      return reset_taken;
    }
    void run_restart() override { ++restarts; }
    int animations = 0;
    std::vector<int32_t> resets;
    bool reset_taken = true;
    int restarts = 0;
  };

  // A picture file for device_code (0: none).
  std::string picture(const std::string& name, uint16_t device_code) {
    const std::string path = pc(name);
    dt_file_object_pc pc_file;
    pc_file.set_path(path.c_str());
    dt_block_writer writer;
    writer.attach(&pc_file);
    unsigned char header[32] = {};
    // The device code sits in byte 12 of the picture header, and only its low byte is stored. Code
    // 0 leaves the header all zeros.
    header[12] = uint8_t(device_code);
    writer.write_block(panel_picture::PictureBlockType, 0, sizeof header, 0, header);
    writer.write_block(14, 0, 5, 0, "lines");
    writer.detach();
    return path;
  }
  std::vector<std::string> root_files() {
    std::vector<std::string> names;
    // Paths are relative to the flash disk, so a name without a slash lies in its root. The map
    // keeps the names sorted, which lets tests compare the list directly.
    for (const auto& [name, bytes] : relay.disk_files())
      if (name.find('/') == std::string::npos)
        names.push_back(name);
    return names;
  }

  flow_view view;
};

TEST(PanelPictureNames, NameAndVersionRules) {
  struct row {
    const char* path;
    uint16_t code;
    bool new_software;
    unsigned refusal;
    const char* name;
  };
  // New software takes the file's name in capitals, padded to eight: feeder1 becomes "FEEDER1 ".
  // Eight characters pass, while nine, none, a space, a dot or a non-ASCII letter give 20196, as
  // does any extension but sl. Old software turns the name into VORNA and refuses codes 4 and 6
  // with 57675; new software accepts 6 and refuses 4 with 57673.
  const row rows[] = {
      {"/d/feeder1.sl", 0, true, 0, "FEEDER1 "},      {"/d/feeder1.sl", 6, true, 0, "FEEDER1 "},
      {"C:\\d\\Ab.SL", 0, true, 0, "AB      "},     {"/d/feeder1.sl", 0, false, 0, "VORNA   "},
      {"/d/abcdefgh.sl", 0, true, 0, "ABCDEFGH"},     {"/d/abcdefghi.sl", 0, true, 20196, ""},
      {"/d/a b.sl", 0, true, 20196, ""},              {"/d/a.b.sl", 0, true, 20196, ""},
      {"/d/f\xC3\xBC.sl", 0, true, 20196, ""},        {"/d/.sl", 0, true, 20196, ""},
      {"/d/feeder.slx", 0, true, 20196, ""},          {"sl", 0, true, 20196, ""},
      {"/d/feeder.sl", 4, true, 57673, ""},           {"/d/feeder.sl", 4, false, 57675, ""},
      {"/d/feeder.sl", 6, false, 57675, ""},
  };
  for (const row& r : rows) {
    // Fresh for each row, so a refusal is also checked to leave the name empty.
    std::string name;
    EXPECT_EQ(panel_picture::device_name_for(r.path, r.code, r.new_software, name), r.refusal) << r.path;
    EXPECT_EQ(name, r.name) << r.path;
  }
}

TEST_F(PanelPicture, LoadsUnderItsNameDeletesTheOthersAndSavesBackByteForByte) {
  // Both old files must go, including the one with the longer extension SLX, so that the new
  // picture is the only file left in the root.
  zov::test::write_file(relay.flash_folder() + "/A.SL", "old a");
  zov::test::write_file(relay.flash_folder() + "/B.SLX", "old b");
  const std::string source = picture("feeder1.sl", 6);
  EXPECT_EQ(panel_picture::read_device_code(source), 6);
  // The flow first asks whether to replace the picture and then for the file, and takes the
  // answers queued here.
  ui.answer_box(zov::IdYes);
  ui.answer_path(source);
  panel_picture::load_into_device(view);
  EXPECT_EQ(root_files(), std::vector<std::string>{"FEEDER1.SL"});
  EXPECT_EQ(view.resets, std::vector<int32_t>{copy_flows::ResetPanel});
  EXPECT_EQ(view.restarts, 1);

  ui.clear();
  ui.answer_path(pc("back.sl"));
  panel_picture::save_to_pc(view);
  ASSERT_EQ(ui.calls().size(), 1u);
  // The suggested name is the device's name without its padding and with a small extension.
  EXPECT_EQ(ui.calls()[0].file_name, "FEEDER1.sl");
  EXPECT_EQ(file_contents(pc("back.sl")), file_contents(source));
}

TEST_F(PanelPicture, RefusalsAndFailuresKeepTheOldPictureAndSkipTheReset) {
  zov::test::write_file(relay.flash_folder() + "/OLD.SL", "old");
  const auto attempt = [&](const std::string& path) {
    // Clearing first makes the last box text belong to this attempt alone.
    ui.clear();
    ui.answer_box(zov::IdYes);
    ui.answer_path(path);
    panel_picture::load_into_device(view);
    return ui.box_texts();
  };
  // feeder123 has nine characters, one too many. The question comes before the check, so both
  // texts appear.
  EXPECT_EQ(attempt(picture("feeder123.sl", 0)), (std::vector<std::string>{
      "Vorhandenes Abzweigsteuerbild  *.sl im KUV ersetzen?", "Ungültige Datei Name"}));
  EXPECT_EQ(attempt(picture("other.sl", 4)).back(), "Ausgewählte Abzweigsteurbild ist nicht für diesen Gerätetyp.");
  relay.ffs.stores_at_most = 3;
  EXPECT_EQ(attempt(picture("feeder1.sl", 0)).back(),
            "Die Datei FEEDER1.SL konnte nicht in das KUV geschrieben werden.");
  // OLD.SL outlives the short write as well, so the old pictures may be deleted only after the new
  // one is stored.
  EXPECT_EQ(root_files(), std::vector<std::string>{"OLD.SL"});
  EXPECT_TRUE(view.resets.empty());

  ui.clear();
  ui.answer_box(zov::IdNo);
  panel_picture::load_into_device(view);
  EXPECT_EQ(ui.calls().size(), 1u) << "declining asks for no file";
}

TEST_F(PanelPicture, SavingWithoutAPictureSaysSoAndOffersNoFile) {
  panel_picture::save_to_pc(view);
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Im KUV ist kein Abzweigsteuerbild vorhanden! "});
  // The single call is the message box; a file dialog would have been a second one.
  EXPECT_EQ(ui.calls().size(), 1u);
}

TEST(PanelPictureOldSoftware, AnyNameGoesInAsVorna) {
  relay_sim::relay_description description = simulated_t_relay();
  // Version 2.9.0 in both groups of four words counts as old software, for which the picture's own
  // name is ignored. The fixture's relay is built from the default description, so this test sets
  // up its own.
  description.software_words = {0, 2, 9, 0, 0, 2, 9, 0};
  device_file_relay relay(description);
  german_texts texts;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  zov::test::TempFolder pc_folder;
  const std::string path = pc_folder / "feeder1.sl";
  // A file without any picture block is still accepted here and copied as it is.
  zov::test::write_file(path, "not a block file");
  zov::test::write_file(relay.flash_folder() + "/AB.SL", "ab");
  ui.answer_box(zov::IdYes);
  ui.answer_path(path);
  struct : c_copy_flow_view {
    bool confirm_warning(uint16_t, unsigned) override { return true; }
    void animate(bool, bool) override {}
    void run_set_switch(uint16_t, uint16_t) override {}
    // The reset is answered as not taken, and the load must still end by asking the user for a
    // restart.
    bool run_device_reset(int32_t) override { return false; }
    void run_restart() override {}
  } view;
  panel_picture::load_into_device(view);
  EXPECT_EQ(file_contents(relay.flash_folder() + "/VORNA.SL"), "not a block file");
  EXPECT_FALSE(std::filesystem::exists(relay.flash_folder() + "/AB.SL"));
  EXPECT_EQ(ui.box_texts().back(), "Achtung \n Bitte Neustart bei den QVD durchführen.");
}

} // namespace
} // namespace plugin_test
