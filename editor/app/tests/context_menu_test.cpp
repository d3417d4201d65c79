// The drawing's context menu: a right click selects what it hits and offers that shape's
// commands; on a port it reaches the port dialog, whose defaults then apply to new ports.

#include "common/controls/num_edit.h"
#include "editor/app/c_main_frame.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/context_menu.h"
#include "editor/app/toolbox_symbols.h"

#include "editor/dialogs/c_style_dialogs.h"
#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/tests/view_fixtures.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

// Drives a real frame with synthetic right clicks and checks the result in the menu, the selection
// and the model. The menu can only be examined while it is open, so `right_click` queues its
// inspection before sending the event and returns plain command numbers to compare. One test
// compares those lists for different hit points. The other takes an action out of the menu,
// triggers it with a scripted answer waiting for the dialog, then inserts a serialized toolbox
// port to see what the dialog left behind.
class ContextMenuPorts final : public DocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override { return NewDrawingChoice{2, "03.00.01"}; }
};

class ContextMenu : public ::testing::Test {
protected:
  ContextMenu() {
    previous = zov::install_ui_port(&ui);
    frame.resize(1000, 800);
    frame.show();
    frame.document_changed();
    frame.view().set_zoom(100);
  }
  // The body runs before the members are destroyed, so the previous port is back in place before
  // `ui` goes.
  ~ContextMenu() override { zov::install_ui_port(previous); }

  // A right click at a page point; answers the commands of the menu it opened (0: separator)
  // and the action of command `take` in it, if the menu shows it.
  std::vector<unsigned> right_click(draw::Point at, unsigned take = 0, QAction** taken = nullptr) {
    std::vector<unsigned> shown;
    // Queued before the event is sent, because the menu is expected to run its own event loop
    // inside `sendEvent`. The lambda captures locals by reference, so it has to run before this
    // function returns.
    QTimer::singleShot(0, &frame, [&] {
      auto* menu = frame.findChild<QMenu*>(QStringLiteral("drawing_context_menu"));
      // With no menu the list stays empty and `taken` is left untouched, so the caller's
      // comparison fails.
      if (!menu)
        return;
      for (QAction* action : menu->actions()) {
        // `mid(4)` drops the prefix: "cmd_123" gives 123. A name without a number also gives 0 and
        // would read as a separator.
        const unsigned id = action->isSeparator() ? 0 : action->objectName().mid(4).toUInt(); // "cmd_<id>"
        shown.push_back(id);
        if (id == take && taken)
          *taken = action;
      }
      // Closing the menu ends its event loop, which lets `sendEvent` return.
      menu->close();
    });
    QGraphicsView& view = frame.view();
    const QPoint pos = view.mapFromScene(QPointF(at.x, at.y));
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &event);
    return shown;
  }

  // Serializes the first port found in the authored pages, in the form `insert_next` takes. The
  // byte array copies the local vector; without a port it is empty.
  QByteArray toolbox_port() const {
    for (const AuthoredPage& page : authored_toolbox_pages())
      for (const auto& item : page.page.items)
        if (item->kind() == draw::ShapeKind::port) {
          std::vector<std::uint8_t> bytes;
          draw::StreamWriter writer(bytes);
          draw::write_shapes({item.get()}, writer);
          return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        }
    return {};
  }

  // The application and the texts before every window.
  bool application = (zov::gui::testing::test_app(), use_texts(text_language::english), true);
  QTemporaryDir dir;
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  ContextMenuPorts ports;
  CZOV_PlonderDoc doc{ports};
  // Declared last, so it is built after the document and folder it uses and destroyed before them.
  CMainFrame frame{doc, false, dir.path().toStdString()};
};

