/*
 * Drives views and print jobs from outside, as a user and the framework would, and turns the
 * outcome into values a test can compare. For the mouse, the window is shown and enlarged until
 * the wanted spot is visible. For printing, record_pages lets a whole job draw on one recording
 * canvas and cuts the list of operations at the page starts; printed_rows then sorts the texts of
 * one such page into table rows.
 */
#include "plugin/views/tests/view_test_support.h"

#include "common/list/visual_list_ctrl.h"

#include <QTest>

#include <algorithm>
#include <map>

namespace plugin_test {

using zov::gui::RecordingCanvas;

bool double_click_empty_area(zov::gui::View& view, TVisualListCtrl& list) {
  // Worked out anew at each call, since layout and resizing move the rows. An empty list has
  // bottom 0 and so gives the point (4, 6).
  const auto below_rows = [&list] {
    const int rows = list.model()->rowCount();
    const int bottom = rows > 0 ? list.visualRect(list.model()->index(rows - 1, 0)).bottom() : 0;
    return QPoint(4, bottom + 6);
  };
  list.window()->show();
  zov::gui::testing::process_pending();
  if (zov::gui::ChildFrame* frame = frame_of(view)) {
    // Each round adds at least 200 pixels: a spot at 406 in a viewport 150 high asks for 406 - 150
    // + 20 = 276. Eight rounds are the limit, in case the viewport does not grow with the frame.
    for (int grow = 0; grow < 8 && below_rows().y() >= list.viewport()->height(); ++grow) {
      frame->resize(frame->width(), frame->height() + std::max(200, below_rows().y() - list.viewport()->height() + 20));
      zov::gui::testing::process_pending();
    }
  }
  const QPoint spot = below_rows();
  if (spot.y() >= list.viewport()->height() || list.indexAt(spot).isValid())
    return false;
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, spot);
  zov::gui::testing::process_pending();
  return true;
}

std::vector<printed_page> record_pages(zov::gui::Printable& job, const zov::gui::Rect& paper) {
  zov::gui::PrintInfo info;
  if (!job.prepare_printing(info))
    return {};
  info.from_page = info.min_page;
  info.to_page = info.max_page;
  info.draw_rect = paper;
  RecordingCanvas canvas;
  std::vector<std::size_t> page_starts;
  job.begin_printing(canvas, info);
  // The job can end the loop early by clearing continue_printing.
  for (int page = info.from_page; page <= info.to_page && info.continue_printing; ++page) {
    page_starts.push_back(page == info.from_page ? 0 : canvas.ops().size());
    info.current_page = page;
    job.print_page(canvas, info);
  }
  job.end_printing(canvas, info);

  std::vector<printed_page> pages;
  const std::vector<RecordingCanvas::Op>& ops = canvas.ops();
  for (std::size_t i = 0; i < page_starts.size(); ++i) {
    // With page starts 0 and 12 and 20 operations, the pages are 0 to 11 and 12 to 19. If no page
    // was printed, the result is empty whatever else was drawn.
    const std::size_t end = i + 1 < page_starts.size() ? page_starts[i + 1] : ops.size();
    pages.emplace_back(ops.begin() + std::ptrdiff_t(page_starts[i]), ops.begin() + std::ptrdiff_t(end));
  }
  return pages;
}

std::vector<std::vector<std::string>> printed_rows(std::span<const RecordingCanvas::Op> page) {
  // The map's order puts the rows from top to bottom. Tops must agree exactly: one unit apart
  // makes two rows.
  std::map<int, std::vector<const RecordingCanvas::Op*>> by_top;
  for (const RecordingCanvas::Op& op : page)
    if (op.kind == RecordingCanvas::Kind::Text)
      by_top[op.rect.top].push_back(&op);
  std::vector<std::vector<std::string>> rows;
  for (auto& [top, cells] : by_top) {
    // Stable, so texts with the same left edge keep the order in which they were drawn.
    std::stable_sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->rect.left < b->rect.left; });
    std::vector<std::string>& row = rows.emplace_back();
    for (const RecordingCanvas::Op* cell : cells)
      row.push_back(cell->text);
  }
  return rows;
}

} // namespace plugin_test
