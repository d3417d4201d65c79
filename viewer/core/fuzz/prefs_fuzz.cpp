// libFuzzer target: the fuzzer's bytes are the HKEY_LOCAL_MACHINE store file from which the
// viewer loads its preferences. Whatever the file holds, the switches load as 0 or 1, a text
// too long for the read buffer is not taken, and what was loaded, saved and loaded again is
// the same. A crash, a sanitizer report, a broken promise (trap) or a time-out is a finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "viewer/core/c_prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using zov::fuzz::require;

namespace {

bool same_font(const viewer::LOGFONT& a, const viewer::LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_fonts(const viewer::CPrefs& a, const viewer::CPrefs& b) {
  viewer::LOGFONT fa{}, fb{};
  bool same = true;
  a.GetDisplayFont(fa), b.GetDisplayFont(fb), same = same && same_font(fa, fb);
  a.GetHeadFont(fa), b.GetHeadFont(fb), same = same && same_font(fa, fb);
  a.GetFootFont(fa), b.GetFootFont(fb), same = same && same_font(fa, fb);
  return same;
}

bool same(const viewer::CPrefs& a, const viewer::CPrefs& b) {
  for (int i = 0; i < 4; ++i)
    if (a.GetPrintMargin(i) != b.GetPrintMargin(i))
      return false;
  return a.GetChannelWidth() == b.GetChannelWidth() && a.GetChannelHeight() == b.GetChannelHeight() &&
         a.GetMaxXAxis() == b.GetMaxXAxis() && a.GetToolTips() == b.GetToolTips() &&
         a.GetShowRuler() == b.GetShowRuler() && a.GetFilterExtension() == b.GetFilterExtension() &&
         a.GetSnapshotLoad() == b.GetSnapshotLoad() && a.GetSnapshotSave() == b.GetSnapshotSave() &&
         a.GetAskOverwrite() == b.GetAskOverwrite() && a.GetPrintChannelHeight() == b.GetPrintChannelHeight() &&
         same_fonts(a, b);
}

bool is_switch(int value) { return value == 0 || value == 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  require(zov::fuzz::store_registry_file("HKEY_LOCAL_MACHINE.reg", data, size));
  const viewer::CPrefs loaded;
  require(is_switch(loaded.GetMaxXAxis()) && is_switch(loaded.GetToolTips()) && is_switch(loaded.GetShowRuler()) &&
          is_switch(loaded.GetAskOverwrite()));
  require(loaded.GetFilterExtension().size() < 200 && loaded.GetFilterExtension().find('\0') == std::string::npos);
  loaded.Save();
  const viewer::CPrefs again;
  require(same(loaded, again));
  return 0;
}
