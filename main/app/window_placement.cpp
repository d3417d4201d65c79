/*
 * Turns the main window's stored placement into screen coordinates and back. Values read from the
 * profile pass through restore, which yields nothing for an incomplete or empty rectangle;
 * record_of produces the record that write_profile stores. Both directions need the work area,
 * because stored coordinates count from its corner.
 */
#include "main/app/window_placement.h"

#include "common/prefs/app_profile.h"
#include "platform/registry/stored_geometry.h"


namespace window_placement {

namespace {

bool complete(const stored& r) { return r.status != -1 && r.top != -1 && r.left != -1 && r.bottom != -1 && r.right != -1; }

int show_command(int32_t status) {
  // Any other stored number, such as 0 or 7, opens the window normally.
  return status == ShowMaximized || status == ShowMinimized ? int(status) : ShowNormal;
}

} // namespace

std::optional<placement> restore(const stored& record, const box& work) {
  if (!complete(record))
    return std::nullopt;
  // 64-bit differences: stored values are outside input and may be extreme.
  const int64_t width = int64_t(record.right) - record.left;
  // Right 2147483647 with left -2147483648 gives 4294967295 here; in 32 bits the subtraction would
  // overflow.
  const int64_t height = int64_t(record.bottom) - record.top;
  if (width <= 0 || height <= 0)
    return std::nullopt;
  // With a work area starting at top 30, a stored top of 10 becomes 40 on the screen; record_of
  // subtracts the 30 again.
  const zov::StoredPlace kept = zov::kept_within(int64_t(record.left) + work.left, int64_t(record.top) + work.top, width,
                                                 height, {work.left, work.top, work.right, work.bottom});
  return placement{show_command(record.status), kept.left, kept.top, kept.width(), kept.height()};
}

stored record_of(int show, const box& normal, const box& work) {
  return stored{show, normal.top - work.top, normal.left - work.left, normal.bottom - work.top,
                normal.right - work.left};
}

stored read_profile() {
  stored r;
  const auto entry = [](const char* name) { return app_profile::get_int(Section, name).value_or(-1); };
  r.status = entry("Status");
  r.top = entry("Top");
  r.left = entry("Left");
  r.bottom = entry("Bottom");
  r.right = entry("Right");
  return r;
}

bool write_profile(const stored& r) {
  bool written = app_profile::write_int(Section, "Status", r.status);
  // The write stands before "&& written", so one failed entry doesn't keep the later ones from
  // being written.
  written = app_profile::write_int(Section, "Top", r.top) && written;
  written = app_profile::write_int(Section, "Left", r.left) && written;
  written = app_profile::write_int(Section, "Bottom", r.bottom) && written;
  return app_profile::write_int(Section, "Right", r.right) && written;
}

} // namespace window_placement
