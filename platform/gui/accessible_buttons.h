#pragma once
// Buttons as assistive tools see them: push buttons, check boxes, radio buttons and tool
// buttons with their role, state and name, whose actions do what a click does. Qt's own
// interface toggles a check box or a checkable tool button without a click, so the command or
// the handler behind it never learns of it; here "Toggle" and "Press" click the button. A
// button that is disabled or hidden, or whose window a modal box blocks, offers no action and
// does nothing, as no person could click it.
// Buttons that open a menu, and owner-drawn buttons with parts, keep Qt's interface.

namespace zov::gui {

/// Makes the interface above the one of every button made from now on; once per process.
void install_accessible_buttons();

} // namespace zov::gui
