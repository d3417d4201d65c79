// What the steps of working on a large selection cost: select all, move, undo, redo, copy,
// paste and delete, at 1,000, 10,000 and 100,000 shapes (texts, lines, circles, rectangles,
// semicircles and groups, a sixth each), in three parts:
// - model: the model alone;
// - view: the drawing view, with the command states asked after each change;
// - window: the editor's main window shown, each step run as its menu item or mouse drag runs
//   it, until the window has handled what the step caused: the command states, the rulers,
//   the painting of the drawing, and the notices to an accessibility bridge (which exposes
//   every shape), when one is active.
// The figures the code must keep: every step at 10,000 shapes under 100 ms, and the steps
// growing linearly: 100,000 shapes take at most 40 times what 10,000 take (a step growing with
// the square would take 100 times; caches and fresh memory make a large drawing a few times
// dearer per shape), figures under a millisecond counted as one.
//
//   pentrix_selection_bench [rounds [part [shapes]]]   (default 5 rounds, the median shown;
//                                                      every part; 1,000, 10,000 and 100,000)
//   pentrix_selection_bench --smoke    one round of 1,000 shapes, no figure judged
//
// Each figure is the time on the clock, with the processor time of the step beside it: on a
// machine loaded beyond its processors the first grows with the load, the second hardly.
//
// Under a display with the accessibility bus (run_with_accessibility.sh beside this file) the
// window's figures include the bridge; the first line of the output says whether one is active.

#include "platform/core/tests/own_home.h"
#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/c_ext_data_model.h"
#include "editor/model/c_plonder_circe_shape.h"
#include "editor/app/c_main_frame.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/gui/application.h"
#include "platform/gui/tests/event_pump.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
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

// The processor time of this thread: what a step costs apart from waiting for a processor on
// a loaded machine.
double thread_milliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A step's time on the clock (judged) and its processor time (shown beside it).
struct Timing {
  double wall = 0;
  double cpu = 0;
};

Timing timed(const std::function<bool()>& step, const char* name) {
  const auto start = bench_clock::now();
  const double cpu_start = thread_milliseconds();
  if (!step()) {
    std::fprintf(stderr, "%s did nothing\n", name);
    std::exit(2);
  }
  return {milliseconds(bench_clock::now() - start), thread_milliseconds() - cpu_start};
}

constexpr std::array<const char*, 7> step_names = {"select all", "move", "undo", "redo", "copy", "paste", "delete"};
enum Step { select_all, move, undo, redo, copy, paste, remove };
using Figures = std::array<Timing, step_names.size()>;

// The model alone: the selection is the list of ids, the clipboard a byte buffer.
Figures model_round(int count) {
  CExtDataModel model;
  fill(model, count);
  std::vector<draw::ShapeId> ids;
  std::vector<std::uint8_t> copied;
  Figures f{};
  f[select_all] = timed([&] {
    for (const auto& shape : model.shapes())
      ids.push_back(shape->id());
    return !ids.empty();
  }, step_names[select_all]);
  f[move] = timed([&] { return model.move(ids, 5, 5); }, step_names[move]);
  f[undo] = timed([&] { return model.undo(); }, step_names[undo]);
  f[redo] = timed([&] { return model.redo(); }, step_names[redo]);
  f[copy] = timed([&] {
    std::vector<const draw::Shape*> shapes;
    for (draw::ShapeId id : ids)
      shapes.push_back(model.find(id));
    draw::StreamWriter writer(copied);
    draw::write_shapes(shapes, writer);
    return !copied.empty();
  }, step_names[copy]);
  std::vector<draw::ShapeId> pasted_ids;
  f[paste] = timed([&] {
    std::vector<std::unique_ptr<draw::Shape>> pasted;
    draw::StreamReader reader(copied.data(), copied.size());
    return draw::read_shapes(reader, CExtDataModel::shape_classes(), pasted).ok() &&
           model.insert_all(std::move(pasted), &pasted_ids);
  }, step_names[paste]);
  f[remove] = timed([&] { return model.remove(pasted_ids); }, step_names[remove]);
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
  const auto all_selected = [&] { return view.selection().size() == static_cast<std::size_t>(count); };
  Figures f{};
  f[select_all] = timed([&] {
    view.select_all();
    return all_selected();
  }, step_names[select_all]);
  f[move] = timed([&] { return view.nudge(5, 0); }, step_names[move]);
  f[undo] = timed([&] { return view.undo(); }, step_names[undo]);
  f[redo] = timed([&] { return view.redo(); }, step_names[redo]);
  f[copy] = timed([&] { return view.copy(); }, step_names[copy]);
  f[paste] = timed([&] { return view.paste() && all_selected(); }, step_names[paste]);
  f[remove] = timed(
      [&] { return view.delete_selection() && model.shapes().size() == static_cast<std::size_t>(count); },
      step_names[remove]);
  return f;
}

bool bridge_seen = false; // an accessibility bridge was active while a window was shown

// What a document needs to make a new drawing.
class NewDrawingOnly final : public pentrix::DocumentPorts {
public:
  std::optional<pentrix::NewDrawingChoice> ask_new_drawing() override { return pentrix::NewDrawingChoice{4, "03.00.00"}; }
};

// Counts the paintings of a widget.
class PaintCount final : public QObject {
public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
};

