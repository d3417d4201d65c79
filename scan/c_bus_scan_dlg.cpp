/*
 * Scans the relay slots on a second thread and lets the user pick one in a dialog. The scan thread
 * touches no widget: its events become the dialog's signals, and queued connections run the
 * handlers on the dialog's thread. Opening the dialog goes through initialise and a short timer,
 * then either to a full scan or back to the stored states. After that the buttons switch between a
 * scanning and an idle state; choosing a slot, connecting and closing through OK or Cancel are
 * refused while a scan runs. OK and Cancel both store what the slots show.
 */
#include "scan/c_bus_scan_dlg.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/prefs/c_locale_language.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "scan/c_shaded_round_button.h"
#include "scan/scan_pictures.h"
#include "scan/scan_prefs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using scan_texts::caller_text;

QString version_text(const dt_sw_version& version) {
  return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.bugfix);
}

// A slot of unknown version does not count, although something answered there: it cannot be
// connected.
bool holds_relay(slot_state state) {
  return state == slot_state::present || state == slot_state::connected;
}

} // namespace

// Hands what the scan thread finds to the dialog's thread, as the dialog's queued signals.
class c_bus_scan_dlg::thread_events final : public c_scan_events {
public:
  // Only keeps the reference, so it can be built while the dialog is still under construction.
  explicit thread_events(c_bus_scan_dlg& dialog) : m_dialog(dialog) {}

  // This and the other events are called by the scan. Each emit only posts its arguments to the
  // dialog, whose handlers run later, in the order of the emits.
  void slots_reset() override { emit m_dialog.scan_reset(); }
  void slot_started(int slot) override { emit m_dialog.scan_slot_started(slot); }
  void slot_finished(int slot) override { emit m_dialog.scan_slot_finished(slot); }
  void slot_connected(int slot) override { emit m_dialog.scan_slot_connected(slot); }
  void slot_answered(int slot, const c_slot_device& device, bool known_version) override {
    // The look is sent as three plain numbers, which a queued connection can copy as they are;
    // on_slot_answered puts them together again.
    const slot_look look = answered_look(device, known_version);
    emit m_dialog.scan_slot_answered(slot, QString::fromStdString(device.text), version_text(device.version),
                                     int(look.state), look.bitmap, look.tooltip);
  }
  void scan_ended() override { emit m_dialog.scan_finished(); }

private:
  // Stays valid for the whole scan, because the dialog's destructor joins the thread first.
  c_bus_scan_dlg& m_dialog;
};

// The template picked here settles the mode for the dialog's life, as m_developer is read back
// from its id. m_scan is given *m_events, so m_events has to be initialised first; C++ follows the
// order of declaration in the class, not the order of this list.
c_bus_scan_dlg::c_bus_scan_dlg(c_kuv_client_source& clients, QWidget* parent)
    : Dialog(c_locale_language().is_developer_mode() ? DeveloperTemplate : PlainTemplate, parent),
      m_language(scan_texts::current_language()), m_developer(dialog_id() == DeveloperTemplate),
      m_slots(this, m_language), m_timers([this](unsigned id) { on_timer(id); }),
      m_events(std::make_unique<thread_events>(*this)), m_scan(clients, *m_events) {
  build_controls(m_developer);
  // A direct connection would run the handlers in the emitting thread, and widgets may only be
  // touched from the GUI thread.
  const auto queued = Qt::QueuedConnection;
  connect(this, &c_bus_scan_dlg::scan_reset, this, &c_bus_scan_dlg::on_scan_reset, queued);
  connect(this, &c_bus_scan_dlg::scan_slot_started, this, &c_bus_scan_dlg::on_slot_started, queued);
  connect(this, &c_bus_scan_dlg::scan_slot_finished, this, &c_bus_scan_dlg::on_slot_finished, queued);
  connect(this, &c_bus_scan_dlg::scan_slot_connected, this,
          [this](int slot) { m_slots.set_look(slot, connected_look()); }, queued);
  connect(this, &c_bus_scan_dlg::scan_slot_answered, this, &c_bus_scan_dlg::on_slot_answered, queued);
  connect(this, &c_bus_scan_dlg::scan_finished, this, &c_bus_scan_dlg::on_scan_finished, queued);
}

