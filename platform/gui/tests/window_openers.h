#pragma once
// The dialogs and windows of a program as a test opens them: each by the way the program opens
// it (a command, a double click, the function the program calls), with the opened window
// handed to a look while it is open. A program's tests keep one list of them, and each check
// that walks every window of the program (its number fields, its keys) runs over that list,
// so a new dialog is added once and every walking check takes it in.

#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/screen_texts.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

namespace zov::gui::testing {

struct WindowOpener {
  std::string name; // for the failure messages
  // Opens the window the way the program does, calls look with it while it is open, and
  // ends it afterwards when look has not (a modal dialog by Cancel, a window by closing it).
  std::function<void(const std::function<void(QWidget&)>& look)> open;
  // Whether opening it again shows what its OK stored (a settings dialog): false for a window
  // that starts afresh each time (an action with a parameter, such as a test run's interval).
  bool shows_what_it_stored = true;
};

// The opener of a modal dialog the program runs with dialog_id (zov::gui::run_modal) when run
// is called: the look runs inside its modal loop, and a dialog the look left open is cancelled.
inline WindowOpener modal_opener(std::string name, int dialog_id, std::function<void()> run,
                                 bool shows_what_it_stored = true) {
  return {std::move(name),
          [dialog_id, run = std::move(run)](const std::function<void(QWidget&)>& look) {
            zov::gui::ModalScripts::expect(dialog_id, [&look](QDialog& dialog) {
              look(dialog);
              return int(zov::IdCancel);
            });
            run();
            if (zov::gui::ModalScripts::pending(dialog_id)) {
              ADD_FAILURE() << "dialog " << dialog_id << " did not open";
              zov::gui::ModalScripts::reset();
            }
          },
          shows_what_it_stored};
}

// Opens every window of openers and fails for each text of the other language and each text
// cut that it shows (screen_texts.h); the program speaks German (or English) while it runs.
inline void check_screens(std::span<const WindowOpener> openers, bool german,
                          const LanguageTexts& texts = LanguageTexts::of_the_suite()) {
  for (const WindowOpener& opener : openers) {
    bool opened = false;
    opener.open([&](QWidget& window) {
      opened = true;
      EXPECT_EQ(describe_faults(opener.name, screen_faults(window, german, texts)), "");
    });
    EXPECT_TRUE(opened) << opener.name << " did not open";
  }
}

} // namespace zov::gui::testing
