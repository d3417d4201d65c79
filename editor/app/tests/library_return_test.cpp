// Return in every window of the device library, pressed where the focus is, as the editor opens
// the window and in its other states: the status window (as it opens, and in its configuration
// mode) on its list, its property rows, a row's field and its buttons; the interlocking editor,
// the information sheet's two pages and the panel view on each of their controls.
//
// The status window is a popup with an owner: its buttons are plain buttons, so Return presses a
// button only where it has the focus; anywhere else it is the window's OK, which tells the owner
// and leaves the window as it is. Its property rows take Return themselves (a row opens its
// field, a read-only one does nothing). The modal windows end by their default button (the
// interlocking editor's Save, the sheet's OK) or by the button that has the focus; the panel
// view ends with OK. A window whose controls take no focus is pressed where it has the focus
// itself.

#include "editor/app/tests/device_library_fixture.h"

#include "common/controls/c_property_tree_ctrl.h"
#include "devicelib/interlock/c_ilock_edit_dlg.h"
#include "devicelib/panel/c_qvd_view_dlg.h"
#include "devicelib/ui/c_modeless_popup_dlg.h"
#include "devicelib/ui/c_single_line_info_prop_sheet.h"
#include "editor/view/pentrix_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/event_pump.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

using library_fixture::DeviceLibrary;
using zov::gui::testing::process_pending;

// The controls of window that take the focus by Tab, in the order Tab visits them.
std::vector<QWidget*> focus_places(QWidget& window) {
  std::vector<QWidget*> places;
  for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
    if (window.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
        !w->focusProxy() && std::find(places.begin(), places.end(), w) == places.end())
      places.push_back(w);
  return places;
}

std::string place_name(const QWidget& widget) {
  QString name = widget.accessibleName();
  if (name.isEmpty())
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
      name = button->text();
  return std::string(widget.metaObject()->className()) + " \"" + name.toStdString() + "\"";
}

// Return pressed as the keyboard sends it: to the widget that has the focus.
void press_return_at(QWidget& place) {
  place.setFocus(Qt::TabFocusReason);
  process_pending();
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &place;
  QTest::keyClick(focus, Qt::Key_Return);
}

// The notices the status window posts to its owner.
class OwnerNotices final : public QObject {
public:
  explicit OwnerNotices(QWidget* owner) : m_owner(owner) {
    if (owner)
      owner->installEventFilter(this);
  }
  ~OwnerNotices() override {
    if (m_owner)
      m_owner->removeEventFilter(this);
  }
  std::vector<int> codes;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == devicelib::PopupNotifyEvent::type)
      codes.push_back(static_cast<devicelib::PopupNotifyEvent*>(event)->code());
    return false;
  }

private:
  QPointer<QWidget> m_owner;
};

// How a modal window ended: Qt's Accepted is IDOK, its Rejected stands for IDCANCEL.
std::string ended_as(int result) {
  if (result == QDialog::Accepted || result == zov::IdOk)
    return "ok";
  if (result == QDialog::Rejected || result == zov::IdCancel)
    return "cancel";
  return "closed " + std::to_string(result);
}

class LibraryReturn : public DeviceLibrary {
protected:
  // The status window after a dropped circuit breaker, in configuration mode when asked; the
  // view mode comes back with the list taken afresh (the status view command hides and shows it).
  void status_window(bool configuration) {
    if (dialog().status_list()->topLevelItemCount() == 0)
      drop(0);
    frame.show();
    const bool in_configuration = dialog().mode() == devicelib::SWGStatusViewDlg::configure_mode;
    if (in_configuration && !configuration) {
      frame.run_command(cmd::switchgear_status);
      frame.run_command(cmd::switchgear_status);
    } else if (!in_configuration && configuration) {
      dialog().configuration_button()->click();
    }
    process_pending();
    zov::gui::testing::show_active(dialog());
    EXPECT_EQ(dialog().mode() == devicelib::SWGStatusViewDlg::configure_mode, configuration);
  }

