// A symbol dragged from the toolbox onto the drawing with the mouse, as a user does it: a press
// on the symbol, moves onto the drawing and a release, sent to the real widgets, with locked
// pages and in master mode.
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

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

// Before the application object is made (on first use, in the fixture); CTest sets the same.
const bool minimal_platform = (setenv("QT_QPA_PLATFORM", "minimal:enable_fonts", 0), true);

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

  // Presses on the symbol in row of page, moves the mouse in steps onto the drawing at the
  // view's point at and releases it there.
  void drag_symbol(SymbolPage& page, int row, QPoint at) {
    QWidget* source = page.viewport();
    const QPoint from = page.visualItemRect(page.item(row)).center();
    QWidget* target = frame->view().viewport();
    QTest::mousePress(source, Qt::LeftButton, {}, from);
    QTest::mouseMove(source, from + QPoint(2, 0)); // a list takes the first move as the drag's start
    QMetaObject::invokeMethod(
        qApp,
        [=] {
          QTest::mouseMove(target, at - QPoint(20, 10));
          QTest::mouseMove(target, at);
          QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        },
        Qt::QueuedConnection);
    // Far enough to start the drag; its loop runs inside this move, and the drag has ended when
    // the move returns.
    QTest::mouseMove(source, from + QPoint(QApplication::startDragDistance() + 4, 0));
    QCoreApplication::processEvents();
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

    const QPoint at = frame->view().viewport()->rect().center() + QPoint(0, 30 * index);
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

INSTANTIATE_TEST_SUITE_P(LockedAndMaster, ToolboxDrag, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Master" : "Locked"; });

} // namespace
} // namespace pentrix