c_bus_scan_dlg::~c_bus_scan_dlg() {
  // Cancelling first keeps the wait short. The join has to come before the members are destroyed,
  // because the thread still uses m_events and the dialog.
  m_scan.cancel();
  m_scan.join();
}

// Lays out one grid column per slot: version, label, slot button, animation and rescan button from
// top to bottom. Developer mode puts captions in column 0, so slot 0 moves to column 1. Only that
// mode makes version labels, which is why other methods test m_versions for null.
void c_bus_scan_dlg::build_controls(bool developer) {
  auto* grid = new QGridLayout;
  const int first_column = developer ? 1 : 0;
  if (developer) {
    grid->addWidget(new QLabel(scan_texts::text(m_language, scan_texts::id::VersionCaption)), 0, 0);
    grid->addWidget(new QLabel(scan_texts::text(m_language, scan_texts::id::TypeCaption)), 1, 0);
  }
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    const size_t i = size_t(slot);
    const int column = first_column + slot;
    if (developer) {
      m_versions[i] = new QLabel;
      add_control(FirstVersionLabelId + slot, m_versions[i]);
      grid->addWidget(m_versions[i], 0, column, Qt::AlignCenter);
    }
    m_labels[i] = new QLabel;
    add_control(SlotLabelIds[i], m_labels[i]);
    grid->addWidget(m_labels[i], 1, column, Qt::AlignCenter);

    QToolButton* button = m_slots.button(slot);
    add_control(c_slot_button_bar::FirstButtonId + slot, button);
    // slot is captured by value, so each button keeps its own number after the loop has moved on.
    connect(button, &QToolButton::clicked, this, [this, slot] { slot_clicked(slot); });
    grid->addWidget(button, 2, column, Qt::AlignCenter);

    m_animations[i] = new QLabel;
    m_animations[i]->setFixedSize(scan_pictures::IconSize);
    m_animations[i]->setAccessibleName(scan_texts::text(m_language, scan_texts::id::AnimationName, slot + 1));
    add_control(AnimationIds[i], m_animations[i]);
    grid->addWidget(m_animations[i], 3, column, Qt::AlignCenter);

    m_rescans[i] = new c_shaded_round_button(QStringLiteral("|"));
    m_rescans[i]->setAccessibleName(scan_texts::text(m_language, scan_texts::id::RescanButtonName, slot + 1));
    m_rescans[i]->setCursor(Qt::PointingHandCursor);
    add_control(FirstRescanId + slot, m_rescans[i]);
    connect(m_rescans[i], &QAbstractButton::clicked, this, [this, slot] { rescan(slot); });
    grid->addWidget(m_rescans[i], 4, column, Qt::AlignCenter);
  }

  const auto make_button = [this](int id, const QString& icon) {
    auto* button = new QPushButton;
    button->setIcon(scan_pictures::icon(icon));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton:hover { color: blue; }"));
    add_control(id, button);
    return button;
  };
  m_search = make_button(IdSearch, QStringLiteral("search.svg"));
  m_cancel_search = make_button(IdCancelSearch, QStringLiteral("stop_search.svg"));
  m_connect = make_button(IdConnect, QStringLiteral("connect.svg"));
  m_cancel = make_button(zov::IdCancel, QStringLiteral("cancel.svg"));
  // Push buttons in a QDialog are auto-default from the start, so Enter would press one of them.
  m_search->setAutoDefault(false);
  m_cancel_search->setAutoDefault(false);
  m_connect->setAutoDefault(false);
  m_cancel->setAutoDefault(false);
  connect(m_search, &QPushButton::clicked, this, [this] {
    if (m_scan.running())
      return;
    // Makes the start timer that initialise sets lead to a full scan instead of the stored states.
    m_scan_at_start = true;
    initialise();
  });
  connect(m_cancel_search, &QPushButton::clicked, this, [this] { cancel_search(); });
  connect(m_connect, &QPushButton::clicked, this, [this] { connect_clicked(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { on_cancel(); });

  auto* buttons = new QHBoxLayout;
  if (developer) {
    auto* picture = new QLabel;
    picture->setPixmap(scan_pictures::developer_picture());
    picture->setAccessibleName(scan_texts::text(m_language, scan_texts::id::BusPictureName));
    add_control(IdDeveloperPicture, picture);
    buttons->addWidget(picture);
  }
  for (QPushButton* button : {m_search, m_cancel_search, m_connect, m_cancel})
    buttons->addWidget(button);
  // Installing this layout on the dialog also makes the dialog the parent of the widgets in the
  // nested layouts, which were created without one.
  auto* rows = new QVBoxLayout(this);
  rows->addLayout(grid);
  rows->addLayout(buttons);
}

void c_bus_scan_dlg::on_init_dialog() {
  initialise();
}

// Puts the dialog back to its opening state, both when it opens and at each press of Search. A
// registry value that cannot be read is reported, and the set-up goes on.
void c_bus_scan_dlg::initialise() {
  m_selected = -1;
  // The stored selection matters only when the stored states are shown; before a full scan it
  // stays -1.
  if (!m_scan_at_start && !scan_prefs::read_selected(m_selected))
    fail_registry();
  m_chosen = 0;
  m_chosen_for_can_number = false;
  m_pending_can_choice = -1;
  setWindowTitle(caller_text(ScanTextTitle));
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot)
    stop_animation(slot);
  m_slots.reset_all();
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    m_labels[size_t(slot)]->setText(scan_texts::text(m_language, scan_texts::id::SlotLabel, slot + 1));
    if (m_versions[size_t(slot)])
      m_versions[size_t(slot)]->clear();
  }
  m_cancel_search->setEnabled(false);
  bool connected = false;
  if (!scan_prefs::read_connected(connected))
    fail_registry();
  // The table is asked only when the preferences report a connection; -1 stands for none.
  // start_scan passes the value on to the thread.
  m_connected_slot = connected ? c_can_id_table().find_current() : -1;
  // The real work waits for the timer, so that this method and on_init_dialog can return first.
  m_timers.set(StartTimer, StartDelay);
  set_button_texts();
  for (c_shaded_round_button* rescan : m_rescans)
    rescan->setToolTip(scan_texts::text(m_language, scan_text::RescanTip));
}

