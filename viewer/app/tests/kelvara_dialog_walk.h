#pragma once
// Every dialog of Kelvara as the checks that walk all of them find it.

#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/window_openers.h"

#include <vector>

class QTemporaryDir;

namespace zov::gui {
class CommandManager;
}

namespace viewer {

class CKelvaraApp;

// Every dialog of the program, each answered by answer: those its commands open (but those that
// end the program or its record), those the items of its windows open (the channel tree's
// entries), and the display factor of an analog channel, which the walk of the tree does not
// reach once the colour's OK has rebuilt the tree. The printer is a PDF file in folder (the
// print dialog itself is Qt's).
std::vector<zov::gui::testing::OpenedDialog> open_every_dialog_of(CKelvaraApp& app, const QTemporaryDir& folder,
                                                                  const zov::gui::testing::DialogAnswer& answer);

// The font dialog of the Fonts page's display row, opened by its Select button in the
// preferences, which OK then ends: opened again, it shows the size the preferences stored. No
// walk reaches it: the walks press no button inside a dialog.
zov::gui::testing::WindowOpener font_dialog_opener(zov::gui::CommandManager& commands);

} // namespace viewer
