// The layer's dialogs under a real window manager (openbox on an X server of this program's
// own): a dialog keeps its size and is offered no maximise, a parentless modal dialog or box
// goes and comes back with the window it blocks, and the close box does what the dialog's
// Cancel does, or presses OK where the dialog offers OK alone. And the check itself, on a
// dialog of each fault it is made for.

#include "platform/core/ui_port.h"
#include "platform/gui/dialog.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/window_manager.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace zov::gui;
using namespace zov::gui::testing;

// A dialog of the layer with a line of text, OK and Cancel.
class PlainDialog : public Dialog {
public:
  static constexpr int Id = 4711;

  explicit PlainDialog(bool cancel_greyed = false, const char* title = "plain")
      : Dialog(Id), m_ok(new QPushButton), m_cancel(new QPushButton) {
    setWindowTitle(QString::fromLatin1(title));
    m_ok->setText(QStringLiteral("OK"));
    m_cancel->setText(QStringLiteral("Cancel"));
    m_cancel->setEnabled(!cancel_greyed);
    add_control(zov::IdOk, m_ok);
    add_control(zov::IdCancel, m_cancel);
    connect(m_ok, &QPushButton::clicked, this, [this] { on_ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { on_cancel(); });
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(new QLabel(QStringLiteral("A line of text")));
    rows->addWidget(m_ok);
    rows->addWidget(m_cancel);
  }

protected:
  // Cancel greyed, Escape does nothing, as in a dialog whose last step cannot be undone.
  void on_cancel() override {
    if (m_cancel->isEnabled())
      Dialog::on_cancel();
  }

private:
  QPushButton* m_ok;
  QPushButton* m_cancel;
};

// A dialog of fixed size that its own code makes resizable again, whenever it is laid out.
class ResizableAgain final : public PlainDialog {
public:
  ResizableAgain() : PlainDialog(false, "resizable again") {}

protected:
  bool event(QEvent* event) override {
    const bool handled = PlainDialog::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return handled;
  }
};

// A close box that does nothing.
class DeadCloseBox final : public PlainDialog {
public:
  DeadCloseBox() : PlainDialog(false, "dead close box") {}

protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// A modal dialog that gives up the owner it was given: minimised, it goes alone.
class OwnerDropped final : public PlainDialog {
public:
  OwnerDropped() : PlainDialog(false, "owner dropped") {}

protected:
  void showEvent(QShowEvent* event) override {
    PlainDialog::showEvent(event);
    windowHandle()->setTransientParent(nullptr);
  }
};

template <class D, class... Args>
WindowOpener dialog_opener(std::string name, Args... args) {
  return modal_opener(std::move(name), PlainDialog::Id, [args...] {
    D dialog{args...};
    dialog.do_modal();
  });
}

WindowOpener box_opener(std::string name, unsigned buttons) {
  return modal_opener(std::move(name), dialog_ids::MessageBox,
                      [buttons] { zov::message_box("A question or a note", "box", buttons); });
}

class WindowManagerFrames : public ::testing::Test {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    test_app();
    main = std::make_unique<QMainWindow>();
    main->setWindowTitle(QStringLiteral("main"));
    main->resize(400, 300);
    main->show();
    ASSERT_FALSE(allowed_actions(*main).empty()) << "the main window is managed";
  }
  void TearDown() override { ModalScripts::reset(); }

  std::unique_ptr<QMainWindow> main;
};

TEST_F(WindowManagerFrames, DialogsKeepTheirSizeGoWithTheirOwnerAndTheirCloseBoxDoesWhatTheirCancelDoes) {
  const WindowOpener openers[] = {
      dialog_opener<PlainDialog>("plain", false),
      dialog_opener<PlainDialog>("Cancel greyed", true), // the close box presses OK
      box_opener("note", zov::mb::Ok),
      box_opener("question", zov::mb::YesNo), // its close box stays without answer, as Escape
      box_opener("question with Cancel", zov::mb::YesNoCancel),
  };
  EXPECT_EQ(window_manager_faults(walk_of(openers)), "");
}

TEST_F(WindowManagerFrames, CloseBoxOfADialogThatOffersOkAlonePressesOk) {
  int result = -1;
  const WindowOpener opener = modal_opener("Cancel greyed", PlainDialog::Id, [&] {
    PlainDialog dialog(true);
    result = dialog.do_modal();
  });
  walk_of({&opener, 1})([&](QDialog& dialog) {
    ASSERT_TRUE(allowed_actions(dialog).contains("CLOSE"));
    press_close_box(dialog);
    run_until([&] { return !dialog.isVisible(); }, 10000);
  });
  EXPECT_EQ(result, zov::IdOk);
}

// Of the dialogs a walker finds, each kind is looked at once: two alike once, and one whose
// Cancel is greyed (its close box presses OK) apart.
TEST_F(WindowManagerFrames, AWalkerLooksAtEachKindOfDialogOnce) {
  const DialogWalk walk = walk_once_a_kind([](const DialogAnswer& answer) {
    open_dialogs_of(
        [] {
          for (const bool cancel_greyed : {false, false, true}) {
            PlainDialog dialog(cancel_greyed);
            dialog.do_modal();
          }
        },
        answer);
  });
  std::size_t looked_at = 0;
  EXPECT_EQ(window_manager_faults(walk, &looked_at), "");
  EXPECT_EQ(looked_at, 2u);
}

TEST_F(WindowManagerFrames, TheCheckFindsEachFaultItIsMadeFor) {
  const WindowOpener openers[] = {
      dialog_opener<ResizableAgain>("resizable again"),
      dialog_opener<DeadCloseBox>("dead close box"),
      dialog_opener<OwnerDropped>("owner dropped"),
  };
  const std::string report = window_manager_faults(walk_of(openers));
  EXPECT_NE(report.find("\"resizable again\" (zov::gui::Dialog dlg_4711): a dialog of fixed size offered MAXIMIZE_HORZ;"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\"dead close box\" (zov::gui::Dialog dlg_4711): its close box left it open, Escape ended with 2;"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\"owner dropped\" (zov::gui::Dialog dlg_4711): it has no owner among the windows it blocks"),
            std::string::npos)
      << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
}

} // namespace