void c_bus_scan_dlg::set_button_texts() {
  m_search->setText(caller_text(ScanTextSearch));
  m_cancel_search->setText(caller_text(ScanTextCancelSearch));
  m_cancel->setText(caller_text(ScanTextCancel));
  // In this mode the button assigns a number instead of connecting, so it takes the dialog's title
  // as its text and another icon.
  if (m_can_number_mode) {
    m_connect->setText(caller_text(ScanTextTitle));
    m_connect->setIcon(scan_pictures::icon(QStringLiteral("can_number.svg")));
  } else {
    m_connect->setText(caller_text(ScanTextConnect));
  }
  // Has to follow the texts set above, which it copies.
  for (QPushButton* button : {m_search, m_cancel_search, m_connect, m_cancel})
    button->setAccessibleName(button->text());
  // Stays off until choose() has marked a slot.
  m_connect->setEnabled(false);
}

void c_bus_scan_dlg::on_timer(unsigned id) {
  if (id == AnimationTimer) {
    next_frame();
    return;
  }
  if (id != StartTimer)
    return;
  // The timer would tick again and repeat the start; killing it makes it fire once.
  m_timers.kill(StartTimer);
  if (m_scan_at_start)
    start_full_scan();
  else
    restore();
}

// Shows the result of an earlier scan from the preferences without asking the bus.
void c_bus_scan_dlg::restore() {
  std::string stored;
  if (!scan_prefs::read_states(stored))
    fail_registry();
  if (!scan_prefs::read_selected(m_selected))
    fail_registry();
  // The string holds one character per slot. A shorter one is filled up with '-': with 10
  // characters, slots 10 and up get the look for '-'.
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot)
    m_slots.set_look(slot, restored_look(size_t(slot) < stored.size() ? stored[size_t(slot)] : '-'));
  bool connected = false;
  if (!scan_prefs::read_connected(connected))
    fail_registry();
  // Must come after the loop, which would overwrite the connected look with the stored one.
  if (m_selected >= 0 && connected)
    m_slots.set_look(m_selected, connected_look());
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    // Stored as Windows-1252 bytes, the form store_record writes.
    m_labels[size_t(slot)]->setText(zov::gui::from_cp1252(scan_prefs::read_label(slot)));
    if (m_versions[size_t(slot)])
      m_versions[size_t(slot)]->setText(zov::gui::from_cp1252(scan_prefs::read_version_label(slot)));
  }
  idle_state();
}

