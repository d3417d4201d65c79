/*
 * Applies one calculation to both directions: a start and a length become two moved edges, then a
 * rectangle again.
 */
#include "plugin/dialogs/flex_rule.h"

#include <algorithm>
#include <cmath>

namespace {

struct span {
  int begin;
  int end;
};

span follow(int begin, int length, const c_flex_pair& pair, int change) {
  const int new_begin = begin + int(std::lround(pair.near_edge * change));
  const int new_end = begin + length + int(std::lround(pair.far_edge * change));
  // Begin 10, length 40, fractions (0.5, 0.5), change 5: 2.5 rounds to 3, giving 13 and 53.
  return {new_begin, std::max(new_begin, new_end)};
}

} // namespace

QRect flex_geometry(const QRect& start, const c_flex_rule& rule, const QSize& change) {
  const span x = follow(start.x(), start.width(), rule.horizontal, change.width());
  const span y = follow(start.y(), start.height(), rule.vertical, change.height());
  return QRect(x.begin, y.begin, x.end - x.begin, y.end - y.begin);
}
