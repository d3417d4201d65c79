// What the steps of working on a large selection cost, in the model alone and through the
// drawing view: select all, move, undo, copy and paste, at 1,000, 10,000 and 100,000 shapes
// (texts, lines, circles, rectangles, semicircles and groups, a sixth each). The figures the
// code must keep: every step at 10,000 shapes under 100 ms, and the steps growing linearly:
// 100,000 shapes take at most 40 times what 10,000 take (a step growing with the square would
// take 100 times; caches and fresh memory make a large drawing a few times dearer per shape),
// figures under a millisecond counted as one. The view's figures include the command states
// it asks after each change, as the main window does.
//
//   pentrix_selection_bench [rounds]   (default 5; the median of the rounds is shown)
//   pentrix_selection_bench --smoke    one round of 1,000 shapes, no figure judged

#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/c_ext_data_model.h"
#include "editor/model/c_plonder_circe_shape.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_texts.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;
using pentrix::CExtDataModel;

std::unique_ptr<draw::Shape> sample_shape(int i) {
  const std::int32_t x = i % 100, y = 40 + i % 150;
  switch (i % 6) {
  case 0: return std::make_unique<draw::TextShape>(draw::Rect{x, y, x + 30, y + 10}, "Text " + std::to_string(i));
  case 1: return std::make_unique<draw::LineShape>(std::vector<draw::Point>{{x, y}, {x + 20, y}});
  case 2: return pentrix::create_rotated_ellipse({x, y, x + 20, y + 20}, "Circle");
  case 3: return std::make_unique<draw::RectShape>(draw::Rect{x, y, x + 30, y + 20});
  case 4: {
    auto arc = std::make_unique<pentrix::CPlonderCirceShape>();
    arc->Create({x, y, x + 30, y + 30}, "Arc");
    return arc;
  }
  default: {
    auto group = std::make_unique<draw::CompositeShape>();
    group->add(std::make_unique<draw::RectShape>(draw::Rect{x, y, x + 10, y + 10}));
    group->add(std::make_unique<draw::TextShape>(draw::Rect{x, y + 10, x + 10, y + 18}, "G"));
    return group;
  }
  }
}

// A drawing of count shapes, placed as a drawing read places them (names made distinct).
void fill(CExtDataModel& model, int count) {
  std::vector<std::unique_ptr<draw::Shape>> shapes;
  shapes.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    shapes.push_back(sample_shape(i));
    shapes.back()->props().name = "Shape" + std::to_string(i + 1);
  }
  model.replace_content(std::move(shapes), model.settings());
}

double milliseconds(bench_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double timed(const std::function<bool()>& step) {
  const auto start = bench_clock::now();
  if (!step()) {
    std::fprintf(stderr, "a step did nothing\n");
    std::exit(2);
  }
  return milliseconds(bench_clock::now() - start);
}

constexpr std::array<const char*, 5> step_names = {"select all", "move", "undo", "copy", "paste"};
using Figures = std::array<double, step_names.size()>;

// The model alone: the selection is the list of ids, the clipboard a byte buffer.
Figures model_round(int count) {
  CExtDataModel model;
  fill(model, count);
  std::vector<draw::ShapeId> ids;
  std::vector<std::uint8_t> copied;
  Figures f{};
  f[0] = timed([&] {
    for (const auto& shape : model.shapes())
      ids.push_back(shape->id());
    return !ids.empty();
  });
  f[1] = timed([&] { return model.move(ids, 5, 5); });
  f[2] = timed([&] { return model.undo(); });
  f[3] = timed([&] {
    std::vector<const draw::Shape*> shapes;
    for (draw::ShapeId id : ids)
      shapes.push_back(model.find(id));
    draw::StreamWriter writer(copied);
    draw::write_shapes(shapes, writer);
    return !copied.empty();
  });
  f[4] = timed([&] {
    std::vector<std::unique_ptr<draw::Shape>> pasted;
    draw::StreamReader reader(copied.data(), copied.size());
    return draw::read_shapes(reader, CExtDataModel::shape_classes(), pasted).ok() &&
           model.insert_all(std::move(pasted));
  });
  return f;
}

// Through the view, with the command states asked after every change as the main window does.
Figures view_round(int count) {
  CExtDataModel model;
  pentrix::CZOV_PlonderView view(model);
  view.OnInitialUpdate();
  view.resize(600, 700);
  int asked = 0;
  view.on_state_changed = [&] {
    asked += view.can_copy() + view.can_cut() + view.can_paste() + view.can_rotate() + view.can_group() +
             view.can_ungroup() + view.can_edit();
  };
  fill(model, count);
  Figures f{};
  f[0] = timed([&] {
    view.select_all();
    return view.selection().size() == static_cast<std::size_t>(count);
  });
  f[1] = timed([&] { return view.nudge(5, 0); });
  f[2] = timed([&] { return view.undo(); });
  f[3] = timed([&] { return view.copy(); });
  f[4] = timed([&] { return view.paste() && view.selection().size() == static_cast<std::size_t>(count); });
  return f;
}

Figures median_of(const std::vector<Figures>& rounds) {
  Figures out{};
  for (std::size_t s = 0; s < out.size(); ++s) {
    std::vector<double> v;
    for (const Figures& f : rounds)
      v.push_back(f[s]);
    std::sort(v.begin(), v.end());
    out[s] = v[v.size() / 2];
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  pentrix::use_texts(pentrix::text_language::english);

  const std::vector<int> counts = smoke ? std::vector<int>{1'000} : std::vector<int>{1'000, 10'000, 100'000};
  bool kept = true;
  for (const auto& [part, round] : {std::pair{"model", &model_round}, std::pair{"view", &view_round}}) {
    std::vector<Figures> by_count;
    for (int count : counts) {
      std::vector<Figures> figures;
      for (int r = 0; r < rounds; ++r)
        figures.push_back(round(count));
      by_count.push_back(median_of(figures));
      std::printf("%-5s %7d shapes:", part, count);
      for (std::size_t s = 0; s < step_names.size(); ++s)
        std::printf("  %s %.2f ms", step_names[s], by_count.back()[s]);
      std::printf("\n");
    }
    if (smoke)
      continue;
    for (std::size_t s = 0; s < step_names.size(); ++s) {
      const double at_10k = by_count[1][s], at_100k = by_count[2][s];
      const bool fast = at_10k < 100.0;
      const bool linear = at_100k <= 40.0 * std::max(at_10k, 1.0);
      if (!fast || !linear)
        std::printf("MISSED: %s %s at 10,000 %.2f ms, at 100,000 %.2f ms\n", part, step_names[s], at_10k, at_100k);
      kept = kept && fast && linear;
    }
  }
  if (smoke)
    return 0;
  std::printf("%s: every step at 10,000 shapes under 100 ms, growing linearly\n", kept ? "kept" : "MISSED");
  return kept ? 0 : 1;
}
