#include "platform/gui/tests/dialog_walk.h"

#include "platform/core/ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/item_view_keys.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/item_walk.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace zov::gui::testing {

namespace {

// Answers every modal run of the layer that has no script of its own by answer, and closes a
// modal dialog that did not come through the modal runs (naming it); each dialog is recorded
// with what opened it.
class DialogRecorder {
public:
  explicit DialogRecorder(const DialogAnswer& answer) {
    // Looks while a dialog's own loop runs; not at every turn of the test's pump, which a
    // timer of period 0 would keep busy.
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { close_outside(); });
    m_timer.start();
    ModalScripts::answer_unscripted([this, &answer](QDialog& dialog) {
      const int id = ModalScripts::unscripted_runs().empty() ? 0 : ModalScripts::unscripted_runs().back();
      const QPointer<QDialog> outer = m_answering;
      m_answering = &dialog;
      OpenedDialog opened = m_by;
      opened.dialog_id = id;
      opened.title = dialog.windowTitle().toStdString();
      opened.answer = answer(dialog, id);
      m_answering = outer;
      m_opened.push_back(std::move(opened));
      return IdCancel;
    });
  }
  ~DialogRecorder() { ModalScripts::answer_unscripted({}); }
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  // What opens the dialogs from now on (its command, or its item's gesture).
  void opening_by(OpenedDialog by) { m_by = std::move(by); }
  std::vector<OpenedDialog> opened() { return std::move(m_opened); }

private:
  void close_outside() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == m_answering)
      return;
    OpenedDialog closed = m_by;
    closed.title = dialog->windowTitle().toStdString();
    m_opened.push_back(std::move(closed));
    dialog->reject();
  }

  std::vector<OpenedDialog> m_opened;
  OpenedDialog m_by;
  QPointer<QDialog> m_answering;
  QTimer m_timer;
};

// The dialog's OK: the control with the id IdOk, else the accepting button of a button box.
QAbstractButton* ok_button_of(const QDialog& dialog) {
  if (auto* ok = qobject_cast<QAbstractButton*>(find_control(&dialog, IdOk)))
    return ok;
  for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
        return button;
  return nullptr;
}

bool ok_greyed(const QDialog& dialog) {
  const QAbstractButton* ok = ok_button_of(dialog);
  return ok && ok->isVisibleTo(&dialog) && !ok->isEnabled();
}

// A right click on item; the context menu it opened, if any, is handed to choose at the next
// turn of the event loop (inside the menu's own loop where it runs one).
void right_click_item(QAbstractItemView& view, const QModelIndex& item, const std::function<void(QMenu&)>& choose) {
  // Where to click first: finding it scrolls the view and lets pending events run, which would
  // run the turn below before the click.
  const QPoint at = point_of(view, item);
  QObject turn;
  QTimer::singleShot(0, &turn, [&choose] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
      choose(*menu);
  });
  send_right_click(*view.viewport(), at);
  process_pending();
}

// Where an item stands in its view: its row under each of its parents, from the top, and its
// text. A gesture may rebuild the view's rows (a channel removed, a list read again) or change
// the item's text (a value it shows): the item is found again by its place.
struct ItemPlace {
  std::vector<int> rows;
  QString text;
};

ItemPlace place_of(const QModelIndex& item, const QModelIndex& root) {
  ItemPlace place{{}, item.data().toString()};
  for (QModelIndex up = item; up.isValid() && up != root; up = up.parent())
    place.rows.insert(place.rows.begin(), up.row());
  return place;
}

QModelIndex find_item(const QPointer<QAbstractItemView>& view, const ItemPlace& place) {
  if (!view || !view->model())
    return {};
  QModelIndex item = view->rootIndex();
  for (int row : place.rows) {
    if (row >= view->model()->rowCount(item))
      return {};
    item = view->model()->index(row, 0, item);
  }
  return item;
}

// The item at place scrolled into sight, found again until a scroll leaves it standing (a
// rebuild a gesture before left pending, or a folder opened by the scroll, renews the rows).
QModelIndex in_sight(const QPointer<QAbstractItemView>& view, const ItemPlace& place) {
  for (int round = 0; round < 3; ++round) {
    const QPersistentModelIndex item = find_item(view, place);
    if (!item.isValid())
      return {};
    view->scrollTo(item);
    process_pending();
    if (item.isValid())
      return item;
  }
  return {};
}

OpenedDialog by_item(std::string gesture, std::function<void()> again) {
  OpenedDialog by;
  by.opened_by = std::move(gesture);
  by.open_again = std::move(again);
  return by;
}

// The entries of menu that run something now: shown, enabled, no separator or submenu.
std::vector<int> runnable_entries(const QMenu& menu) {
  std::vector<int> entries;
  const QList<QAction*> actions = menu.actions();
  for (int index = 0; index < actions.size(); ++index)
    if (actions[index]->isVisible() && actions[index]->isEnabled() && !actions[index]->isSeparator() &&
        !actions[index]->menu())
      entries.push_back(index);
  return entries;
}

// Chooses the entry at index of menu by the keys, as a user does, when it still reads text;
// else closes the menu.
void choose_entry(QMenu& menu, int index, const QString& text) {
  const QList<QAction*> actions = menu.actions();
  if (index >= actions.size() || actions[index]->text() != text) {
    menu.close();
    return;
  }
  menu.setActiveAction(actions[index]);
  QTest::keyClick(&menu, Qt::Key_Return);
}