  // What Return at the place did to the status window: the notices to its owner, its mode, a
  // message box, a field opened in its rows, the interlocking editor opened.
  std::string status_answer(QWidget& place) {
    OwnerNotices notices(dialog().parentWidget());
    ui.clear();
    std::string pressed;
    for (QPushButton* button : {dialog().configuration_button(), dialog().interlocking_button()})
      QObject::connect(button, &QPushButton::clicked, &notices, [&pressed, text = button->text()] {
        pressed += "pressed " + text.toStdString() + "; ";
      });
    bool editor_opened = false;
    zov::gui::ModalScripts::expect(devicelib::CilockEditDlg::dialog_id, [&editor_opened](QDialog&) {
      editor_opened = true;
      return int(zov::IdCancel);
    });
    press_return_at(place);
    process_pending();
    if (!editor_opened)
      zov::gui::ModalScripts::reset();
    std::string answer = pressed;
    for (int code : notices.codes)
      answer += code == devicelib::PopupNotifyEvent::ok ? "owner told OK; " : "owner told Cancel; ";
    if (editor_opened)
      answer += "interlocking editor; ";
    if (!ui.boxes().empty())
      answer += "message; ";
    if (place.metaObject()->className() != std::string("QComboBox"))
      for (const devicelib::RowItems& row : dialog().rows())
        for (const devicelib::CPropertyTreeComboItem* item : row.items)
          if (item && item->combo() && item->combo()->isVisible())
            answer += "field open; ";
    answer += !dialog().isVisible() ? "hidden"
              : dialog().mode() == devicelib::SWGStatusViewDlg::configure_mode ? "configuration mode"
                                                                                  : "view mode";
    return answer;
  }

  // Every focus place of the status window in the mode, each pressed in a window as it is in
  // that mode; the answers in a line each: "<place>: <answer>".
  std::string status_window_answers(bool configuration) {
    std::string report;
    status_window(configuration);
    const std::size_t count = focus_places(dialog()).size();
    for (std::size_t i = 0; i < count; ++i) {
      status_window(configuration);
      const std::vector<QWidget*> places = focus_places(dialog());
      if (i >= places.size())
        break;
      if (places[i] == dialog().status_list() && dialog().status_list()->topLevelItemCount() > 0)
        dialog().status_list()->setCurrentItem(dialog().status_list()->topLevelItem(0)); // row 1, as a click leaves it
      if (dialog().property_tree()->isAncestorOf(places[i]) && !dialog().rows().empty())
        dialog().property_tree()->SetFocusedItem(dialog().rows().front().items[0]); // row 1's first property
      const std::string name = place_name(*places[i]);
      report += name + ": " + status_answer(*places[i]) + "\n";
    }
    if (configuration) { // a row's field, opened by a click on its value
      status_window(configuration);
      devicelib::CPropertyTreeComboItem& field = *dialog().rows().front().items[0];
      dialog().property_tree()->SetFocusedItem(&field);
      field.OnActivate();
      process_pending();
      if (QComboBox* open = field.combo(); open && open->isVisible())
        report += place_name(*open) + " (open): " + status_answer(*open) + "\n";
      else
        report += "no row field opened\n";
    }
    return report;
  }

  // Every focus place of a modal window opened by open, each in a window opened afresh: the
  // window's end ("ok", "cancel") or "open".
  std::string modal_answers(int dialog_id, const std::function<void()>& open, const std::function<void(QDialog&)>& prepare = {}) {
    std::string report;
    for (std::size_t i = 0;; ++i) {
      bool more = false;
      zov::gui::ModalScripts::expect(dialog_id, [&](QDialog& window) {
        if (prepare)
          prepare(window);
        std::vector<QWidget*> places = focus_places(window);
        if (places.empty()) // nothing in it takes the focus: the window has it
          places.push_back(&window);
        if (i >= places.size())
          return int(zov::IdCancel);
        more = true;
        QPointer<QDialog> alive(&window);
        const std::string name = place_name(*places[i]);
        press_return_at(*places[i]);
        process_pending();
        const bool open_still = alive && window.isVisible();
        report += name + ": " +
                  (open_still ? "open" : ended_as(window.result())) +
                  "\n";
        return open_still ? int(zov::IdCancel) : window.result();
      });
      open();
      if (zov::gui::ModalScripts::pending(dialog_id)) {
        zov::gui::ModalScripts::reset();
        return report + "did not open\n";
      }
      if (!more)
        return report;
    }
  }
};

