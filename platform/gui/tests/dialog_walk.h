#pragma once
// Every dialog a program's commands open, for the checks that walk all of them: each command
// the program shows (a menu, a tool bar, a key) and enables runs in turn, and each dialog it
// runs modally is handed to an answer inside its modal loop. A dialog a command shows modally
// outside the layer's modal runs (one of Qt's own run by exec) is closed unanswered and named,
// so that no walk hangs on it.

#include <functional>
#include <span>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace zov::gui {
class CommandManager;
}

namespace zov::gui::testing {

struct OpenedDialog {
  unsigned command = 0; // the command that opened it
  int dialog_id = 0;    // its id in the modal run; 0 for a dialog outside the modal runs
  std::string title;
  std::string answer;   // what the answer reported; empty for a dialog closed unanswered
  std::string opened_by; // for a dialog an item opened: "<view> / <item>: <double click or menu entry>"
  // What opened it, again: its command, its item's gesture (while the item's window stays
  // open) or the whole run that opened it.
  std::function<void()> open_again;
};

// Gets the dialog shown in its modal loop with its id; answers what it saw (any text the
// check compares). The dialog is closed after it when it is still open.
using DialogAnswer = std::function<std::string(QDialog& dialog, int dialog_id)>;

// Runs every command of manager that shows and is enabled now, except skipped, each dialog it
// opens answered by answer; after each command, settle() puts the program back (closes what
// the command opened that is no dialog). Answers the dialogs in the order they opened.
std::vector<OpenedDialog> open_every_dialog(CommandManager& manager, std::span<const unsigned> skipped,
                                            const DialogAnswer& answer, const std::function<void()>& settle = {});

// Every dialog run() opens, each answered by answer: the dialogs a program opens by no command
// of its manager (a set-up's one dialog, a module's exports, the buttons of a dialog program).
std::vector<OpenedDialog> open_dialogs_of(const std::function<void()>& run, const DialogAnswer& answer);

// Every dialog the items of window open (every item of every list and tree the window shows,
// item_walk.h): each item double clicked, and each enabled entry of its context menu chosen
// by the keys, each dialog answered by answer; after each gesture, settle() puts the program
// back. Answers the dialogs in the order they opened.
std::vector<OpenedDialog> open_every_item_dialog(QWidget& window, const DialogAnswer& answer,
                                                 const std::function<void()>& settle = {});

// What a check expects of one dialog: the end of what its answer reports.
struct ExpectedAnswer {
  int dialog_id;
  const char* answer;
};

// One line per dialog of opened whose answer does not end as table says, that table does not
// know, or that Return with its OK greyed did not leave open (press_return_at_once); Qt's own
// dialogs (id 0) and the layer's boxes and file choices are passed over.
// seen gets the ids of the dialogs checked.
std::string unexpected_answers(const std::vector<OpenedDialog>& opened, std::span<const ExpectedAnswer> table,
                               std::vector<int>& seen);

// Where the focus of dialog starts: its focus widget when it has one, else the first control
// that takes the focus by Tab, as the window gets it when it opens; the dialog itself when none.
QWidget* starting_focus(QDialog& dialog);

// What an answer of press_return_at_once begins with when the dialog showed its OK greyed.
inline constexpr char OkGreyed[] = "[OK greyed] ";

// Return pressed at once where the focus starts. Answers "ok", "cancel", "closed <result>" or
// "open" (the dialog stayed open), naming the focus first ("<class> <accessible name>: "),
// and before it OkGreyed where the dialog's OK (the control IdOk, or the accepting button of
// a button box) shows greyed; unexpected_answers then holds every such answer to "open":
// Return does what the greyed OK does, nothing.
std::string press_return_at_once(QDialog& dialog);

} // namespace zov::gui::testing
