/*
 * Gathers the dialogs that commands, window items and one direct item command open into a single
 * list, and separately builds an opener for a dialog nested inside another. Both depend on
 * ModalScripts, shared state in which a reply is registered by dialog id before the action that
 * raises the dialog. The list is built in order, commands first, and the scripts are cleared
 * before and after it.
 */
#include "viewer/app/tests/kelvara_dialog_walk.h"

#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/texts.h"
#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/main_window.h"
#include "viewer/app/prefs_sheet.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/channel_tree_model.h"
#include "viewer/core/viewer_ids.h"

#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTemporaryDir>

namespace viewer {

std::vector<zov::gui::testing::OpenedDialog> open_every_dialog_of(CKelvaraApp& app, const QTemporaryDir& folder,
                                                                  const zov::gui::testing::DialogAnswer& answer) {
  zov::gui::ModalScripts::reset();
  // The lambda holds folder by reference, so it must not stay registered after this function
  // returns; the reset at the end sees to that.
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [&](QDialog& d) {
    auto& dialog = static_cast<QPrintDialog&>(d);
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(folder.filePath("printed.pdf"));
    dialog.done(QDialog::Accepted);
    return int(QDialog::Accepted);
  });
  const unsigned skipped[] = {ids::CmdExit, ids::CmdFileNew};
  std::vector<zov::gui::testing::OpenedDialog> opened =
      zov::gui::testing::open_every_dialog(*zov::gui::CommandManager::instance(), skipped, answer);
  for (zov::gui::testing::OpenedDialog& dialog : zov::gui::testing::open_every_item_dialog(*app.window(), answer))
    opened.push_back(std::move(dialog));
  CChannelItem item;
  // The item only borrows the channel, and indexing at 0 requires the recorder to have at least
  // one analog channel.
  item.analog = app.recorder().AnalogChannels()[0].get();
  item.channel = item.analog;
  for (zov::gui::testing::OpenedDialog& dialog :
       zov::gui::testing::open_dialogs_of([&app, item] { app.RunItemCommand(ids::CmdDisplayFactor, item); }, answer))
    opened.push_back(std::move(dialog));
  zov::gui::ModalScripts::reset();
  return opened;
}

zov::gui::testing::WindowOpener font_dialog_opener(zov::gui::CommandManager& commands) {
  return {"Font", [&commands](const std::function<void(QWidget&)>& look) {
            // The outer script must be registered before the command runs, and the inner one
            // before the click, since each reply has to be waiting when its dialog opens.
            zov::gui::ModalScripts::expect(preferences_dialog_id, [&look](QDialog& sheet) {
              zov::gui::ModalScripts::expect(font_dialog_id, [&look](QDialog& dialog) {
                look(dialog);
                return int(zov::IdCancel);
              });
              // The button is found by accessible name, built from two translated texts joined by
              // a space, so the match follows the current language.
              const QString select = zov::gui::text(ids::FontSelect) + QLatin1Char(' ') + zov::gui::text(ids::FontDisplay);
              for (QPushButton* button : sheet.findChildren<QPushButton*>())
                if (button->accessibleName() == select)
                  button->click();
              // A script still pending after the loop means no click raised the dialog; clearing
              // it also drops the reference to look.
              if (zov::gui::ModalScripts::pending(font_dialog_id)) {
                ADD_FAILURE() << "the font dialog did not open";
                zov::gui::ModalScripts::reset();
              }
              return int(QDialog::Accepted);
            });
            commands.execute(ids::CmdPreferences);
          }};
}

} // namespace viewer
