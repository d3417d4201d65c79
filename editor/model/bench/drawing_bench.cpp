// What writing and reading a large drawing costs: a model of 10,000 shapes (texts, lines,
// polylines, circles, rectangles, semicircles and switchgear symbols, a seventh each) is
// serialized and read back into a fresh model. The figure the code must keep: the median of
// writing plus reading under 100 ms.
//
//   pentrix_drawing_bench [rounds]   (default 9)
//   pentrix_drawing_bench --smoke    one round of 700 shapes, no figure judged

#include "platform/core/tests/own_home.h"
#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/c_ext_data_model.h"
#include "editor/model/c_plonder_circe_shape.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;

// The index alone decides kind and place, so each run measures the same drawing: shape 706 is a
// symbol (706 % 7 = 6) at x = 6, y = 146. Of 10,000 shapes the first four kinds get 1,429 each and
// the other three 1,428; a smoke run has 100 of each.
std::unique_ptr<draw::Shape> sample_shape(int i) {
  const std::int32_t x = i % 100, y = 40 + i % 150;
  switch (i % 7) {
  case 0: return std::make_unique<draw::TextShape>(draw::Rect{x, y, x + 30, y + 10}, "Text " + std::to_string(i));
  case 1: return std::make_unique<draw::LineShape>(std::vector<draw::Point>{{x, y}, {x + 20, y}});
  case 2: return std::make_unique<draw::LineShape>(std::vector<draw::Point>{{x, y}, {x + 5, y + 5}, {x + 10, y}, {x + 15, y + 5}});
  case 3: return pentrix::create_rotated_ellipse({x, y, x + 20, y + 20}, "Circle");
  case 4: return std::make_unique<draw::RectShape>(draw::Rect{x, y, x + 30, y + 20});
  case 5: {
    auto arc = std::make_unique<pentrix::CPlonderCirceShape>();
    arc->Create({x, y, x + 30, y + 30}, "Arc");
    return arc;
  }
  default: {
    auto symbol = std::make_unique<draw::CompositeShape>();
    auto label = std::make_unique<draw::TextShape>(draw::Rect{x, y, x + 10, y + 8}, "Q1");
    label->props().name = "SWG,ConfigStatus=2,#S1SFCQ0,3";
    symbol->add(std::move(label));
    auto point = std::make_unique<draw::LineShape>(std::vector<draw::Point>{{x, y + 10}, {x, y + 20}});
    point->props().caption = "INSERT_POINT";
    // 115 characters in all (11, 50 zeros, 4, 50 zeros), so each symbol also carries a long string
    // through writing and reading.
    point->props().name = "1SFCQ0,3$ON" + std::string(50, '0') + "$OFF" + std::string(50, '0');
    symbol->add(std::move(point));
    symbol->add_default_port(0.5, 0.5);
    return symbol;
  }
  }
}

double milliseconds(bench_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  // std::atoi gives 0 for text that is no number, and std::max turns that into one round. At least
  // one must run, since the median reads an element of the list.
  const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 9);
  const int count = smoke ? 700 : 10'000;

  pentrix::CExtDataModel model;
  std::vector<std::unique_ptr<draw::Shape>> shapes;
  for (int i = 0; i < count; ++i)
    shapes.push_back(sample_shape(i));
  // Placed as a drawing read would place them: no new-shape check, no history.
  model.replace_content(std::move(shapes), model.settings());

  std::vector<double> writes, reads, totals;
  std::size_t size = 0;
  for (int round = 0; round < rounds; ++round) {
    // The clock starts before the buffer exists, so its growth counts as writing.
    const auto start = bench_clock::now();
    std::vector<std::uint8_t> data;
    draw::StreamWriter writer(data);
    draw::write_drawing(model, writer);
    const auto written = bench_clock::now();
    // Building the fresh model counts as reading, and so does the class table, which the first
    // call of shape_classes() builds.
    pentrix::CExtDataModel loaded;
    draw::StreamReader reader(data.data(), data.size());
    const draw::ReadResult result = draw::read_drawing(reader, pentrix::CExtDataModel::shape_classes(), loaded);
    // Taken before the check, so neither the comparison nor the destruction of loaded enters the
    // figures.
    const auto read = bench_clock::now();
    // Compares the number of shapes, not their contents. A failure returns 1 in a smoke run too.
    if (!result.ok() || loaded.shapes().size() != static_cast<std::size_t>(count)) {
      std::fprintf(stderr, "the drawing did not read back\n");
      return 1;
    }
    size = data.size();
    writes.push_back(milliseconds(written - start));
    reads.push_back(milliseconds(read - written));
    totals.push_back(milliseconds(read - start));
  }
  // Works on a copy, so the rounds keep their order. An even count gives the upper middle value:
  // index 2 of 4.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  // The medians may come from different rounds, so write and read need not add up to the joint
  // figure.
  std::printf("%d shapes, %zu bytes: write %.2f ms, read %.2f ms, together %.2f ms (median of %d)\n", count, size,
              median(writes), median(reads), median(totals), rounds);
  if (smoke)
    return 0;
  const bool kept = median(totals) < 100.0;
  std::printf("%s: writing and reading under 100 ms\n", kept ? "kept" : "MISSED");
  return kept ? 0 : 1;
}
