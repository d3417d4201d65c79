// Kills a process in the middle of the viewer's saves, again and again, and looks at what each
// kill left: the COMTRADE export's pair, or the preferences in the store. Run by hand (it is
// not part of the tests: it takes real time and real kills):
//
//   ZOV_PROGRAM_DIR=$PWD/build/bin build/tests/viewer_save_kill_probe comtrade <empty folder> 20
//   build/tests/viewer_save_kill_probe prefs <empty folder> 20
//
// A child writes one version after the other without end; the parent kills it after a random
// pause of up to 40 ms and then opens what is there. Every kill must leave a whole version (or,
// for the pair, no configuration file, which a load refuses with a message); the counts are
// printed, and the exit status is 1 when any kill left something else.

#include "platform/core/tests/scripted_ui_port.h"
#include "viewer/core/c_load_host.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/comtrade_export.h"
#include "viewer/core/tests/viewer_test_support.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace viewer;

constexpr int versions = 2;

struct tally {
  int whole = 0;
  int refused = 0;
  int broken = 0;
};

// --- the COMTRADE pair ---

// Version v: 2 + v analog channels "V<v>_<c>" of 30 + 17 v samples, sample s = (v + 1)(s + 1).
comtrade_texts pair_version(int v) {
  CRecorder model;
  for (int c = 0; c < 2 + v; ++c) {
    const std::string name = "V" + std::to_string(v) + "_" + std::to_string(c);
    const int samples = 30 + 17 * v;
    model.AddAnalogChannel(name.c_str(), "A", "", 0, -1, 0, 1'000'000, samples, 0);
    for (int s = 0; s < samples; ++s)
      model.SetAnalogSample(c, s, (v + 1.0) * (s + 1));
  }
  model.InitWindow();
  return build_comtrade_export(model, std::vector<int>(static_cast<size_t>(2 + v), 1));
}

bool loaded_is_version(const CRecorder& model, int v) {
  if (model.AnalogChannels().size() != static_cast<size_t>(2 + v))
    return false;
  for (size_t c = 0; c < model.AnalogChannels().size(); ++c) {
    CAnalogChannel& channel = *model.AnalogChannels()[c];
    if (channel.GetName() != "V" + std::to_string(v) + "_" + std::to_string(c) || channel.GetCount() != 30 + 17 * v)
      return false;
    for (int s = 0; s < channel.GetCount(); ++s)
      if (std::fabs(channel.GetSample(s) - (v + 1.0) * (s + 1)) > 1e-3 * (v + 1.0) * (s + 1))
        return false;
  }
  return true;
}

[[noreturn]] void write_pairs(const std::string& cfg) {
  const comtrade_texts texts[versions] = {pair_version(0), pair_version(1)};
  for (int n = 0;; ++n) {
    const comtrade_texts& t = texts[n % versions];
    write_export_pair({cfg, t.cfg}, {comtrade_data_path(cfg), t.dat});
  }
}

void judge_pair(const std::string& cfg, tally& counts) {
  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed(boxes);
  CRecorder model;
  CPrefs prefs;
  CLoadHost host;
  CRecordLoader loader(model, prefs, host);
  if (loader.LoadComtrade(cfg) == 1) {
    const bool whole = loaded_is_version(model, 0) || loaded_is_version(model, 1);
    ++(whole ? counts.whole : counts.broken);
  } else {
    const bool told = !boxes.box_texts().empty() && !std::filesystem::exists(cfg);
    ++(told ? counts.refused : counts.broken);
  }
}

// --- the preferences ---

void set_version(CPrefs& prefs, int v) {
  prefs.SetChannelWidth(100 + v);
  prefs.SetChannelHeight(200 + v);
  prefs.SetMaxXAxis(v % 2);
  prefs.SetToolTips(v % 2);
  prefs.SetShowRuler(v % 2);
  prefs.SetFilterExtension("e" + std::to_string(v));
  prefs.SetSnapshotLoad(v);
  prefs.SetSnapshotSave(v + 1);
  prefs.SetAskOverwrite(v % 2);
  for (int i = 0; i < 4; ++i)
    prefs.SetPrintMargin(i, v + i);
  prefs.SetPrintChannelHeight(300 + v);
  LOGFONT font{};
  prefs.GetDisplayFont(font);
  font.lfHeight = -v;
  prefs.SetDisplayFont(font);
  prefs.SetHeadFont(font);
  prefs.SetFootFont(font);
}

bool is_version(const CPrefs& prefs, int v) {
  CPrefs expected;
  set_version(expected, v);
  bool same = prefs.GetFilterExtension() == expected.GetFilterExtension();
  for (int i = 0; i < 4; ++i)
    same = same && prefs.GetPrintMargin(i) == expected.GetPrintMargin(i);
  LOGFONT a{}, b{};
  for (auto get : {&CPrefs::GetDisplayFont, &CPrefs::GetHeadFont, &CPrefs::GetFootFont}) {
    (prefs.*get)(a);
    (expected.*get)(b);
    same = same && a.lfHeight == b.lfHeight;
  }
  return same && prefs.GetChannelWidth() == expected.GetChannelWidth() &&
         prefs.GetChannelHeight() == expected.GetChannelHeight() && prefs.GetMaxXAxis() == expected.GetMaxXAxis() &&
         prefs.GetToolTips() == expected.GetToolTips() && prefs.GetShowRuler() == expected.GetShowRuler() &&
         prefs.GetSnapshotLoad() == expected.GetSnapshotLoad() && prefs.GetSnapshotSave() == expected.GetSnapshotSave() &&
         prefs.GetAskOverwrite() == expected.GetAskOverwrite() &&
         prefs.GetPrintChannelHeight() == expected.GetPrintChannelHeight();
}

[[noreturn]] void write_prefs() {
  CPrefs prefs;
  for (int v = 1;; ++v) {
    set_version(prefs, v);
    prefs.Save();
  }
}

void judge_prefs(tally& counts) {
  const CPrefs loaded;
  const int v = loaded.GetChannelWidth() - 100;
  ++(v >= 0 && is_version(loaded, v) ? counts.whole : counts.broken);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "comtrade" && std::string(argv[1]) != "prefs")) {
    std::fprintf(stderr, "usage: %s comtrade|prefs <empty folder> <kills>\n", argv[0]);
    return 2;
  }
  const bool pair = std::string(argv[1]) == "comtrade";
  const std::string folder = argv[2];
  const int kills = std::atoi(argv[3]);
  std::filesystem::create_directories(folder);
  ::setenv("ZOV_REGISTRY", folder.c_str(), 1);
  viewer::test::ViewerTexts texts;
  const std::string cfg = folder + "/pair.cfg";
  if (pair) {
    const comtrade_texts first = pair_version(0);
    write_export_pair({cfg, first.cfg}, {comtrade_data_path(cfg), first.dat});
  } else {
    CPrefs prefs;
    set_version(prefs, 0);
    prefs.Save();
  }
  std::mt19937 random(std::random_device{}());
  tally counts;
  for (int k = 0; k < kills; ++k) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (pair)
        write_pairs(cfg);
      write_prefs();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40'000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (pair)
      judge_pair(cfg, counts);
    else
      judge_prefs(counts);
  }
  std::printf("%s: %d kills: %d left a whole version, %d no configuration file (refused with a message), "
              "%d something else\n",
              argv[1], kills, counts.whole, counts.refused, counts.broken);
  return counts.broken == 0 ? 0 : 1;
}
