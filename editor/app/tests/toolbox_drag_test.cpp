// A symbol dragged from the toolbox onto the drawing with the mouse, as a user does it: a press
// on the symbol, moves onto the drawing and a release, sent to the real widgets, with locked
// pages and in master mode; and master mode's editing of the pages: a shape of the drawing
// dragged onto a page, an item dragged within its page and one removed with Delete, each kept
// in the page's file for the next start, while locked pages refuse every edit.
//
// The drag goes through Qt's drag machinery: QDrag::exec runs its own loop and reads the mouse
// events the application receives from then on. The offscreen platform's drag ends at once
// without a drop, so this program runs on Qt's minimal platform, whose drag is Qt's in-process
// one: it follows the mouse events, sends the drag's enter, move and drop events to the window
// under the pointer and ends with the release. The part of the gesture after the move that
// starts the drag is queued before that move, so it arrives inside the drag's loop.

#include "editor/app/c_main_frame.h"
#include "editor/app/symbol_toolbox.h"
#include "editor/app/toolbox_index.h"
#include "editor/app/toolbox_symbols.h"

#include "editor/model/switchgear.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

class DragPorts final : public DocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override { return NewDrawingChoice{2, "03.00.01"}; }
};

class ToolboxDrag : public ::testing::TestWithParam<bool> {
protected:
  ToolboxDrag() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
    previous = zov::install_ui_port(&ui);
    std::string index;
    for (const AuthoredPage& page : authored_toolbox_pages()) {
      write_toolbox_page_file(folder() + "/" + page.file, page.page);
      index += page.page.caption + "#" + page.file + "\n";
    }
    std::ofstream(folder() + "/index.dat") << index;
    EXPECT_TRUE(doc.OnNewDocument());
    frame = std::make_unique<CMainFrame>(doc, master_mode(), folder());
    frame->document_changed();
    frame->resize(900, 700);
    frame->show();
    QCoreApplication::processEvents();
  }
  ~ToolboxDrag() override {
    frame.reset();
    zov::install_ui_port(previous);
  }
  bool master_mode() const { return GetParam(); }
  std::string folder() const { return dir.path().toStdString(); }
  CExtDataModel& model() { return doc.model(); }

  // The gesture from a press at from on source: a first move, then the move to start that
  // starts the drag, whose loop runs inside it (the drag has ended when the move returns); the
  // rest, queued before that move so that it arrives inside the drag's loop, moves onto target
  // at to and releases the button there.
  void drag(QWidget* source, QPoint from, QPoint start, QWidget* target, QPoint to) {
    QTest::mousePress(source, Qt::LeftButton, {}, from);
    QTest::mouseMove(source, from + QPoint(2, 0)); // a list takes the first move as the drag's start
    QMetaObject::invokeMethod(
        qApp,
        [=] {
          QTest::mouseMove(target, to - QPoint(10, 5));
          QTest::mouseMove(target, to);
          QTest::mouseRelease(target, Qt::LeftButton, {}, to);
        },
        Qt::QueuedConnection);
    QTest::mouseMove(source, start);
    QCoreApplication::processEvents();
  }

  // Presses on the symbol in row of page, moves the mouse in steps onto the drawing at the
  // view's point at and releases it there.
  void drag_symbol(SymbolPage& page, int row, QPoint at) {
    const QPoint from = page.visualItemRect(page.item(row)).center();
    drag(page.viewport(), from, from + QPoint(QApplication::startDragDistance() + 4, 0), frame->view().viewport(), at);
  }

  // Presses on the drawing's point at (page units), moves the mouse out of the drawing and over
  // onto the page's point to, and releases it there.
  void drag_shape_to_page(draw::Point at, SymbolPage& page, QPoint to) {
    const QPoint from = frame->view().mapFromScene(QPointF(at.x, at.y));
    drag(frame->view().viewport(), from, QPoint(-5, from.y()), page.viewport(), to);
  }

  // Drags the item in row of page onto the item in row onto.
  void drag_within_page(SymbolPage& page, int row, int onto) {
    const QPoint from = page.visualItemRect(page.item(row)).center();
    drag(page.viewport(), from, from + QPoint(QApplication::startDragDistance() + 4, 0), page.viewport(),
         page.visualItemRect(page.item(onto)).center());
  }

  // The item names of page index as the next start reads them from the page files.
  std::vector<std::string> names_after_restart(int index) {
    SymbolToolBox box;
    box.load(folder(), master_mode());
    std::vector<std::string> names;
    for (const auto& item : box.page(index)->page().items)
      names.push_back(item->props().name);
    return names;
  }

  bool application = (zov::gui::testing::test_app(), true);
  QTemporaryDir dir;
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  DragPorts ports;
  CZOV_PlonderDoc doc{ports};
  std::unique_ptr<CMainFrame> frame;
};