bool takes_tab_focus(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) && widget.isEnabled() && widget.isVisible() && !widget.focusProxy();
}

std::string focus_name(const QWidget& widget) {
  return std::string(widget.metaObject()->className()) + " \"" + widget.accessibleName().toStdString() + "\"";
}

} // namespace

std::vector<OpenedDialog> open_every_dialog(CommandManager& manager, std::span<const unsigned> skipped,
                                            const DialogAnswer& answer, const std::function<void()>& settle) {
  DialogRecorder recorder(answer);
  manager.update_all();
  std::vector<unsigned> ids = manager.command_ids();
  std::ranges::sort(ids);
  for (unsigned id : ids) {
    const QAction* action = manager.action(id);
    if (std::ranges::find(skipped, id) != skipped.end() || !action || !shown_somewhere(*action))
      continue;
    manager.update_all();
    if (!manager.query(id).enabled())
      continue;
    OpenedDialog by;
    by.command = id;
    by.open_again = [&manager, id] { manager.execute(id); };
    recorder.opening_by(std::move(by));
    manager.execute(id);
    process_pending();
    if (settle)
      settle();
  }
  return recorder.opened();
}

std::vector<OpenedDialog> open_dialogs_of(const std::function<void()>& run, const DialogAnswer& answer) {
  DialogRecorder recorder(answer);
  OpenedDialog by;
  by.open_again = run;
  recorder.opening_by(std::move(by));
  run();
  process_pending();
  return recorder.opened();
}

std::vector<OpenedDialog> open_every_item_dialog(QWidget& window, const DialogAnswer& answer,
                                                 const std::function<void()>& settle) {
  DialogRecorder recorder(answer);
  const auto after_gesture = [&settle] {
    process_pending();
    if (settle)
      settle();
  };
  for (QAbstractItemView* found : item_views(window)) {
    const QPointer<QAbstractItemView> view(found);
    std::vector<ItemPlace> places;
    for (const QPersistentModelIndex& item : items_of(*view))
      places.push_back(place_of(item, view->rootIndex()));
    for (const ItemPlace& place : places) {
      if (!view)
        break;
      const std::string where = name_of(*view) + " / " + place.text.toStdString() + ": ";
      const auto double_click = [view, place] {
        if (const QModelIndex item = in_sight(view, place); item.isValid())
          double_click_item(*view, item);
      };
      recorder.opening_by(by_item(where + "double click", double_click));
      double_click();
      after_gesture();
      std::vector<std::pair<int, QString>> entries;
      if (const QModelIndex item = in_sight(view, place); item.isValid())
        right_click_item(*view, item, [&entries](QMenu& menu) {
          for (int index : runnable_entries(menu))
            entries.emplace_back(index, menu.actions()[index]->text());
          menu.close();
        });
      after_gesture();
      for (const auto& entry : entries) {
        const int index = entry.first;
        const QString text = entry.second;
        const auto choose = [view, place, index, text] {
          if (const QModelIndex item = in_sight(view, place); item.isValid())
            right_click_item(*view, item, [&](QMenu& menu) { choose_entry(menu, index, text); });
        };
        recorder.opening_by(by_item(where + text.toStdString(), choose));
        choose();
        after_gesture();
      }
    }
  }
  return recorder.opened();
}

std::string unexpected_answers(const std::vector<OpenedDialog>& opened, std::span<const ExpectedAnswer> table,
                               std::vector<int>& seen) {
  std::string report;
  for (const OpenedDialog& dialog : opened) {
    if (dialog.dialog_id == 0 || dialog.dialog_id >= dialog_ids::MessageBox)
      continue;
    const std::string by =
        dialog.opened_by.empty() ? "command " + std::to_string(dialog.command) : dialog.opened_by;
    const std::string which = "\n  " + by + ", dialog " +
                              std::to_string(dialog.dialog_id) + " \"" + dialog.title + "\": " + dialog.answer;
    const auto found = std::ranges::find(table, dialog.dialog_id, &ExpectedAnswer::dialog_id);
    if (found == table.end())
      report += which + " (a dialog the table does not know)";
    else if (!dialog.answer.ends_with(found->answer))
      report += which + " (expected \"" + found->answer + "\")";
    else if (dialog.answer.find(OkGreyed) != std::string::npos && !dialog.answer.ends_with(": open"))
      report += which + " (Return with OK greyed must do nothing)";
    seen.push_back(dialog.dialog_id);
  }
  return report;
}

QWidget* starting_focus(QDialog& dialog) {
  if (QWidget* focus = dialog.focusWidget())
    return focus;
  for (QWidget* widget = dialog.nextInFocusChain(); widget && widget != &dialog; widget = widget->nextInFocusChain())
    if (dialog.isAncestorOf(widget) && takes_tab_focus(*widget))
      return widget;
  return &dialog;
}

std::string press_return_at_once(QDialog& dialog) {
  QWidget* focus = starting_focus(dialog);
  const std::string where = (ok_greyed(dialog) ? std::string(OkGreyed) : std::string()) + focus_name(*focus) + ": ";
  QPointer<QDialog> alive(&dialog);
  QTest::keyClick(focus, Qt::Key_Return);
  if (!alive)
    return where + "closed";
  if (dialog.isVisible())
    return where + "open";
  const int result = dialog.result();
  return where + (result == IdOk ? "ok" : result == IdCancel ? "cancel" : "closed " + std::to_string(result));
}

} // namespace zov::gui::testing
