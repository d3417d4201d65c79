// The windows around a load and the program's help: a long load shows its progress and is
// stopped from its window, leaving an empty viewer; the help page of the program's language;
// the status panes named by what they show, or by their names while they show nothing.
#include "viewer/app/c_kelvara_app.h"

#include "common/statusbar/x_status_bar.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/chart_view.h"
#include "viewer/app/help_window.h"
#include "viewer/app/load_progress_window.h"
#include "viewer/app/main_window.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/viewer_ids.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace viewer {
namespace {

class KelvaraWindows : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    use_texts(text_language::english);
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    use_texts(text_language::english);
    RegistryFolderTest::TearDown();
  }

  std::string write_record(int channels, int samples) {
    const std::string path = folder.filePath("long.dsb").toStdString();
    EXPECT_TRUE(recordgen::write_record_file(recordgen::example_record(channels, samples), path));
    return path;
  }

  zov::gui::Application& application = zov::gui::testing::test_app();
  QTemporaryDir folder;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  CPrefs prefs;
};

// The progress window's parts, each named by the text it shows.
TEST_F(KelvaraWindows, TheProgressWindowShowsHowFarTheLoadIsAndStopsIt) {
  QWidget parent;
  LoadProgressWindow progress(&parent, {0, 0});
  progress.Started("/records/long.dsb");
  EXPECT_TRUE(progress.busy());
  EXPECT_TRUE(progress.Continue(250, 1000));
  QProgressDialog* dialog = progress.dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->value(), 250);
  auto* label = dialog->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Loading\n/records/long.dsb");
  EXPECT_EQ(label->accessibleName(), label->text());
  auto* stop = dialog->findChild<QPushButton*>();
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->text(), "Stop");
  EXPECT_EQ(stop->accessibleName(), "Stop");
  EXPECT_EQ(dialog->findChild<QProgressBar*>()->accessibleName(), "Samples loaded");
  EXPECT_TRUE(progress.Continue(750, 1000));
  EXPECT_EQ(dialog->value(), 750);

  stop->click();
  EXPECT_FALSE(progress.Continue(800, 1000));
  EXPECT_EQ(progress.dialog(), nullptr);
  EXPECT_FALSE(progress.Continue(900, 1000)); // it stays stopped while the loader winds down
  progress.Ended();
  EXPECT_FALSE(progress.busy());

  progress.Started("/records/next.dsb");
  EXPECT_TRUE(progress.Continue(1, 1000)); // a new load starts afresh
  progress.Ended();
}

// The load hands its samples over in pieces of piece_ms each: between pieces the windows
// handle their events once pump_every_ms has passed, so less than a piece and a pump period
// apart, and the questions an assistive tool asks one after the other are all answered in one
// pump, so that it finds the Stop button while the load still runs.
TEST_F(KelvaraWindows, DuringALoadTheWindowsAnswerEveryPumpPeriodAndAToolsQuestionsInOnePump) {
  constexpr int pump_every_ms = 10;
  for (const int64_t piece_ms : {1, 4, 10, 25}) {
    int64_t now = 0;
    QWidget parent;
    LoadProgressWindow progress(&parent, {300, pump_every_ms}, [&] { return now; });
    progress.Started("/records/long.dsb");
    QObject receiver;
    std::vector<int64_t> pumps;
    bool posted = false;
    for (int64_t stored = 0; now < 1000; now += piece_ms, stored += 1000) {
      if (!posted) {
        posted = true;
        QMetaObject::invokeMethod(&receiver, [&] { pumps.push_back(now), posted = false; }, Qt::QueuedConnection);
      }
      ASSERT_TRUE(progress.Continue(stored, 1'000'000));
    }
    ASSERT_GE(pumps.size(), 2u);
    for (size_t i = 1; i < pumps.size(); ++i) {
      EXPECT_GE(pumps[i] - pumps[i - 1], pump_every_ms) << "piece " << piece_ms;
      EXPECT_LT(pumps[i] - pumps[i - 1], pump_every_ms + piece_ms) << "piece " << piece_ms;
    }
    ASSERT_NE(progress.dialog(), nullptr);

    int answered = 0;
    std::function<void()> ask = [&] {
      QMetaObject::invokeMethod(&receiver, [&] { ++answered < 300 ? ask() : void(); }, Qt::QueuedConnection);
    };
    ask();
    now += pump_every_ms;
    EXPECT_TRUE(progress.Continue(2000, 1'000'000));
    EXPECT_EQ(answered, 300) << "piece " << piece_ms;
    progress.Ended();
  }
}