void c_bus_scan_dlg::start_full_scan() {
  start_scan(0, c_bus_scanner::SlotCount - 1, true);
}

// Scans the slots first to last, both included. The known versions are read afresh for each scan,
// and the buttons change only if the thread really started.
void c_bus_scan_dlg::start_scan(int first, int last, bool reset) {
  c_bus_scan_thread::request request;
  request.first = first;
  request.last = last;
  request.reset = reset;
  request.connected_slot = m_connected_slot;
  request.known = c_known_versions::read();
  if (m_scan.start(request))
    scanning_state();
}

void c_bus_scan_dlg::scanning_state() {
  m_search->setEnabled(false);
  m_cancel->setEnabled(false);
  m_connect->setEnabled(false);
  m_cancel_search->setEnabled(true);
  for (c_shaded_round_button* rescan : m_rescans)
    rescan->setEnabled(false);
}

// Connect comes back only with a chosen slot, so callers set m_chosen before they call this.
void c_bus_scan_dlg::idle_state() {
  m_search->setEnabled(true);
  m_cancel->setEnabled(true);
  m_cancel_search->setEnabled(false);
  m_connect->setEnabled(m_chosen > 0);
  // cancel_search comes here without joining, so the thread may still be running. The rescan
  // buttons then stay off, and on_scan_finished calls this method again.
  const bool running = m_scan.running();
  for (c_shaded_round_button* rescan : m_rescans)
    rescan->setEnabled(!running);
}

void c_bus_scan_dlg::cancel_search() {
  m_scan.cancel();
  idle_state();
  if (m_scanned >= 0)
    stop_animation(m_scanned);
  // Marks the animation as already stopped, so on_scan_finished does not stop it a second time.
  m_scanned = -1;
}

void c_bus_scan_dlg::rescan(int slot) {
  if (m_scan.running())
    return;
  // Drops the choice before the buttons are set, so that idle_state, reached through
  // cancel_search, leaves Connect disabled.
  if (m_chosen > 0) {
    give_back_look(m_chosen - 1);
    m_chosen = 0;
  }
  // No scan runs at this point; the call clears what an earlier one left in the animation and in
  // m_scanned.
  cancel_search();
  m_slots.set_look(slot, empty_look());
  start_scan(slot, slot, false);
}

// Rebuilds a slot's normal look from its state. This works because choose() replaces only picture
// and tooltip and leaves the state alone.
void c_bus_scan_dlg::give_back_look(int slot) {
  switch (m_slots.state(slot)) {
  case slot_state::empty: m_slots.set_look(slot, empty_look()); break;
  case slot_state::present: m_slots.set_look(slot, restored_look('x')); break;
  case slot_state::connected: m_slots.set_look(slot, connected_look()); break;
  case slot_state::unknown_version: m_slots.set_look(slot, restored_look('v')); break;
  }
}

