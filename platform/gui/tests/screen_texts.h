#pragma once
// What a person reads on a window, checked for the checks that walk every window of a program
// (window_openers.h, dialog_walk.h): one language on the screen, and no text cut.
//
// One language: a text shown that is a text of the other language in a language table of the
// suite (data/language/*.tsv) and no text of the shown language in any table is a fault. Only
// rows whose two texts differ count: a text both languages share ("OK", a name) is none, and a
// row left untranslated ("Temperature" in both) makes its text neither German nor English, so
// it is found where another row gives it a German text of its own. Mnemonics, a menu text's key
// text and blanks at either end are left out of the comparison.
//
// No text cut: a label, push button, check box, radio button, group box title, closed choice
// list and an item or header of a view that does not elide is measured by its own font against
// the room its widget gives the text. An item of a view (a row, a cell, an entry of a choice's
// list as it opens) and a header's section are high enough for the line of their font with the
// marks of its capitals (text_line_room.h), the line centred in them. A text that ends in an
// ellipsis ("…", as Qt elides) must carry its whole text as accessible name.
//
// Every button has a name on the accessibility bus; a button that shows no text (an arrow, a
// picture) has one in the language shown.
//
// Every text an owner-drawn widget draws as an accessible part of its own (a status bar's pane,
// accessible_parts.h) is named on the bus by the whole text drawn in the part's room, and by
// none where it draws none; a label (a status pane of Qt's own bar) that shows no text and no
// picture carries no name either.

#include <QString>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

class QDialog;
class QMenu;
class QWidget;

namespace zov::gui::testing {

class LanguageTexts {
public:
  // The texts of every language table of the suite.
  static const LanguageTexts& of_the_suite();
  // The texts of the suite's tables named ("Kelvara" for data/language/Kelvara.tsv): a program
  // whose windows show data (a record's channel names) that another program's table holds.
  static LanguageTexts of_tables(std::initializer_list<const char*> names);
  // The texts of the tables of folder (every *.tsv in it).
  static LanguageTexts read(const std::string& folder);
  // Adds one table's source text (the lines "id<TAB>German<TAB>English").
  void add_table(const std::string& source);

  // Whether text, shown on a screen in German (or in English), is a text of the other language
  // and of none of the shown one.
  bool of_the_other_language(const QString& text, bool german_shown) const;

  // A shown text as the tables are compared: without mnemonics, key text and outer blanks.
  static QString comparable(const QString& shown);

private:
  std::set<QString> m_german;
  std::set<QString> m_english;
};

// Each fault of window and of the widgets it shows (each page of its tab widgets in turn),
// one line each: "<class> "<text>": other language", "... cut (needs N px, has M)" or, for a row
// or section too low, "... cut (needs N px high, has M)".
std::vector<std::string> screen_faults(QWidget& window, bool german_shown,
                                       const LanguageTexts& texts = LanguageTexts::of_the_suite());

// Every menu of window's menu bar and each of their submenus.
std::vector<QMenu*> menus_of(QWidget& window);

// Each item of menu (not its submenus) whose key text ("Ctrl+E", the text after a tab or the
// action's shortcut) is not drawn whole beside its text, as the menu draws itself: the key
// text stands right of the item's text with a gap of at least a character's width, and within
// the item. One line each.
std::vector<std::string> menu_faults(QMenu& menu);

// The texts window shows cut, measured as screen_faults measures them, in whichever language
// it shows.
std::vector<std::string> cut_texts(QWidget& window);

// The texts Qt's print dialog shows cut, with its options opened ("Options >>") as a user
// opens them to choose the pages and copies.
std::vector<std::string> print_dialog_cut_texts(QDialog& dialog);

// The faults as one text for a failure message, each line prefixed with where.
std::string describe_faults(const std::string& where, const std::vector<std::string>& faults);

} // namespace zov::gui::testing