// A click as the window system delivers it: press and release at the widget's centre.
void click(QWidget& widget) {
  const QPointF centre = QRectF(widget.rect()).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, centre, widget.mapToGlobal(centre), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
}

// While the progress window shows, input reaches it alone, as if it were modal; but no modal
// window stands between the window system's close request and the other windows.
TEST_F(KelvaraWindows, OnlyTheProgressWindowTakesInputButOtherWindowsHearACloseRequest) {
  QWidget parent;
  auto* button = new QPushButton(&parent);
  int clicked = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
  parent.show();
  click(*button);
  ASSERT_EQ(clicked, 1);

  LoadProgressWindow progress(&parent, {0, 0});
  progress.Started("/records/long.dsb");
  ASSERT_TRUE(progress.Continue(1, 1000));
  ASSERT_NE(progress.dialog(), nullptr);
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
  click(*button);
  EXPECT_EQ(clicked, 1);
  click(*progress.dialog()->findChild<QPushButton*>());
  EXPECT_FALSE(progress.Continue(2, 1000));
  bool after_stop = false;
  progress.request_stop([&] { after_stop = true; });
  EXPECT_FALSE(after_stop); // not before the load has ended
  progress.Ended();
  EXPECT_TRUE(after_stop);
  click(*button);
  EXPECT_EQ(clicked, 2);
}

