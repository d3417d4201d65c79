// What redrawing the chart costs: a record of 8 analog channels with 1,000,000 samples each,
// every channel in a row of its own, the whole record across a chart 1600 pixels wide, drawn
// into an offscreen image through the same painter and canvas as the screen. The figure the
// code must keep: a median redraw under 16 ms (one frame at 60 Hz). A pan (a window of half
// the record, moved on by a tenth of it each round) and a zoom (a window of a tenth of the
// record) are measured as well.
//
//   viewer_chart_draw_bench [rounds]   (default 30)
//   viewer_chart_draw_bench --smoke    one round of a small record, no figure judged

#include "platform/core/tests/own_home.h"
#include "platform/gui/painter_canvas.h"
#include "viewer/chart/chart_painter.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_recorder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;

constexpr int channels = 8;
constexpr int chart_width = 1600;
constexpr char reserved[] = "";

void fill(viewer::CRecorder& model, int samples) {
  for (int c = 0; c < channels; ++c) {
    const std::string name = "U" + std::to_string(c + 1);
    const int index = model.AddAnalogChannel(name.c_str(), "V", reserved, 0, -1, 0, 250'000, samples, samples / 4);
    for (int i = 0; i < samples; ++i) {
      // 50 Hz at 4 kHz sampling, a fault in the middle, and some noise.
      const double amplitude = i > samples / 2 && i < samples / 2 + samples / 20 ? 5.0 : 1.0;
      const double noise = ((i * 2654435761u + c) % 1000) / 10000.0;
      model.SetAnalogSample(index, i, amplitude * std::sin(i * 2 * M_PI / 80.0 + c) + noise);
    }
  }
  model.InitWindow();
  model.FinishLoad();
  for (const auto& channel : model.AnalogChannels())
    model.Rows().push_back({{channel.get()}, nullptr, nullptr});
}

void set_window(viewer::CRecorder& model, int start, int end) {
  for (viewer::CChannel* channel : model.AllChannels())
    channel->SetWindow(start, end);
}

struct figures {
  double median_ms, worst_ms;
};

figures measure(int rounds, const std::function<void()>& draw) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    const auto begin = bench_clock::now();
    draw();
    times.push_back(std::chrono::duration<double, std::milli>(bench_clock::now() - begin).count());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  QGuiApplication application(argc, argv);
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const int samples = smoke ? 10'000 : 1'000'000;

  viewer::CRecorder model;
  fill(model, samples);
  viewer::CPrefs prefs;
  prefs.SetChannelHeight(120);
  viewer::chart_painter chart(model, prefs);
  chart.SetFitWidth(1, chart_width + 20);

  QImage image(chart_width + 40, 1200, QImage::Format_ARGB32_Premultiplied);
  const auto redraw = [&](bool relayout) {
    image.fill(Qt::white);
    QPainter painter(&image);
    zov::gui::PainterCanvas canvas(painter);
    if (relayout)
      chart.SetLayoutPending();
    chart.Draw(canvas);
  };
  redraw(true); // the first layout measures the fonts

  const figures full = measure(rounds, [&] { redraw(false); });
  const figures layout = measure(rounds, [&] { redraw(true); });
  int shift = 0;
  const figures pan = measure(rounds, [&] {
    shift = (shift + samples / 10) % (samples / 2);
    set_window(model, shift, shift + samples / 2);
    redraw(false);
  });
  const figures zoom = measure(rounds, [&] {
    set_window(model, samples / 2, samples / 2 + samples / 10);
    redraw(false);
  });
  std::printf("chart redraw, %d channels x %d samples, %d pixels wide, %d rounds\n", channels, samples, chart_width,
              rounds);
  std::printf("  whole record:         median %7.2f ms, worst %7.2f ms\n", full.median_ms, full.worst_ms);
  std::printf("  with a new layout:    median %7.2f ms, worst %7.2f ms\n", layout.median_ms, layout.worst_ms);
  std::printf("  pan (half, by tenth): median %7.2f ms, worst %7.2f ms\n", pan.median_ms, pan.worst_ms);
  std::printf("  zoom (tenth):         median %7.2f ms, worst %7.2f ms\n", zoom.median_ms, zoom.worst_ms);
  if (smoke)
    return 0;
  const bool kept = full.median_ms < 16.0;
  std::printf("%s: the whole record redraws in under 16 ms\n", kept ? "kept" : "MISSED");
  return kept ? 0 : 1;
}
