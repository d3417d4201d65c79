// The pointers a person sees over the chart: a channel dragged from the channel tree shows the
// chart's pointer of each place it passes (joining a group, a new row, refused), and the mouse
// on the chart shows the pointer of what it does (panning with the right button, a rubber band
// with the left one).
//
// The drag goes through Qt's drag machinery, whose pointer is the drag's own (the application's
// override cursor while the drag runs), not the one the view under it sets. QDrag::exec runs
// its own loop and reads the mouse events the application receives from then on; the
// offscreen platform's drag ends at once without a drop, so this program runs on Qt's minimal
// platform, whose drag is Qt's in-process one. The part of the gesture after the move that
// starts the drag is queued before that move, so it arrives inside the drag's loop.

#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/chart_view.h"
#include "viewer/app/kelvara_pictures.h"
#include "viewer/app/main_window.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace viewer {
namespace {

// The image of pointer number as a pointer shows it: the part of the cursor's picture that
// lies where the pointer's own picture does, given the two hot spots. Null for a cursor
// without a picture (one of Qt's shapes).
QImage shown_picture(const QCursor& cursor, int number) {
  const QImage own = pictures::pointer_picture(number).toImage();
  if (cursor.pixmap().isNull())
    return {};
  const QPoint corner = cursor.hotSpot() - pictures::pointer_hot_spot(number);
  return cursor.pixmap().toImage().copy(QRect(corner, own.size())).convertToFormat(own.format());
}

void expect_pointer(const QCursor* cursor, int number) {
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->shape(), Qt::BitmapCursor) << "one of Qt's pointers in place of picture " << number;
  EXPECT_TRUE(shown_picture(*cursor, number) == pictures::pointer_picture(number).toImage())
      << "another picture than " << number << ", or its hot spot elsewhere";
}

class ChartPointers : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    use_texts(text_language::english);
    ASSERT_TRUE(folder.isValid());
    record = folder.filePath("feeder.dsb").toStdString();
    ASSERT_TRUE(recordgen::write_record_file(recordgen::example_record(3, 2000), record));
    prefs.SetChannelHeight(60); // the rows and the place below them fit the minimal platform's screen
    app.emplace(prefs);
    ASSERT_TRUE(app->InitInstance({}));
    ASSERT_TRUE(app->OpenDocumentFile(record));
    // Two rows, each one analog channel: the third channel is the one dragged.
    for (int i = 0; i < 2; ++i)
      app->recorder().Rows().push_back({{app->recorder().AnalogChannels()[static_cast<size_t>(i)].get()}, nullptr, nullptr});
    app->chart().SetLayoutPending();
    app->window()->tree().rebuild_display();
    app->window()->move(0, 0);
    app->window()->resize(800, 600);
    app->window()->show();
    QCoreApplication::processEvents();
    chart().viewport()->grab(); // paints, which lays the rows out
    ASSERT_EQ(app->chart().RowRects().size(), 2u);
  }

  void TearDown() override {
    app.reset();
    RegistryFolderTest::TearDown();
  }

  ChartView& chart() { return app->window()->chart_view(); }
  ChannelTree& tree() { return app->window()->tree(); }
  // A point of the chart (chart coordinates) in the chart view's viewport.
  QPoint on_chart(int x, int y) { return QPoint(x, y) - chart().scroll_position(); }
  QPoint in_row(int row) {
    const zov::gui::Rect& rect = app->chart().RowRects()[static_cast<size_t>(row)];
    return on_chart(rect.left + 200, (rect.top + rect.bottom) / 2);
  }

  // Presses on the tree's item of the analog channel index and moves the mouse to start the
  // drag; inside the drag's loop, during runs (which moves the mouse and looks at the pointer)
  // and then the button is released over release_on at release_at.
  void drag_channel(int index, const std::function<void()>& during, QWidget* release_on, QPoint release_at) {
    const QString name = QString::fromStdString(app->recorder().AnalogChannels()[static_cast<size_t>(index)]->GetName());
    QTreeWidgetItem* item = tree().find_item(ids::FolderAnalog, name);
    ASSERT_NE(item, nullptr);
    const QPoint from = tree().visualItemRect(item).center();
    QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, from);
    QMetaObject::invokeMethod(
        qApp,
        [=] {
          during();
          QTest::mouseRelease(release_on, Qt::LeftButton, {}, release_at);
        },
        Qt::QueuedConnection);
    QTest::mouseMove(tree().viewport(), from + QPoint(QApplication::startDragDistance() + 4, 0));
    QCoreApplication::processEvents();
  }

  QTemporaryDir folder;
  std::string record;
  zov::gui::Application& application = zov::gui::testing::test_app();
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  CPrefs prefs;
  std::optional<CKelvaraApp> app;
};