// Closing the main window during a load (as the window system asks its window to close) stops
// the load, leaves nothing of the record and closes the window once the loader has returned.
TEST_F(KelvaraWindows, ClosingTheMainWindowDuringALoadStopsItAndClosesTheWindow) {
  const std::string record = write_record(4, 100'000);
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  MainWindow* window = app.window();
  ASSERT_TRUE(window->isVisible());
  window->load_progress().set_timing({0, 0});
  bool close_asked = false;
  int64_t stored = 0;
  QTimer pump; // runs at every pump of the load
  QObject::connect(&pump, &QTimer::timeout, window, [&] {
    if (window->loading())
      stored = std::max(stored, app.recorder().SamplesStored());
  });
  pump.start(0);
  // The first pump of the load runs this.
  QTimer::singleShot(0, window, [&] {
    if (!window->load_progress().dialog())
      return;
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    close_asked = true;
    EXPECT_TRUE(window->isVisible()); // until the loader has returned
  });
  EXPECT_FALSE(app.OpenDocumentFile(record));
  ASSERT_TRUE(close_asked);
  pump.stop();
  EXPECT_LT(stored, 400'000); // not the whole record
  EXPECT_FALSE(app.recorder().HasChannels());
  EXPECT_TRUE(port.box_texts().empty());
  EXPECT_TRUE(window->isVisible());
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(window->isVisible());
}

// The main window stops a load when it is to close, and keeps no half of the record.
TEST_F(KelvaraWindows, ALoadStoppedFromItsWindowLeavesAnEmptyViewer) {
  const std::string record = write_record(4, 100'000);
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  ASSERT_GT(app.window()->tree().topLevelItemCount(), 0);
  ASSERT_EQ(app.window()->windowTitle(), "long.dsb - Kelvara");

  app.window()->load_progress().set_timing({0, 0});
  bool stopped = false;
  int shown_value = -1;
  // The first pump of the load runs this: it presses Stop in the progress window.
  QTimer::singleShot(0, app.window(), [&] {
    QProgressDialog* dialog = app.window()->load_progress().dialog();
    if (!dialog)
      return;
    shown_value = dialog->value();
    EXPECT_TRUE(app.window()->loading());
    EXPECT_FALSE(app.OpenDocumentFile(record)); // no second load inside the first
    dialog->findChild<QPushButton*>()->click();
    stopped = true;
  });
  EXPECT_FALSE(app.OpenDocumentFile(record));
  EXPECT_TRUE(stopped);
  EXPECT_GE(shown_value, 0);
  EXPECT_FALSE(app.window()->loading());
  EXPECT_FALSE(app.recorder().HasChannels());
  EXPECT_EQ(app.window()->tree().topLevelItemCount(), 0);
  EXPECT_EQ(app.window()->windowTitle(), "Kelvara"); // no longer the record loaded before
  EXPECT_TRUE(port.box_texts().empty());
  EXPECT_EQ(app.window()->load_progress().dialog(), nullptr);

  ASSERT_TRUE(app.OpenDocumentFile(record)); // nothing of the stop stays behind
  EXPECT_EQ(app.recorder().AnalogChannels().size(), 4u);
}

// A paint while the record comes in draws nothing of it: its channels are half filled and
// without summaries, and a layout of them would read every sample of the record.
TEST_F(KelvaraWindows, TheChartIsLaidOutOnceTheRecordIsIn) {
  const std::string record = write_record(4, 100'000);
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  app.window()->load_progress().set_timing({1000, 0});
  QWidget* chart = app.window()->chart_view().viewport();
  bool painted_during_load = false;
  // At a pump once samples of every channel are in: the chart asked to paint then.
  QTimer during_load;
  QObject::connect(&during_load, &QTimer::timeout, app.window(), [&] {
    if (painted_during_load || app.recorder().AnalogChannels().size() < 4 || app.recorder().SamplesStored() == 0)
      return;
    ASSERT_TRUE(app.window()->loading());
    chart->repaint();
    painted_during_load = true;
    EXPECT_TRUE(app.chart().GetLayoutPending());
    for (const auto& channel : app.recorder().AnalogChannels())
      EXPECT_EQ(channel->GetScale(), -1) << "a scale chosen from a half-loaded channel";
  });
  during_load.start(0);
  ASSERT_TRUE(app.OpenDocumentFile(record));
  EXPECT_TRUE(painted_during_load);
  chart->repaint();
  EXPECT_FALSE(app.chart().GetLayoutPending());
  EXPECT_NE(app.recorder().AnalogChannels().front()->GetScale(), -1);
}

TEST_F(KelvaraWindows, HelpOpensThePageOfTheProgramsLanguage) {
  const struct {
    text_language language;
    const char* caption;
    std::vector<const char*> contains;
  } cases[] = {{text_language::english, "Kelvara help", {"File kinds", ".dsb", ".cfg", "Ctrl+O", "Unzoom", "Escape"}},
               {text_language::german, "Kelvara-Hilfe", {"Dateiarten", ".dsb", ".cfg", "Strg+O", "Gesamt", "Esc"}}};
  for (const auto& c : cases) {
    use_texts(c.language);
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.help_window(), nullptr);
    ASSERT_TRUE(application.commands().execute(ids::CmdHelp));
    HelpWindow* help = app.help_window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), c.caption);
    EXPECT_EQ(help->accessibleName(), c.caption);
    const QString page = help->browser().toPlainText();
    for (const char* text : c.contains)
      EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(port.box_texts().empty());
    ASSERT_TRUE(application.commands().execute(ids::CmdHelp)); // the same window again
    EXPECT_EQ(app.help_window(), help);
  }
}

// A pane is named by the text it shows, by none while it shows none; what it is for is its
// description.
TEST_F(KelvaraWindows, StatusPanesAreNamedByTheirTextAndDescribedByWhatTheyAreFor) {
  for (const text_language language : {text_language::english, text_language::german}) {
    use_texts(language);
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    auto* status = app.window()->findChild<XStatusBar*>();
    ASSERT_NE(status, nullptr);
    const auto names = [&] {
      QStringList found;
      for (const zov::gui::AccessiblePart& part : status->accessible_parts())
        found << part.name;
      return found;
    };
    const bool german = language == text_language::german;
    const QStringList empty = names();
    ASSERT_EQ(empty.size(), 3);
    EXPECT_EQ(empty[1], "");
    EXPECT_EQ(empty[2], "");
    const std::vector<zov::gui::AccessiblePart> parts = status->accessible_parts();
    EXPECT_EQ(parts[1].description, german ? "Cursorbereich" : "Cursor range");
    EXPECT_EQ(parts[2].description, german ? "Abtastwert unter der Maus" : "Sample under the mouse");
    app.window()->set_pane_text(MainWindow::CursorPane, QStringLiteral("Sample 3 - 9 ( 6.00 [ms])"));
    EXPECT_EQ(names()[1], "Sample 3 - 9 ( 6.00 [ms])");
  }
}

} // namespace
} // namespace viewer