// The first symbol of every page lands on the drawing where it was dropped, as one undo step;
// the toolbox keeps its symbols.
TEST_P(ToolboxDrag, ASymbolOfEveryPageIsDroppedOnTheDrawing) {
  ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("minimal")))
      << "the drag needs Qt's in-process drag of the minimal platform";
  SymbolToolBox& box = frame->toolbox();
  ASSERT_GE(box.count(), 2);
  for (int index = 0; index < box.count(); ++index) {
    box.setCurrentIndex(index);
    QCoreApplication::processEvents();
    SymbolPage& page = *box.page(index);
    ASSERT_GT(page.count(), 0) << index;
    const int symbols = page.count();
    const std::size_t before = model().shapes().size();
    const std::string name = page.page().items.front()->props().name;

    // A point on the page (the page stands at the window's top left).
    const QPoint at = frame->view().mapFromScene(QPointF(40, 60 + 30 * index));
    drag_symbol(page, 0, at);

    ASSERT_EQ(model().shapes().size(), before + 1) << "page " << index;
    const draw::Shape& dropped = *model().shapes().back();
    EXPECT_EQ(dropped.props().name.substr(0, name.size()), name);
    const draw::Point target = model().snap(frame->view().page_point(at));
    EXPECT_EQ(dropped.rect().left, target.x) << "page " << index;
    EXPECT_EQ(dropped.rect().top, target.y) << "page " << index;
    EXPECT_EQ(page.count(), symbols) << "the toolbox keeps its symbol";
    model().undo();
    EXPECT_EQ(model().shapes().size(), before);
  }
}

// A shape of the drawing dragged out of the drawing onto a page is added to the page where it
// was dropped and is there after a restart, in master mode only; the drawing keeps it.
TEST_P(ToolboxDrag, AShapeOfTheDrawingDroppedOnAPageIsKeptOnlyInMasterMode) {
  SymbolToolBox& box = frame->toolbox();
  ASSERT_GE(box.count(), 2);
  box.setCurrentIndex(1);
  QCoreApplication::processEvents();
  SymbolPage& page = *box.page(1);
  const std::vector<std::string> before = names_after_restart(1);
  ASSERT_FALSE(before.empty());
  const draw::ShapeId box_shape = model().DoCreateShapeByType(tool_type::rectangle, {40, 100, 80, 130});
  ASSERT_NE(box_shape, 0u);
  const std::string name = model().find(box_shape)->props().name;
  const std::size_t shapes = model().shapes().size();

  drag_shape_to_page({60, 115}, page, page.visualItemRect(page.item(0)).center());

  EXPECT_EQ(model().shapes().size(), shapes) << "the drawing keeps its shape";
  std::vector<std::string> expected = before;
  if (master_mode())
    expected.insert(expected.begin(), name);
  EXPECT_EQ(names_after_restart(1), expected);
  EXPECT_EQ(page.count(), static_cast<int>(expected.size()));
}

// An item dragged onto another of its page takes that place; Delete removes the current item.
// Both are kept for the next start in master mode; a locked page stays as it was.
TEST_P(ToolboxDrag, APageItemIsMovedAndRemovedOnlyInMasterMode) {
  SymbolToolBox& box = frame->toolbox();
  box.setCurrentIndex(0);
  QCoreApplication::processEvents();
  SymbolPage& page = *box.page(0);
  std::vector<std::string> expected = names_after_restart(0);
  ASSERT_GE(expected.size(), 3u);

  drag_within_page(page, 0, 2);
  if (master_mode())
    std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 3);
  EXPECT_EQ(names_after_restart(0), expected);

  page.setFocus();
  page.setCurrentRow(1);
  QTest::keyClick(&page, Qt::Key_Delete);
  if (master_mode())
    expected.erase(expected.begin() + 1);
  EXPECT_EQ(names_after_restart(0), expected);
  EXPECT_EQ(page.count(), static_cast<int>(expected.size()));
}

// A page file that cannot be written is reported with the system's reason, and the page stays;
// a locked page never tries.
TEST_P(ToolboxDrag, ARefusedWriteOfAPageIsReportedAndThePageStays) {
  SymbolToolBox& box = frame->toolbox();
  SymbolPage& page = *box.page(0);
  const int items = page.count();
  const std::string path = folder() + "/" + read_toolbox_index(folder()).front().file;
  std::filesystem::remove(path);
  std::filesystem::create_directory(path); // a folder where the page's file should be
  page.setCurrentRow(0);
  QTest::keyClick(&page, Qt::Key_Delete);
  EXPECT_EQ(page.count(), items);
  const std::vector<std::string> texts = ui.box_texts();
  ASSERT_EQ(texts.size(), master_mode() ? 1u : 0u);
  if (texts.empty())
    return;
  EXPECT_NE(texts[0].find(path), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find(std::strerror(EISDIR)), std::string::npos) << texts[0];
}

INSTANTIATE_TEST_SUITE_P(LockedAndMaster, ToolboxDrag, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Master" : "Locked"; });

} // namespace
} // namespace pentrix