// Over a row whose group does not hold the channel the drag shows "join the group", over a row
// that cannot take it "refused", below the rows "new row", and back over the tree "refused";
// released below the rows, the channel becomes a row of its own and the drag's pointer goes.
TEST_F(ChartPointers, ADraggedChannelShowsTheChartsPointerOfEachPlace) {
  ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("minimal")))
      << "the drag needs Qt's in-process drag of the minimal platform";
  // The first row's group holds the first channel: dragged onto it, it cannot join.
  const zov::gui::Rect last = app->chart().RowRects().back();
  const QPoint below = on_chart(last.left + 200, last.bottom + 20);
  ASSERT_LT(below.y(), chart().viewport()->height());
  struct place {
    const char* name;
    QWidget* over;
    QPoint at;
    int pointer;
  };
  const place places[] = {
      {"the second row", chart().viewport(), in_row(1), pictures::PointerJoinGroup},
      {"below the rows", chart().viewport(), below, pictures::PointerNewRow},
      {"the tree", tree().viewport(), QPoint(20, tree().viewport()->height() - 5), pictures::PointerRefused},
      {"the second row again", chart().viewport(), in_row(1), pictures::PointerJoinGroup},
      {"below the rows again", chart().viewport(), below, pictures::PointerNewRow},
  };
  int seen = 0;
  drag_channel(
      2,
      [&] {
        for (const place& p : places) {
          SCOPED_TRACE(p.name);
          QTest::mouseMove(p.over, p.at - QPoint(3, 0));
          QTest::mouseMove(p.over, p.at);
          expect_pointer(QGuiApplication::overrideCursor(), p.pointer);
          ++seen;
        }
      },
      chart().viewport(), below);
  EXPECT_EQ(seen, static_cast<int>(std::size(places))) << "the drag ended early";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the drag's pointer stayed after the drop";
  ASSERT_EQ(app->recorder().Rows().size(), 3u);
  EXPECT_EQ(app->recorder().Rows().back().group.size(), 1u);
}

// A channel already in the group under the mouse shows "refused" there, and its drop there
// changes nothing.
TEST_F(ChartPointers, AChannelOverItsOwnGroupShowsRefused) {
  ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("minimal")));
  bool looked = false;
  drag_channel(
      0,
      [&] {
        QTest::mouseMove(chart().viewport(), in_row(0) - QPoint(3, 0));
        QTest::mouseMove(chart().viewport(), in_row(0));
        expect_pointer(QGuiApplication::overrideCursor(), pictures::PointerRefused);
        looked = true;
      },
      chart().viewport(), in_row(0));
  EXPECT_TRUE(looked);
  EXPECT_EQ(app->recorder().Rows().size(), 2u);
  EXPECT_EQ(app->recorder().Rows().front().group.size(), 1u);
}

// The right button pans and shows the hand while it is held; the left one draws a rubber band
// with the magnifier; each release brings the arrow back.
TEST_F(ChartPointers, PanningAndARubberBandShowTheChartsPointers) {
  QWidget* port_widget = chart().viewport();
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), port_widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(port_widget, &event);
  };
  const QPoint at = in_row(0);
  struct gesture {
    const char* name;
    Qt::MouseButton button;
    int pointer;
  };
  for (const gesture& g : {gesture{"pan", Qt::RightButton, pictures::PointerPan},
                           gesture{"rubber band", Qt::LeftButton, pictures::PointerZoom}}) {
    SCOPED_TRACE(g.name);
    send(QEvent::MouseButtonPress, at, g.button, g.button);
    send(QEvent::MouseMove, at + QPoint(40, 20), Qt::NoButton, g.button);
    const QCursor held = port_widget->cursor();
    expect_pointer(&held, g.pointer);
    send(QEvent::MouseButtonRelease, at + QPoint(40, 20), g.button, Qt::NoButton);
    EXPECT_EQ(port_widget->cursor().shape(), Qt::ArrowCursor);
  }
}

} // namespace
} // namespace viewer