TEST_F(ContextMenu, ARightClickOffersTheCommandsOfWhatItHits) {
  using namespace cmd;
  CExtDataModel& model = doc.model();
  model.insert(testing::line({10, 60}, {70, 60}));
  const draw::ShapeId symbol = model.insert(testing::switchgear_symbol(30, 90, "SWG,#S1"));
  const draw::ShapeId port = model.insert(std::make_unique<draw::PortShape>(draw::Point{100, 150}, 10, 10, 1));
  ASSERT_NE(port, 0u);
  const std::vector<unsigned> shape_commands = {edit_cut, edit_copy, edit_paste, edit_clear, 0, rotate_left, rotate_right};
  // Copies the common commands for each case, so additions to one case do not leak into the next.
  auto with = [&](std::initializer_list<unsigned> more) {
    std::vector<unsigned> all = shape_commands;
    all.insert(all.end(), more);
    return all;
  };
  const draw::Rect r = model.find(symbol)->rect();
  const draw::Point on_symbol{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  struct Case {
    const char* what;
    draw::Point at;
    std::vector<unsigned> commands;
  };
  const Case cases[] = {
      {"a line", {40, 60}, shape_commands},
      {"a port", {100, 150}, with({0, port_properties})},
      {"a switchgear symbol", on_symbol, with({0, switchgear_status, view_interlocking})},
      {"beside every shape", {120, 20}, {edit_paste, 0, edit_select_all}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(right_click(c.at), c.commands) << c.what;
    // The menu beside the shapes has three entries, separator included, and goes with an empty
    // selection; the shape menus have at least seven and go with one selected shape.
    EXPECT_EQ(frame.view().selection().size(), c.commands.size() > 3 ? 1u : 0u) << c.what;
  }
  // A click into a selection of several keeps it, so the menu acts on all of them.
  frame.view().select_all();
  // The point hits only the line, yet the port and symbol commands appear because the whole
  // selection counts.
  EXPECT_EQ(right_click({40, 60}), with({0, port_properties, 0, switchgear_status, view_interlocking}));
  EXPECT_EQ(frame.view().selection().size(), 3u);
}

TEST_F(ContextMenu, OnAPortItReachesThePortDialogWhoseDefaultsApplyToNewPorts) {
  install_editor_hooks(frame);
  CExtDataModel& model = doc.model();
  const draw::ShapeId port = model.insert(std::make_unique<draw::PortShape>(draw::Point{100, 150}, 10, 10, 1));
  model.insert(testing::line({10, 60}, {70, 60}));
  frame.update_commands();

  QAction* properties = nullptr;
  right_click({100, 150}, cmd::port_properties, &properties);
  ASSERT_NE(properties, nullptr);
  EXPECT_TRUE(properties->isEnabled());
  EXPECT_EQ(properties->text(), QStringLiteral("Port properties"));
  // The script must be registered before `trigger` opens the dialog. It sets values different from
  // the port's initial 10 by 10, so the later checks cannot pass on unchanged sizes.
  zov::gui::ModalScripts::expect(CPortDialog::dialog_id, [](QDialog& d) {
    auto& dialog = static_cast<CPortDialog&>(d);
    dialog.item_as<QAbstractButton>(CPortDialog::IdcRectangle + 2)->click(); // diamond
    dialog.item_as<CNumEdit>(CPortDialog::IdcWidth)->SetNumber(16);
    dialog.item_as<CNumEdit>(CPortDialog::IdcHeight)->SetNumber(12);
    dialog.check_item(CPortDialog::IdcDefaultForNew, true);
    dialog.item_as<QAbstractButton>(zov::IdOk)->click();
    return zov::IdOk;
  });
  // The menu has already closed here, so this relies on the action outliving it.
  properties->trigger();
  // Nothing pending means the dialog really opened and used up the script.
  EXPECT_FALSE(zov::gui::ModalScripts::pending(CPortDialog::dialog_id));
  EXPECT_EQ(model.find(port)->property(draw::PropertyId::port_type), draw::PropertyValue(2));
  EXPECT_EQ(model.find(port)->property(draw::PropertyId::port_width), draw::PropertyValue(16));

  // A port taken from the toolbox now has the defaults.
  ASSERT_TRUE(frame.view().insert_next(toolbox_port()));
  // The inserted shape is expected to be the selected one; the id check below rules out reading
  // back the port edited above.
  const draw::Shape* added = model.find(frame.view().selection().at(0));
  ASSERT_NE(added, nullptr);
  ASSERT_NE(added->id(), port);
  EXPECT_EQ(added->property(draw::PropertyId::port_type), draw::PropertyValue(2));
  EXPECT_EQ(added->property(draw::PropertyId::port_width), draw::PropertyValue(16));
  EXPECT_EQ(added->property(draw::PropertyId::port_height), draw::PropertyValue(12));

  // Without a port selected the command is off, and outside design mode too.
  frame.view().select({});
  frame.update_commands();
  EXPECT_FALSE(frame.action(cmd::port_properties)->isEnabled());
  // Selecting the port again leaves design mode as the only reason for the command to be off.
  frame.view().select({port});
  model.set_design_mode(false);
  frame.update_commands();
  EXPECT_FALSE(frame.action(cmd::port_properties)->isEnabled());
}

} // namespace
} // namespace pentrix
