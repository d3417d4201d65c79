#include "main/app/window_placement.h"

#include "common/prefs/app_profile.h"

#include <algorithm>

namespace window_placement {

namespace {

bool complete(const stored& r) { return r.status != -1 && r.top != -1 && r.left != -1 && r.bottom != -1 && r.right != -1; }

int show_command(int32_t status) {
  return status == ShowMaximized || status == ShowMinimized ? int(status) : ShowNormal;
}

// The entries as 64-bit numbers: stored values are outside input and may be extreme.
struct wide_box {
  int64_t left, top, right, bottom;
};

} // namespace

std::optional<placement> restore(const stored& record, const box& work, int icon) {
  if (!complete(record))
    return std::nullopt;
  const wide_box r{record.left, record.top, record.right, record.bottom};
  const int64_t width = std::min<int64_t>(r.right - r.left, work.width());
  const int64_t height = std::min<int64_t>(r.bottom - r.top, work.height());
  if (width <= 0 || height <= 0)
    return std::nullopt;
  int64_t x = r.left + work.left;
  int64_t y = r.top + work.top;
  x = std::min<int64_t>(x, work.right - icon);
  x = std::max<int64_t>(x, work.left + icon - width);
  y = std::min<int64_t>(y, work.bottom - icon);
  y = std::max<int64_t>(y, work.top);
  return placement{show_command(record.status), int(x), int(y), int(width), int(height)};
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
  written = app_profile::write_int(Section, "Top", r.top) && written;
  written = app_profile::write_int(Section, "Left", r.left) && written;
  written = app_profile::write_int(Section, "Bottom", r.bottom) && written;
  return app_profile::write_int(Section, "Right", r.right) && written;
}

} // namespace window_placement