// What an assistive tool reads of the drawing when the accessibility bridge is active: the
// view's parts as the bridge hands them on (every shape), each with its role and name.
bool read_as_assistive_tool(QWidget& view) {
  if (!QAccessible::isActive())
    return true;
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&view);
  if (!canvas)
    return false;
  const int count = canvas->childCount();
  int named = 0;
  for (int i = 0; i < count; ++i)
    if (QAccessibleInterface* part = canvas->child(i))
      named += part->role() == QAccessible::Graphic && !part->text(QAccessible::Name).isEmpty() ? 1 : 0;
  return named > 0 || count == 0;
}

// Through the main window: each step as its command or mouse drag runs it, then the events it
// caused handled (command states, rulers, painting, accessibility notices) and, with a bridge,
// the drawing read by an assistive tool; a step counts only when the drawing was painted again.
Figures window_round(int count) {
  NewDrawingOnly ports;
  pentrix::CZOV_PlonderDoc doc(ports);
  QTemporaryDir toolbox;
  pentrix::CMainFrame frame(doc, false, toolbox.path().toStdString());
  doc.OnNewDocument();
  frame.document_changed();
  frame.resize(1000, 800);
  // A display server may expose the window a little later; only an exposed window paints.
  for (int tries = 0; tries < 200 && !zov::gui::testing::show_exposed(frame); ++tries)
    QThread::msleep(10);
  bridge_seen = bridge_seen || QAccessible::isActive();
  pentrix::CZOV_PlonderView& view = frame.view();
  fill(doc.model(), count);
  zov::gui::testing::process_pending();
  PaintCount paints(*view.viewport());
  const auto handled = [&](bool done) {
    const int before = paints.count;
    zov::gui::testing::process_pending();
    return done && paints.count > before && read_as_assistive_tool(view);
  };
  const auto run = [&](unsigned command) { return handled(frame.run_command(command)); };
  const auto all_selected = [&] { return view.selection().size() == static_cast<std::size_t>(count); };
  Figures f{};
  f[select_all] = timed([&] { return run(pentrix::cmd::edit_select_all) && all_selected(); }, step_names[select_all]);
  // A drag of the selection by its first shape, 20 pixels to the right.
  const draw::Rect first = doc.model().shapes().front()->rect();
  const QPoint from = view.mapFromScene(QPointF(first.left + 1, first.top + 1));
  f[move] = timed([&] {
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view.viewport(), from + QPoint(10, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, from + QPoint(20, 0));
    return handled(doc.model().can_undo()) && all_selected();
  }, step_names[move]);
  f[undo] = timed([&] { return run(pentrix::cmd::edit_undo); }, step_names[undo]);
  f[redo] = timed([&] { return run(pentrix::cmd::edit_redo); }, step_names[redo]);
  f[copy] = timed([&] { return frame.run_command(pentrix::cmd::edit_copy) && zov::gui::testing::process_pending(); },
                  step_names[copy]);
  f[paste] = timed([&] { return run(pentrix::cmd::edit_paste) && all_selected(); }, step_names[paste]);
  f[remove] = timed([&] {
    return run(pentrix::cmd::edit_clear) && doc.model().shapes().size() == static_cast<std::size_t>(count);
  }, step_names[remove]);
  return f;
}

Figures median_of(const std::vector<Figures>& rounds) {
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  Figures out{};
  for (std::size_t s = 0; s < out.size(); ++s) {
    std::vector<double> wall, cpu;
    for (const Figures& f : rounds) {
      wall.push_back(f[s].wall);
      cpu.push_back(f[s].cpu);
    }
    out[s] = {median(wall), median(cpu)};
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
  int qt_argc = 1;
  zov::gui::Application app(qt_argc, argv, "pentrix_selection_bench"); // with the command manager
  pentrix::use_texts(pentrix::text_language::english);

  const bool one_count = !smoke && argc > 3;
  const std::vector<int> counts = smoke       ? std::vector<int>{1'000}
                                  : one_count ? std::vector<int>{std::max(1, std::atoi(argv[3]))}
                                              : std::vector<int>{1'000, 10'000, 100'000};
  bool kept = true;
  const std::string_view only = !smoke && argc > 2 ? std::string_view(argv[2]) : std::string_view();
  for (const auto& [part, round] :
       {std::pair{"model", &model_round}, std::pair{"view", &view_round}, std::pair{"window", &window_round}}) {
    if (!only.empty() && only != part)
      continue;
    std::vector<Figures> by_count;
    for (int count : counts) {
      std::vector<Figures> figures;
      for (int r = 0; r < rounds; ++r)
        figures.push_back(round(count));
      by_count.push_back(median_of(figures));
      std::printf("%-6s %7d shapes:", part, count);
      for (std::size_t s = 0; s < step_names.size(); ++s)
        std::printf("  %s %.2f ms (cpu %.2f)", step_names[s], by_count.back()[s].wall, by_count.back()[s].cpu);
      std::printf("\n");
    }
    if (smoke || one_count)
      continue;
    for (std::size_t s = 0; s < step_names.size(); ++s) {
      const double at_10k = by_count[1][s].wall, at_100k = by_count[2][s].wall;
      const bool fast = at_10k < 100.0;
      const bool linear = at_100k <= 40.0 * std::max(at_10k, 1.0);
      if (!fast || !linear)
        std::printf("MISSED: %s %s at 10,000 %.2f ms, at 100,000 %.2f ms\n", part, step_names[s], at_10k, at_100k);
      kept = kept && fast && linear;
    }
  }
  std::printf("platform %s, accessibility bridge %s\n", qPrintable(QGuiApplication::platformName()),
              bridge_seen ? "active" : "inactive");
  if (smoke || one_count)
    return 0;
  std::printf("%s: every step at 10,000 shapes under 100 ms, growing linearly\n", kept ? "kept" : "MISSED");
  return kept ? 0 : 1;
}
