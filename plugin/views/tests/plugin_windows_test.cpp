// The plug-in's windows as the host opens them through its interface and the device module:
// every kind of window with its document, title and view; what asking again for an open
// window does (front, one more window, or nothing); one window per logic function and per
// relay; the host's main frame as the condition of extra windows; closing everything.

#include "platform/gui/class_registry.h"
#include "platform/gui/control_ids.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_window_context.h"
#include "plugin/core/c_document_templates.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_doc_allg_para.h"
#include "plugin/views/c_doc_logik_rangierung.h"
#include "plugin/views/c_doc_relais_rangierung.h"
#include "platform/gui/view.h"
#include "plugin/views/c_window_documents.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/views/tests/plugin_window_test.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/tests/mode_strip_checks.h"

#include <QLabel>
#include <QLayout>
#include <QPoint>

#include <algorithm>
#include <iterator>
#include <string>
#include <typeinfo>

namespace plugin_test {
namespace {

using zov::gui::testing::flush_deletes;
namespace item = plugin_ids::item;
namespace slot = plugin_ids::slot;

// How a test asks for a window: a program-tree item through the interface, one of the
// module's routing or record windows, or a template the module has no route to.
enum class road { item, relay_routing, logic_routing, fault_data, template_only };

// One row of the table of window kinds: the road that opens the window and what the test then
// expects of it. Title, view class and slot are checked separately because titles repeat: three
// rows are called "Digitale Eingänge" and two "Fehlerrekorder".
struct window_kind {
  road by;
  int32_t code; // item code (road::item), else 0
  int slot;
  // A reference is enough, because type_info objects live as long as the program. The test
  // compares it with the typeid of the opened document, so a derived class would not pass for its
  // base.
  const std::type_info& document;
  const char* title;
  const char* view_class;
  int activate_answer;  // the answer to "activate" while the window is open
  // In the rows where this is true activate_answer is 1; an answer of 1 without it means that the
  // existing window was enough.
  bool activate_opens;  // "activate" opens one more window
};

// Two tests walk this table, and both close a row's window before they open the next, so the rows
// do not depend on their order. The titles are those of the German string table that the fixture
// installs.
const window_kind kinds[] = {
    {road::item, item::Statistics, slot::Statistics, typeid(c_doc_stat_mess), "Statistik", "c_view_stat_mess", 1, true},
    {road::item, item::MeasuredValues, slot::MeasuredValues, typeid(c_doc_akt_mess), "Messwerte", "c_view_akt_mess", 1,
     true},
    {road::item, item::EventRecorder, slot::EventRecorder, typeid(c_doc_eventrec), "Ereignisrekorder",
     "c_view_eventrec", 1, true},
    {road::item, item::FaultRecorder, slot::FaultRecorder, typeid(c_doc_faultrec), "Fehlerrekorder",
     "c_view_faultrec", 1, true},
    {road::fault_data, 0, slot::FaultData, typeid(c_doc_steorfall_data), "Fehlerrekorder", "c_view_stoerfall_data", 1,
     true},
    {road::item, item::DigitalInputs, slot::DigitalInputs, typeid(c_doc_dig_io), "Digitale Eingänge", "c_view_dig_io",
     1, false},
    {road::item, item::SignalRelays, slot::SignalRelays, typeid(c_doc_relais), "Melderelais", "c_view_relais", 1,
     false},
    {road::item, item::LogicStatus, slot::LogicStatus, typeid(c_doc_logik), "Logikstatus", "c_view_logik", 1, false},
    {road::relay_routing, 0, slot::RelayRouting, typeid(c_doc_relais_rangierung), "Relais Rangierung",
     "c_view_relais_rangierung", 0, false},
    {road::logic_routing, 0, slot::LogicRouting, typeid(c_doc_logik_rangierung), "Konfiguration Logikfunktion",
     "c_view_logik_rangierung", 0, false},
    {road::item, item::ServiceData, slot::ServiceData, typeid(c_doc_service), "Daten", "c_view_service", 1, false},
    {road::item, item::ControlTimes, slot::ControlTimes, typeid(c_doc_para), "Steuerzeiten", "c_view_para", 1, false},
    {road::template_only, 0, slot::DigitalInputParameters, typeid(c_doc_p_dig_io), "Digitale Eingänge",
     "c_view_p_dig_io", 1, false},
    {road::item, item::DigitalInputParameters, slot::DigitalInputParameterTree, typeid(c_doc_p_dig_io),
     "Digitale Eingänge", "c_view_p_dig_io_tree", 1, false},
    {road::item, item::SignalRelayParameters, slot::SignalRelayParameterTree, typeid(c_doc_para_relais_tree),
     "Melderelais", "c_view_para_relais_tree", 1, false},
    {road::template_only, 0, slot::LedRouting, typeid(c_doc_para_led_rang), "LED-Rangierung", "c_view_para_ledrang",
     0, false},
    {road::item, item::LedRouting, slot::LedRoutingTree, typeid(c_doc_para_ledrang_tree), "LED-Rangierung",
     "c_view_para_ledrang_tree", 1, false},
    {road::item, item::LogicParameters, slot::LogicTree, typeid(c_doc_para_logik_tree), "Logik",
     "c_view_para_logik_tree", 1, false},
    {road::item, item::InternalProtection, slot::InternalProtectionTree, typeid(c_doc_para_interneSchutz_tree),
     "Interner Schutz", "c_view_para_interneSchutz_tree", 1, false},
    {road::item, item::ExternalProtection, slot::ExternalProtectionTree, typeid(c_doc_para_externeSchutz_tree),
     "Externer Schutz", "c_view_para_externeSchutz_tree", 1, false},
    {road::item, item::FieldParameters, slot::FieldParameters, typeid(c_doc_allg_para), "Feldparameter",
     "c_view_allg_para", 1, false},
};

// The helpers of the window tests. They work on the logged-in plug-in and the main frame that the
// base fixture has set up, and reach documents through the module's slots and windows through the
// frame's children.
class PluginWindowKinds : public PluginWindowTest {
protected:
  // Opens the window of kind, with the plug-in's texts current as in a view's handler;
  // answers its document.
  c_doc_base* open(const window_kind& kind) {
    // The scope needs a name to last until the function returns; an unnamed temporary would end at
    // its semicolon, before any window is made.
    const c_res_scope resources;
    c_dll_module& module = *device_module();
    switch (kind.by) {
    case road::item:
      plugin->open_item(0, kind.code);
      break;
    case road::relay_routing:
      module.open_relais_rangierung(0);
      break;
    case road::logic_routing:
      module.open_logik_rangierung(0);
      break;
    case road::fault_data:
      module.open_stoerfall_data(0);
      break;
    case road::template_only: {
      // The one road that answers with the template's own result instead of asking the module for
      // the slot afterwards. The context is left as constructed, since no item or function is
      // asked for.
      c_window_context nothing;
      return document_templates()->open_new(kind.slot, nothing);
    }
    }
    // The calls above hand back no document here, so the slot is read once they are done. Null
    // means that nothing is open there, which the callers assert against before they use the
    // result.
    return module.document_in(kind.slot);
  }