void c_bus_scan_dlg::slot_clicked(int slot) {
  if (m_scan.running())
    return;
  const slot_state state = m_slots.state(slot);
  // The two modes accept opposite slots: assigning a number needs an empty one, connecting needs
  // one with a relay.
  if (m_can_number_mode) {
    if (state != slot_state::empty)
      return;
    m_pending_can_choice = slot; // chosen when the rescan finds it still free
    // Returns while the scan is still running; on_scan_finished makes the choice later.
    rescan(slot);
    return;
  }
  if (state == slot_state::empty)
    return;
  if (state == slot_state::unknown_version) {
    zov::message_box(scan_texts::text(m_language, scan_text::UnknownVersionMessage).toStdString(), "",
                     zov::mb::Ok | zov::mb::IconWarning);
    return;
  }
  choose(slot);
}

// Keeps at most one slot marked, as the previous one gets its look back first. m_chosen holds slot
// + 1, so slot 0 is stored as 1 and 0 means no choice.
void c_bus_scan_dlg::choose(int slot) {
  if (m_chosen > 0)
    give_back_look(m_chosen - 1);
  m_chosen = slot + 1;
  const slot_look look = chosen_look(m_slots.state(slot), m_can_number_mode);
  // show() and not set_look(): connect_clicked and give_back_look still need the slot's real
  // state.
  m_slots.show(slot, look.bitmap, look.tooltip);
  m_connect->setEnabled(true);
}

void c_bus_scan_dlg::connect_clicked() {
  if (m_scan.running() || m_chosen == 0)
    return;
  const int slot = m_chosen - 1;
  const slot_state state = m_slots.state(slot);
  if (!m_can_number_mode) {
    if (!holds_relay(state))
      return;
    // Set before on_ok, which stores the selection and decides by it.
    m_selected = slot;
    on_ok();
    return;
  }
  if (state != slot_state::empty)
    return;
  m_selected = slot;
  // on_ok reports success in this mode only with this flag set, so closing the dialog without a
  // choice does not count as an assignment.
  m_chosen_for_can_number = true;
  // Marks the slot as taken before on_ok stores the states, so the record already shows the relay
  // at its new number.
  m_slots.set_look(slot, restored_look('x'));
  if (m_connected_slot > 0)
    m_slots.set_look(m_connected_slot - 1, empty_look());
  on_ok();
}

// Collects the record from what the dialog shows, not from the scan. Versions stay empty outside
// developer mode. A failed write is reported to the user, and on_ok and on_cancel close the dialog
// either way.
bool c_bus_scan_dlg::store_record() {
  c_scan_record record;
  record.states = m_slots.states();
  record.selected = m_selected;
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    record.labels[size_t(slot)] = zov::gui::to_cp1252(m_labels[size_t(slot)]->text());
    if (m_versions[size_t(slot)])
      record.versions[size_t(slot)] = zov::gui::to_cp1252(m_versions[size_t(slot)]->text());
  }
  if (!scan_prefs::write(record)) {
    fail_registry();
    return false;
  }
  return true;
}

void c_bus_scan_dlg::on_ok() {
  if (m_scan.running())
    return;
  store_record();
  if (m_can_number_mode) {
    // The identifiers change only once the relay took the number; the caller stores them.
    m_connect_flag = m_chosen_for_can_number && m_selected >= 0 ? 1 : 0;
  } else if (m_selected >= 0 && holds_relay(m_slots.state(m_selected))) {
    // Reached only with a slot that holds a relay; the identifiers stay as they are otherwise.
    c_can_id_table().store(m_selected);
    m_connect_flag = 1;
  }
  end_dialog(zov::IdOk);
}