TEST_F(LibraryReturn, StatusWindowAsItOpens) {
  EXPECT_EQ(status_window_answers(false), "devicelib::CSwgStatusListCtrl \"Switchgear status\": owner told OK; view mode\n"
                                          "QTreeWidget \"Switchgear properties\": view mode\n"
                                          "QPushButton \"Configuration\": pressed Configuration; owner told Cancel; configuration mode\n");
}

TEST_F(LibraryReturn, StatusWindowInConfigurationMode) {
  EXPECT_EQ(status_window_answers(true), "devicelib::CSwgStatusListCtrl \"Switchgear status\": owner told OK; configuration mode\n"
                                         "QTreeWidget \"Switchgear properties\": field open; configuration mode\n"
                                         "QPushButton \"Configuration\": pressed Configuration; owner told Cancel; configuration mode\n"
                                         "QPushButton \"Save\": pressed Save; message; configuration mode\n"
                                         "QComboBox \"Switchgear no.\" (open): configuration mode\n");
}

TEST_F(LibraryReturn, InformationSheet) {
  drop(0);
  EXPECT_EQ(modal_answers(devicelib::CSingleLineInfoPropSheet::dialog_id, [this] { frame.run_command(cmd::view_interlocking); }),
            "QTabBar \"\": ok\n"
            "QTreeWidget \"Switchgear properties\": open\n" // its rows are read-only
            "QScrollArea \"Show Switchgear configuration\": ok\n"
            "QPushButton \"OK\": ok\n"
            "QPushButton \"Cancel\": cancel\n");
  EXPECT_EQ(modal_answers(devicelib::CSingleLineInfoPropSheet::dialog_id, [this] { frame.run_command(cmd::view_interlocking); },
                          [](QDialog& sheet) {
                            auto& pages = *static_cast<devicelib::CSingleLineInfoPropSheet&>(sheet).pages();
                            pages.setCurrentIndex(pages.count() - 1);
                          }),
            "QTabBar \"\": ok\n"
            "QPushButton \"OK\": ok\n"
            "QPushButton \"Cancel\": cancel\n"
            "QComboBox \"Select switchgear : \": ok\n"
            "devicelib::IlockGrid \"Interlocking conditions for the ON-Command\": ok\n"
            "devicelib::IlockGrid \"Interlocking conditions for the OFF-Command\": ok\n"
            "QScrollArea \"Show Interlocking conditions\": ok\n");
}

TEST_F(LibraryReturn, PanelView) {
  drop(0);
  frame.view().set_zoom(100);
  frame.update_commands();
  EXPECT_EQ(modal_answers(devicelib::CQvdViewDlg::IddQvdView, [this] { frame.run_command(cmd::panel_view); }),
            "QDialog \"Pentrix  QVD-View\": ok\n");
}

TEST_F(LibraryReturn, InterlockingEditor) {
  drop(0);
  dialog().configuration_button()->click();
  process_pending();
  choose(0, devicelib::property::number, "S1");
  choose(0, devicelib::property::identifier, "Q0  <tripable, SG No. S1>");
  dialog().interlocking_button()->click(); // Save
  process_pending();
  ASSERT_TRUE(dialog().interlocking_button()->isEnabled());
  EXPECT_EQ(modal_answers(devicelib::CilockEditDlg::dialog_id, [this] { dialog().interlocking_button()->click(); process_pending(); }),
            "QComboBox \"Select switchgear : \": ok\n"
            "devicelib::IlockGrid \"Interlocking conditions for the ON-Command\": ok\n"
            "devicelib::IlockGrid \"Interlocking conditions for the OFF-Command\": ok\n"
            "QPushButton \"Save\": ok\n"
            "QPushButton \"Cancel\": cancel\n");
}

} // namespace
} // namespace pentrix