  // What the logic-status view does.
  void ask_for_logic_function(int32_t function) { device_module()->open_logik_rangierung(function); }

  zov::gui::ChildFrame* active() const { return main_frame->active_child(); }

  // A null view gives a null frame, so a routing entry without a window makes a comparison with
  // the active window fail instead of crashing the test.
  static zov::gui::ChildFrame* frame_of(zov::gui::View* view) {
    return view ? dynamic_cast<zov::gui::ChildFrame*>(view->parent_frame()) : nullptr;
  }

  // The frame itself must not be null. Null comes back when its content is not a view.
  static zov::gui::View* view_in(zov::gui::ChildFrame* frame) { return qobject_cast<zov::gui::View*>(frame->widget()); }

  // Whether view is of the class registered under view_class.
  static bool made_by(const zov::gui::View* view, const char* view_class) {
    // The class is known only by its registered name, so a sample is created to compare with; it
    // is never shown and goes when the function returns.
    const std::unique_ptr<zov::gui::View> sample =
        zov::gui::ClassRegistry<zov::gui::View>::instance().create(view_class);
    // The null tests must come first, because typeid of a dereferenced null pointer throws. The
    // comparison is of the exact dynamic types, so a subclass of the registered view does not
    // count.
    return view && sample && typeid(*view) == typeid(*sample);
  }