void c_bus_scan_dlg::on_cancel() {
  if (m_scan.running())
    return;
  // Cancelling gives up the connection but not the scan results, which restore() can show the next
  // time.
  store_record();
  m_connect_flag = 0;
  end_dialog(zov::IdCancel);
}

void c_bus_scan_dlg::fail_registry() {
  zov::message_box(scan_texts::text(m_language, scan_texts::id::RegistryFailed).toStdString(), "", zov::mb::Ok);
}

// After the join the thread's last events are still queued. Sending them here runs their handlers
// at once, so on return the dialog shows the complete result.
void c_bus_scan_dlg::wait_for_scan() {
  m_scan.join();
  QCoreApplication::sendPostedEvents(this);
}

void c_bus_scan_dlg::on_scan_reset() {
  m_slots.reset_all();
  // The old selection belonged to the looks just cleared.
  m_selected = -1;
}

void c_bus_scan_dlg::on_slot_started(int slot) {
  // Remembered so that cancel_search knows which animation to stop.
  m_scanned = slot;
  start_animation(slot);
}

void c_bus_scan_dlg::on_slot_finished(int slot) {
  stop_animation(slot);
}

void c_bus_scan_dlg::on_slot_answered(int slot, const QString& text, const QString& version, int state, int bitmap,
                                      int tooltip) {
  m_labels[size_t(slot)]->setText(text);
  if (m_versions[size_t(slot)])
    m_versions[size_t(slot)]->setText(version);
  // Sets the state as well as the picture, since later clicks go by the state.
  m_slots.set_look(slot, {slot_state(state), bitmap, tooltip});
}

void c_bus_scan_dlg::on_scan_finished() {
  if (m_scanned >= 0)
    stop_animation(m_scanned);
  m_scanned = -1;
  // Before the choice below: idle_state sets Connect from m_chosen, and choose() then enables it.
  idle_state();
  // Taken and cleared in one step, so that a pending choice serves one scan only. If a relay
  // answered in the meantime, the slot is no longer empty and is not chosen.
  const int pending = std::exchange(m_pending_can_choice, -1);
  if (pending >= 0 && m_slots.state(pending) == slot_state::empty)
    choose(pending);
}

void c_bus_scan_dlg::start_animation(int slot) {
  m_animating[size_t(slot)] = true;
  // One timer drives the animations of all slots; setting it again while it runs would restart its
  // interval.
  if (!m_timers.running(AnimationTimer))
    m_timers.set(AnimationTimer, AnimationFrameTime);
  // Shows the first moving frame at once instead of after the first tick.
  next_frame();
}

void c_bus_scan_dlg::stop_animation(int slot) {
  m_animating[size_t(slot)] = false;
  // Frame 0 is the still picture. Stopping a slot that is not moving changes nothing more, so
  // repeated calls do no harm.
  m_animations[size_t(slot)]->setPixmap(scan_pictures::animation_frames().front());
  // The shared timer ends with the last moving slot.
  if (std::none_of(m_animating.begin(), m_animating.end(), [](bool on) { return on; }))
    m_timers.kill(AnimationTimer);
}

void c_bus_scan_dlg::next_frame() {
  const std::vector<QPixmap>& frames = scan_pictures::animation_frames();
  // With 9 frames the index runs 1, 2 up to 8, and then 8 % 8 + 1 = 1 again. It needs at least two
  // frames, as the divisor is their number less one.
  m_frame = m_frame % (int(frames.size()) - 1) + 1; // the running frames, never the still
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot)
    if (m_animating[size_t(slot)])
      m_animations[size_t(slot)]->setPixmap(frames[size_t(m_frame)]);
}

QString c_bus_scan_dlg::slot_label(int slot) const {
  return m_labels[size_t(slot)]->text();
}

// Empty outside developer mode, where no version labels exist.
QString c_bus_scan_dlg::version_label(int slot) const {
  return m_versions[size_t(slot)] ? m_versions[size_t(slot)]->text() : QString();
}
