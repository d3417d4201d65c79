#pragma once
// How a text field of a dialog takes the focus, in one place for every dialog of every program
// (installed by the application object, so it holds for the dialogs of the modules too, the
// layer's own and Qt's): a field that gets the focus as its dialog opens, or by Tab or
// Shift+Tab, has its whole text selected, as on the desktop, so that what a person types
// replaces the value it shows instead of being added to it. A click into a field puts the
// caret where it was clicked, and a field that gets the focus back later (the dialog made
// active again after a box) keeps its caret and selection.
//
// "As its dialog opens" is the first focus a control of the dialog gets after the dialog was
// shown (hidden and shown again, it opens again).

class QObject;

namespace zov::gui {

/// Installs the rule above on the application object; once per process.
void install_field_selection(QObject& application);

} // namespace zov::gui