  // Null stands for two cases, an empty slot and a document of another class, so a test that needs
  // the document asserts it before use.
  template <class Document>
  Document* document_in(int at) const {
    return dynamic_cast<Document*>(device_module()->document_in(at));
  }
};

// Templates name their classes as text, which the compiler cannot check. The loop finds a name
// without a registration here, without opening its window, and goes on after a failure so that one
// run lists every such name.
TEST_F(PluginWindowKinds, EveryClassTheTemplatesNameIsRegistered) {
  for (const c_template_slot& entry : template_table()) {
    EXPECT_TRUE(zov::gui::ClassRegistry<zov::gui::Document>::instance().contains(entry.document_class))
        << entry.document_class;
    EXPECT_TRUE(zov::gui::ClassRegistry<zov::gui::View>::instance().contains(entry.view_class)) << entry.view_class;
  }
  EXPECT_TRUE(zov::gui::ClassRegistry<zov::gui::Document>::instance().contains("c_dummy_doc"));
}

// Takes each row through its whole life: open, compare, activate, close. The close at the end of a
// round is also the precondition of the next, which expects exactly one window.
TEST_F(PluginWindowKinds, EachKindOpensWithItsDocumentTitleAndViewAnswersAsItsClassAndCloses) {
  for (const window_kind& kind : kinds) {
    SCOPED_TRACE(kind.view_class);
    c_doc_base* document = open(kind);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(typeid(*document), kind.document);
    // A count of one also proves that the round before left nothing behind, and it must hold
    // before element 0 is read.
    ASSERT_EQ(open_windows().size(), 1u);
    zov::gui::ChildFrame* frame = open_windows()[0];
    EXPECT_EQ(frame->windowTitle().toStdString(), kind.title);
    zov::gui::View* view = view_in(frame);
    EXPECT_TRUE(made_by(view, kind.view_class));

    // The command goes straight to the document, past the interface and the module, so this is the
    // answer of the class itself.
    EXPECT_EQ(document->doc_command(c_doc_base::activate), kind.activate_answer);
    EXPECT_EQ(open_windows().size(), kind.activate_opens ? 2u : 1u);

    // One close command has to take all windows of the document with it, including the second one
    // that activate opened for rows with activate_opens.
    EXPECT_EQ(document->doc_command(c_doc_base::close), 1);
    // Pending deletes have to run before the checks, so that these see the frames and the document
    // really gone.
    flush_deletes();
    EXPECT_TRUE(open_windows().empty());
    EXPECT_EQ(device_module()->document_in(kind.slot), nullptr);
    // The recorded calls are not cleared between rows, so a box raised by an earlier row would
    // fail here too.
    EXPECT_TRUE(port.calls().empty());
  }
}

// The windows of values, states, records and parameters carry the strip of the plug-in's mode
// along their top edge: the blue one online, the yellow one offline, never both.
TEST_F(PluginWindowKinds, WindowsWithTheModeStripShowTheOneOfTheMode) {
  // The view classes that are checked, spelled exactly as in the table: a row is picked by
  // comparing names. Rows not listed are skipped, so the test says nothing about whether they have
  // a strip.
  const char* const with_strip[] = {"c_view_stat_mess", "c_view_akt_mess",  "c_view_eventrec", "c_view_faultrec",
                                    "c_view_dig_io",    "c_view_relais",    "c_view_logik",    "c_view_service",
                                    "c_view_para",      "c_view_p_dig_io_tree", "c_view_allg_para"};
  // The mode is set before a window opens. With eleven listed views, each found in one row, and
  // two modes, 22 windows are opened and closed.
  for (const int32_t offline : {0, 1}) {
    plugin_state().offline = offline;
    for (const window_kind& kind : kinds) {
      // The comparison goes through std::string, since == on two character pointers would compare
      // addresses and not the text.
      if (std::find_if(std::begin(with_strip), std::end(with_strip), [&kind](const char* name) {
            return std::string(name) == kind.view_class;
          }) == std::end(with_strip))
        continue;
      SCOPED_TRACE(std::string(kind.view_class) + (offline ? " offline" : " online"));
      c_doc_base* document = open(kind);
      ASSERT_NE(document, nullptr);
      ASSERT_FALSE(open_windows().empty());
      zov::gui::View* view = view_in(open_windows()[0]);
      // Both strips exist in either mode and differ only in being hidden, so both are looked up by
      // control id and must be found.
      auto* online =
          dynamic_cast<dialog_pictures::c_mode_strip*>(zov::gui::find_control(view, c_mode_banners::OnlineControl));
      auto* offline_strip =
          dynamic_cast<dialog_pictures::c_mode_strip*>(zov::gui::find_control(view, c_mode_banners::OfflineControl));
      ASSERT_NE(online, nullptr);
      ASSERT_NE(offline_strip, nullptr);
      // isHidden tells the strip's own state. isVisible would also depend on whether all its
      // parents are shown, and could be false for the right strip.
      EXPECT_EQ(online->isHidden(), offline == 1);
      EXPECT_EQ(offline_strip->isHidden(), offline == 0);
      dialog_pictures::c_mode_strip* shown = offline ? offline_strip : online;
      view->resize(600, 400);
      // Qt lays out a resized widget later, through an event. Activating the layout does it now,
      // so that position and width below belong to the new size.
      view->layout()->activate();
      // The strip's corner is mapped into the view's coordinates, because its own position counts
      // from its direct parent, which need not be the view.
      EXPECT_EQ(shown->mapTo(view, QPoint(0, 0)), QPoint(0, 0)) << "along the top edge";
      EXPECT_EQ(shown->width(), view->width()) << "across the whole view";
      plugin_test::expect_mode_strip(*shown, offline ? QStringLiteral("Offline-Betrieb mit einem Parametersatz")
                                                     : QStringLiteral("Online-Betrieb mit dem Gerät"));
      document->doc_command(c_doc_base::close);
      // Without the flush the next round could still find this window as element 0 and check the
      // wrong view.
      flush_deletes();
    }
  }
  // Brings the mode back to online on the normal way out. A failed ASSERT above returns earlier,
  // and then the fixture's TearDown resets the whole state.
  plugin_state().offline = 0;
}

// Several windows may share the recorder's one document, which lives as long as one of them is
// open.
TEST_F(PluginWindowKinds, TheEventRecorderAskedTwiceHasTwoWindowsOnOneDocumentThatOutliveEachOther) {
  plugin->open_item(0, item::EventRecorder);
  plugin->open_item(0, item::EventRecorder);
  ASSERT_EQ(open_windows().size(), 2u);
  auto* recorder = document_in<c_doc_eventrec>(slot::EventRecorder);
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(view_in(open_windows()[0])->document(), recorder);
  EXPECT_EQ(view_in(open_windows()[1])->document(), recorder);
  // A second window numbers both titles: the first, which alone is just "Ereignisrekorder", gets
  // its ":1" afterwards.
  EXPECT_EQ(open_windows()[0]->windowTitle().toStdString(), "Ereignisrekorder:1");
  EXPECT_EQ(open_windows()[1]->windowTitle().toStdString(), "Ereignisrekorder:2");
  EXPECT_EQ(active(), open_windows()[1]);

  // Closes the frame and not the document, unlike the close command, which would take both
  // windows.
  open_windows()[0]->close(); // the user closes the first window
  flush_deletes();
  ASSERT_EQ(open_windows().size(), 1u);
  // The same pointer as before shows that the document was kept and not made anew; it may be used
  // further because the second window still holds it open.
  EXPECT_EQ(document_in<c_doc_eventrec>(slot::EventRecorder), recorder);
  EXPECT_EQ(recorder->views().size(), 1u);

  plugin->open_item(0, item::EventRecorder);
  EXPECT_EQ(open_windows().size(), 2u);
  EXPECT_EQ(recorder->views().size(), 2u);
}

// The statistics window is opened in between so that coming to the front can be seen at all; with
// one window alone it would be active anyway.
TEST_F(PluginWindowKinds, TheDigitalInputsAskedAgainComeToTheFrontInTheirOneWindow) {
  plugin->open_item(0, item::DigitalInputs);
  zov::gui::ChildFrame* inputs = open_windows()[0];
  plugin->open_item(0, item::Statistics);
  // Guards the premise: if the inputs were still in front, the last check would pass without any
  // activation.
  ASSERT_NE(active(), inputs);

  plugin->open_item(0, item::DigitalInputs);
  EXPECT_EQ(open_windows().size(), 2u);
  EXPECT_EQ(active(), inputs);
}

// Uses 0 and 31, the two ends of the valid range. Both windows belong to one document, which keeps
// an entry per function and so finds the window to bring forward.
TEST_F(PluginWindowKinds, EachLogicFunctionHasItsOwnRoutingWindow) {
  ask_for_logic_function(0);
  ask_for_logic_function(31);
  ASSERT_EQ(open_windows().size(), 2u);
  auto* routing = document_in<c_doc_logik_rangierung>(slot::LogicRouting);
  ASSERT_NE(routing, nullptr);
  zov::gui::ChildFrame* first = frame_of(routing->view_of(0));
  zov::gui::ChildFrame* last = frame_of(routing->view_of(31));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_NE(first, last);
  // The ":2" counts the windows of the document and has nothing to do with function 31.
  EXPECT_EQ(last->windowTitle().toStdString(), "Konfiguration Logikfunktion:2");

  ask_for_logic_function(0);
  EXPECT_EQ(active(), first);
  ask_for_logic_function(31);
  EXPECT_EQ(open_windows().size(), 2u);
  EXPECT_EQ(active(), last);

  last->close(); // the function's window goes, and its entry with it
  flush_deletes();
  // The entry must be empty once its window is gone; a stale one would make the next request look
  // for a closed window instead of opening a new one.
  EXPECT_EQ(routing->view_of(31), nullptr);
  ask_for_logic_function(31);
  EXPECT_EQ(open_windows().size(), 2u);
  EXPECT_NE(routing->view_of(31), nullptr);
}

TEST_F(PluginWindowKinds, OnlyAnEntryOfALogicFunctionIsCleared) {
  ask_for_logic_function(0);
  auto* routing = document_in<c_doc_logik_rangierung>(slot::LogicRouting);
  ASSERT_NE(routing, nullptr);
  zov::gui::View* view = routing->view_of(0);
  // One below the range, the first value above it, and one far outside. None of them may touch the
  // entry of function 0.
  for (int outside : {-1, 32, 1000})
    routing->clear_entry(outside);
  EXPECT_EQ(routing->view_of(0), view);

  // This clears only the entry and leaves the window open, which is why the next request ends with
  // two windows.
  routing->clear_entry(0);
  EXPECT_EQ(routing->view_of(0), nullptr);
  ask_for_logic_function(0); // a forgotten window is not brought back: one more opens
  EXPECT_EQ(open_windows().size(), 2u);
}

TEST_F(PluginWindowKinds, ALogicFunctionOutside0To31OpensNothing) {
  // First without any document open: the request makes document and window, and both have to be
  // gone again, the slot included.
  ask_for_logic_function(32);
  EXPECT_TRUE(open_windows().empty()) << "the window made for it closes again";
  EXPECT_EQ(device_module()->document_in(slot::LogicRouting), nullptr);

  ask_for_logic_function(0);
  auto* routing = document_in<c_doc_logik_rangierung>(slot::LogicRouting);
  ASSERT_NE(routing, nullptr);
  // Now with a document that already has a window. 32 is the first value above the range, -1 lies
  // below it, and 0x7FFFFFFF is the largest 32-bit value, where careless arithmetic would
  // overflow.
  for (int32_t outside : {32, -1, 0x7FFFFFFF}) {
    c_window_context asked;
    asked.item = outside;
    // Context first, then activate: the document takes the function asked for from the context and
    // decides about a window when it is activated.
    routing->take_context(asked);
    EXPECT_EQ(routing->doc_command(c_doc_base::activate), 0) << outside;
  }
  EXPECT_EQ(open_windows().size(), 1u);
  EXPECT_NE(routing->view_of(0), nullptr);
}

TEST_F(PluginWindowKinds, EachRelayOfTheDeviceHasItsOwnRoutingWindowAndNoOtherRelayOpensOne) {
  const c_res_scope resources; // as in the relay view's handler
  // With six relays the valid numbers are 0 to 5, so 6 is the first one refused. No document is
  // open yet, and none may remain.
  device_module()->open_relais_rangierung(6);
  EXPECT_TRUE(open_windows().empty()) << "relay count 6: the window made for relay 6 closes again";
  EXPECT_EQ(device_module()->document_in(slot::RelayRouting), nullptr);

  device_module()->open_relais_rangierung(0);
  device_module()->open_relais_rangierung(5);
  ASSERT_EQ(open_windows().size(), 2u);
  auto* routing = document_in<c_doc_relais_rangierung>(slot::RelayRouting);
  ASSERT_NE(routing, nullptr);
  // Opening relay 5 after relay 0 leaves 5 as the document's current number, although it has a
  // window for each.
  EXPECT_EQ(routing->get_relay_number(), 5);
  ASSERT_NE(routing->view_of(0), nullptr);
  ASSERT_NE(routing->view_of(5), nullptr);

  device_module()->open_relais_rangierung(6);
  EXPECT_EQ(open_windows().size(), 2u);
  // A direct activate after the refused request also answers 0 and opens nothing, even though the
  // document has two windows.
  EXPECT_EQ(routing->doc_command(c_doc_base::activate), 0);
  EXPECT_EQ(open_windows().size(), 2u);

  device_module()->open_relais_rangierung(0);
  EXPECT_EQ(active(), frame_of(routing->view_of(0)));
}

// The device's own count sets the limit: 6 is refused just like RelayRoom and 0xFFFF. Relay 0
// keeps its entry until it is cleared itself, after which a request opens a second window.
TEST_F(PluginWindowKinds, OnlyAnEntryOfARelayOfTheDeviceIsCleared) {
  device_module()->open_relais_rangierung(0);
  auto* routing = document_in<c_doc_relais_rangierung>(slot::RelayRouting);
  ASSERT_NE(routing, nullptr);
  zov::gui::View* view = routing->view_of(0);
  for (int outside : {-1, 6, c_doc_relais_rangierung::RelayRoom, 0xFFFF})
    routing->clear_entry(outside);
  EXPECT_EQ(routing->view_of(0), view);

  routing->clear_entry(0);
  EXPECT_EQ(routing->view_of(0), nullptr);
  device_module()->open_relais_rangierung(0);
  EXPECT_EQ(open_windows().size(), 2u);
}

TEST_F(PluginWindowKinds, BeforeTheHostHandsOverItsMainFrameNoExtraWindowOpens) {
  // Takes back the frame that the fixture handed over. The windows themselves still appear in it,
  // so they can be counted.
  plugin->set_main_frame(nullptr);
  plugin->open_item(0, item::EventRecorder); // the template's own window
  ask_for_logic_function(0);
  // One window for each of the two documents: the first window of a document needs no frame from
  // the host, only further ones do.
  ASSERT_EQ(open_windows().size(), 2u);

  plugin->open_item(0, item::EventRecorder);
  ask_for_logic_function(1);
  EXPECT_EQ(open_windows().size(), 2u);
  // With the frame handed over, the same command is answered with 1 and opens a window, as the
  // table of kinds expects; here it must answer 0.
  EXPECT_EQ(document_in<c_doc_eventrec>(slot::EventRecorder)->doc_command(c_doc_base::activate), 0);
  EXPECT_EQ(document_in<c_doc_logik_rangierung>(slot::LogicRouting)->doc_command(c_doc_base::activate), 0);
  EXPECT_EQ(open_windows().size(), 2u);
}

TEST_F(PluginWindowKinds, TheLedRoutingAnswersOnlyCloseAndStaysBehindWhenAskedAgain) {
  c_window_context nothing;
  c_doc_base* led = document_templates()->open_new(slot::LedRouting, nothing);
  ASSERT_NE(led, nullptr);
  // Puts another window in front, so that an LED window that wrongly came forward would be
  // noticed.
  plugin->open_item(0, item::Statistics);
  zov::gui::ChildFrame* statistics = active();
  ASSERT_EQ(open_windows().size(), 2u);

  for (unsigned code : {0u, 1u, 2u, 4u}) // attach, activate, poll, unknown
    EXPECT_EQ(led->doc_command(code), 0) << code;
  EXPECT_EQ(active(), statistics);
  EXPECT_EQ(open_windows().size(), 2u);

  // The document must not be used after this command; only the statistics window is looked at from
  // here on.
  EXPECT_EQ(led->doc_command(c_doc_base::close), 1);
  flush_deletes();
  ASSERT_EQ(open_windows().size(), 1u);
  EXPECT_EQ(open_windows()[0], statistics);
}

TEST_F(PluginWindowKinds, TheDummyDocumentAnswersOnlyClose) {
  // The unique_ptr gives up ownership because the close command at the end makes the document
  // delete itself; keeping it would delete the object twice.
  zov::gui::Document* dummy = zov::gui::ClassRegistry<zov::gui::Document>::instance().create("c_dummy_doc").release();
  auto* commands = dynamic_cast<c_doc_base*>(dummy);
  ASSERT_NE(commands, nullptr);
  EXPECT_TRUE(dummy->on_new_document());
  for (unsigned code : {c_doc_base::attach_view, c_doc_base::activate, c_doc_base::poll})
    EXPECT_EQ(commands->doc_command(code), 0) << code;
  EXPECT_EQ(commands->doc_command(c_doc_base::close), 1); // and it is gone
}

TEST_F(PluginWindowKinds, TheOvercurrentGroupsOfTheFourSetsHaveAWindowEachThatComesBack) {
  // The item codes of the same group in parameter sets 1 to 4, in this order; the second loop
  // finds the code of a set at index set - 1.
  constexpr int32_t sets[] = {4105, 4106, 4107, 4108};
  for (int32_t code : sets)
    plugin->open_item(0, code);
  ASSERT_EQ(open_windows().size(), 4u);
  for (int set = 1; set <= 4; ++set) {
    // Each set has its own slot, counted from 32: set 1 is in slot 32 and set 4 in slot 35. The
    // title is the same for all four, so the set number in the group tells them apart.
    auto* group = document_in<c_doc_allg_para>(32 + set - 1);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->get_group(), nullptr);
    EXPECT_EQ(group->get_group()->set, set);
    EXPECT_EQ(group->title(), "Überstrom I>");
  }

  for (int set = 1; set <= 4; ++set) {
    // Each request is for a window that is not in front: set 4 was opened last, so asking for set
    // 1 has to bring it forward, then set 2, and so on.
    plugin->open_item(0, sets[set - 1]);
    EXPECT_EQ(open_windows().size(), 4u);
    EXPECT_EQ(active(), frame_of(document_in<c_doc_allg_para>(32 + set - 1)->first_view())) << set;
  }
}

TEST_F(PluginWindowKinds, TheHostsCloseAllLeavesNoWindowAndNoOpenDocument) {
  for (int32_t code : {item::EventRecorder, item::EventRecorder, item::DigitalInputs, item::MeasuredValues,
                       item::FieldParameters, item::FirstProtectionItem, item::LedRouting})
    plugin->open_item(0, code);
  ask_for_logic_function(0);
  ask_for_logic_function(31);
  device_module()->open_relais_rangierung(2);
  device_module()->open_stoerfall_data(1);
  // Seven from the list, where the recorder asked twice has two windows, then two logic functions,
  // one relay and one fault record: 7 + 2 + 1 + 1 = 11.
  ASSERT_EQ(open_windows().size(), 11u);

  EXPECT_EQ(plugin->close_all_views(0), 1);
  flush_deletes();
  EXPECT_TRUE(open_windows().empty());
  // Goes through all slots, not just those used above, so a document left open anywhere is found.
  for (int at = 0; at < template_slot_count; ++at)
    EXPECT_EQ(device_module()->document_in(at), nullptr) << at;
}

} // namespace
} // namespace plugin_test
