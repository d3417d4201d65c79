// The check of what a window shows: a text of the other language and a text cut are found, a
// text both languages share, a text with room and an elided text that names its whole text
// are passed.

#include "platform/gui/tests/screen_texts.h"

#include "platform/gui/accessible_parts.h"

#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/text_line_room.h"
#include "platform/registry/store_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTreeView>
#include <QTreeWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zov::gui::testing {
namespace {

// A small table in memory, so that the expected results do not hang on the suite's files. "\t" in
// the literals separates the fields, while "\\t" reaches add_table as backslash and t, as a table
// file writes a tab within a text.
LanguageTexts table() {
  LanguageTexts texts;
  texts.add_table("# a comment\n"
                  "1\tAbbrechen\tCancel\n"
                  "2\tOK\tOK\n"
                  "3\t&Datei öffnen...\\tStrg+O\t&Open file...\\tCtrl+O\n"
                  "4\tStandard\tDefault\n"
                  "5\tSchutz\tStandard\n"
                  "6\tTemperature\tTemperature\n"
                  "7\tTemperatur\tTemperature\n"
                  "8\tIL1\tIL1\n");
  return texts;
}

TEST(LanguageTexts, ATextOfTheOtherLanguageAloneIsForeign) {
  const LanguageTexts texts = table();
  const struct {
    const char* shown;
    bool german_shown;
    bool foreign;
  } cases[] = {
      {"Cancel", true, true},
      {"Abbrechen", true, false},
      {"Abbrechen", false, true},
      {"OK", true, false},             // the same in both
      {"Standard", true, false},       // English in one table, German in another
      {"Default", true, true},
      {"  Cancel ", true, true},       // blanks at either end
      {"&Cancel", true, true},         // a mnemonic
      {"Open file...\tCtrl+O", true, true},
      {"&Datei öffnen...", true, false},
      {"Hello", true, false},          // no text of the tables: a value, a name
      {"Temperature", true, true},     // left untranslated in one row, translated in another
      {"IL1", true, false},            // the same in both, and nowhere else
      {"IL1", false, false},
      {"", true, false},
  };
  // Each case is asked on its own, and a failure prints the text and the language of the screen.
  for (const auto& c : cases)
    EXPECT_EQ(texts.of_the_other_language(QString::fromUtf8(c.shown), c.german_shown), c.foreign)
        << c.shown << (c.german_shown ? " on a German screen" : " on an English screen");
}

// The suite's tables the windows are checked against hold the settings store's too, whose boxes
// every program shows: the title of its boxes in the language not shown is found.
TEST(LanguageTexts, TheSuitesTablesHoldTheSettingsStoresTexts) {
  // Takes the title from the store's own table, so the test follows when its wording changes.
  const auto title = [](StoreLanguage language) {
    return QString::fromUtf8(store_table_text(language, StoreTextId::Title));
  };
  // Both directions are tried. It holds only while the German and the English title differ, since
  // a text shared by both would not be foreign.
  for (const bool german_shown : {true, false}) {
    const StoreLanguage shown = german_shown ? StoreLanguage::german : StoreLanguage::english;
    const StoreLanguage other = german_shown ? StoreLanguage::english : StoreLanguage::german;
    EXPECT_TRUE(LanguageTexts::of_the_suite().of_the_other_language(title(other), german_shown)) << german_shown;
    EXPECT_FALSE(LanguageTexts::of_the_suite().of_the_other_language(title(shown), german_shown)) << german_shown;
  }
}

// Rows of one height, whatever their text.
class FixedRowHeight final : public QStyledItemDelegate {
public:
  // The parent owns the delegate, which matters because setItemDelegate does not take ownership.
  FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width stays the one the text asks for, so only the height is planted.
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
  }

private:
  int m_height;
};

// The same function the walk measures with, so rows built from it stand exactly at the limit,
// which still passes.
int line_height(const QWidget& widget) { return zov::gui::centred_line_height_with_marks(widget.fontMetrics()); }

// A pane drawn by its widget, as a status bar draws its panes: it shows text and is named name.
class DrawnPane : public QWidget, public AccessibleParts {
public:
  // Text and name are given apart, so that a test can let the bus say something other than what is
  // painted.
  DrawnPane(const QString& text, const QString& name, QWidget* parent)
      : QWidget(parent), AccessibleParts(QAccessible::StatusBar), m_text(text), m_name(name) {}
  // A single part that covers the whole widget, so whatever is drawn in it is counted to that
  // part.
  std::vector<AccessiblePart> accessible_parts() const override {
    AccessiblePart part;
    part.rect = rect();
    part.name = m_name;
    part.value = m_text.trimmed();
    return {part};
  }

protected:
  // Draws the text as it is, blanks too. The walk paints the pane through this into its recording
  // device.
  void paintEvent(QPaintEvent*) override { QPainter(this).drawText(rect(), Qt::AlignVCenter, m_text); }

private:
  QString m_text;
  QString m_name;
};

class ScreenTexts : public ::testing::Test {
protected:
  // A QWidget needs an application object, so test_app() is called before the body of any test
  // that uses the fixture.
  ScreenTexts() { test_app(); }
  // Showing the dialog and handling its events gives the widgets their final sizes. Only then are
  // they walked, as on a German screen.
  std::vector<std::string> faults_of(QDialog& dialog) {
    dialog.show();
    process_pending();
    return screen_faults(dialog, true, texts);
  }
  // The small table from above, so "Abbrechen" is German and "Cancel" English here whatever the
  // suite's files hold.
  const LanguageTexts texts = table();
};

// Each planted fault is found, and the same widget without it passes.
TEST_F(ScreenTexts, EachKindOfFaultIsFoundAndItsSoundFormPasses) {
  // Not in the table, so the language check has nothing to say of it and only its size or its name
  // can be at fault.
  const QString long_text = QStringLiteral("Seitenumbruch einfügen und entfernen");
  const struct {
    const char* name;
    // Builds the widget as a child of the dialog, which owns and deletes it. The flag chooses
    // between the planted form and the sound one.
    std::function<QWidget*(QDialog&, bool fault)> make;
  } cases[] = {
      {"an English text on a German dialog",
       [](QDialog& dialog, bool fault) {
         auto* button = new QPushButton(fault ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"), &dialog);
         button->resize(120, 30);
         return button;
       }},
      {"a label cut",
       [&](QDialog& dialog, bool fault) {
         auto* label = new QLabel(long_text, &dialog);
         label->resize(fault ? 60 : label->sizeHint().width(), label->sizeHint().height());
         return label;
       }},
      {"a label cut at its bottom",
       [&](QDialog& dialog, bool fault) {
         auto* label = new QLabel(QStringLiteral("Eins\nZwei\nDrei"), &dialog);
         // Three lines in the height of one, while the width is enough in both forms.
         label->resize(label->sizeHint().width(), fault ? label->fontMetrics().height() : label->sizeHint().height());
         return label;
       }},
      {"a word of a wrapped label cut",
       [](QDialog& dialog, bool fault) {
         auto* label = new QLabel(QStringLiteral("Ein Verriegelungsbedingungsfeld"), &dialog);
         label->setWordWrap(true);
         // The long word is far wider than 50 px, and 400 px hold it; the height is the same in
         // both forms, so the width decides.
         label->resize(fault ? 50 : 400, 80);
         return label;
       }},
      {"an elided label without its whole text",
       [&](QDialog& dialog, bool fault) {
         auto* label = new QLabel(&dialog);
         label->resize(80, 30);
         // Shortened to the label's width, so the text itself fits and only the missing name can
         // be found.
         label->setText(label->fontMetrics().elidedText(long_text, Qt::ElideRight, 80));
         label->setAccessibleName(fault ? QString() : long_text);
         return label;
       }},
      {"a blank pane named by a text it does not show",
       [](QDialog& dialog, bool fault) {
         // A blank rather than an empty text, to show that blanks count as showing nothing.
         auto* label = new QLabel(QStringLiteral(" "), &dialog);
         label->resize(80, 30);
         label->setAccessibleName(fault ? QStringLiteral("Parametersatz") : QString());
         return label;
       }},
      {"an owner-drawn blank pane named by a text it does not show",
       [](QDialog& dialog, bool fault) {
         // The same case as the label's, but found by painting the widget and reading what was
         // drawn.
         auto* pane = new DrawnPane(QStringLiteral(" "), fault ? QStringLiteral("Parametersatz") : QString(), &dialog);
         pane->resize(120, 30);
         return pane;
       }},
      {"an owner-drawn pane named apart from the text it shows",
       [](QDialog& dialog, bool fault) {
         // The pane draws "Bereit" in both forms; only the name on the bus changes.
         auto* pane = new DrawnPane(QStringLiteral("Bereit"), fault ? QStringLiteral("Meldung") : QStringLiteral("Bereit"),
                                    &dialog);
         pane->resize(120, 30);
         return pane;
       }},
      {"a push button cut",
       [&](QDialog& dialog, bool fault) {
         auto* button = new QPushButton(long_text, &dialog);
         button->resize(fault ? 90 : button->sizeHint().width(), button->sizeHint().height());
         return button;
       }},
      {"a check box cut",
       [&](QDialog& dialog, bool fault) {
         auto* box = new QCheckBox(long_text, &dialog);
         // 90 px include the indicator, so still less is left for the text.
         box->resize(fault ? 90 : box->sizeHint().width(), box->sizeHint().height());
         return box;
       }},
      {"a group box title cut",
       [&](QDialog& dialog, bool fault) {
         auto* box = new QGroupBox(long_text, &dialog);
         // The sound form adds 20 px to the least width the box asks for, so the title ends inside
         // it.
         box->resize(fault ? 90 : box->minimumSizeHint().width() + 20, 60);
         return box;
       }},
      {"an item cut in a column of a tree that does not elide",
       [&](QDialog& dialog, bool fault) {
         auto* tree = new QTreeWidget(&dialog);
         // With eliding on, the walk would not ask for the width of the items.
         tree->setTextElideMode(Qt::ElideNone);
         tree->setColumnCount(2);
         tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
         new QTreeWidgetItem(tree, {long_text, QStringLiteral("1")});
         tree->resize(600, 100);
         tree->setColumnWidth(0, fault ? 80 : 400);
         return tree;
       }},
      {"a heading cut in a header that does not elide",
       [&](QDialog& dialog, bool fault) {
         auto* tree = new QTreeWidget(&dialog);
         // Set on the header, because the walk asks the header for its own elide mode and not the
         // tree.
         tree->header()->setTextElideMode(Qt::ElideNone);
         tree->setColumnCount(2);
         tree->setHeaderLabels({long_text, QStringLiteral("Wert")});
         tree->resize(600, 100);
         tree->setColumnWidth(0, fault ? 80 : 450);
         return tree;
       }},
      {"a tree whose uniform rows are too low for the marks of capitals",
       [](QDialog& dialog, bool fault) {
         auto* tree = new QTreeView(&dialog);
         auto* model = new QStandardItemModel(tree);
         model->appendRow(new QStandardItem(QStringLiteral("Übertemperatur")));
         tree->setModel(model);
         tree->setHeaderHidden(true);
         tree->setUniformRowHeights(true);
         // The plain font height has no room to spare for the marks over a capital, here the dots
         // of the Ü.
         const int height = tree->fontMetrics().height();
         tree->setItemDelegate(new FixedRowHeight(fault ? height : line_height(*tree), tree));
         tree->resize(300, 100);
         return tree;
       }},
      {"a table whose rows are too low",
       [](QDialog& dialog, bool fault) {
         auto* table = new QTableWidget(1, 1, &dialog);
         table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Ölstand")));
         // The header's least section size could otherwise raise the planted row and hide the
         // fault.
         table->verticalHeader()->setMinimumSectionSize(1);
         table->verticalHeader()->hide();
         // One pixel more than the line needs: the grid line takes it from the row, and visualRect
         // leaves it out.
         table->verticalHeader()->setDefaultSectionSize(fault ? table->fontMetrics().height() : line_height(*table) + 1);
         table->resize(300, 100);
         return table;
       }},
      {"a header too low",
       [](QDialog& dialog, bool fault) {
         auto* tree = new QTreeWidget(&dialog);
         tree->setHeaderLabels({QStringLiteral("Äußere Spannung")});
         // A horizontal header's sections are measured by the height of the header itself.
         tree->header()->setFixedHeight(fault ? tree->fontMetrics().height() : line_height(*tree) + 2);
         tree->resize(300, 100);
         return tree;
       }},
      {"a choice whose list's entries are too low",
       [](QDialog& dialog, bool fault) {
         auto* choice = new QComboBox(&dialog);
         choice->addItem(QStringLiteral("Ä"));
         // The list is never opened; the walk asks its view for the height hint, which comes from
         // this delegate.
         choice->setItemDelegate(new FixedRowHeight(fault ? choice->fontMetrics().height() : line_height(*choice), choice));
         choice->resize(choice->sizeHint());
         return choice;
       }},
      {"a button without a name on the accessibility bus",
       [](QDialog& dialog, bool fault) {
         auto* arrow = new QToolButton(&dialog);
         // An arrow button has no text of its own, so its accessible name is all that the bus can
         // read out.
         arrow->setArrowType(Qt::UpArrow);
         arrow->setAccessibleName(fault ? QString() : QStringLiteral("Abbrechen"));
         return arrow;
       }},
      {"a button that shows no text named in the other language",
       [](QDialog& dialog, bool fault) {
         auto* arrow = new QToolButton(&dialog);
         arrow->setArrowType(Qt::DownArrow);
         // "Cancel" is a name, so the check for a missing one passes, and the fault comes from the
         // language check.
         arrow->setAccessibleName(fault ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
         return arrow;
       }},
      {"a closed choice list cut",
       [&](QDialog& dialog, bool fault) {
         auto* choice = new QComboBox(&dialog);
         choice->addItem(long_text);
         choice->resize(fault ? 90 : choice->sizeHint().width(), choice->sizeHint().height());
         return choice;
       }},
  };
  for (const auto& c : cases) {
    // Each form gets a dialog of its own, so nothing left from one can be found in the next.
    for (const bool fault : {false, true}) {
      QDialog dialog;
      // Larger than the widgets placed in it, the widest being 600 px.
      dialog.resize(700, 300);
      c.make(dialog, fault);
      const std::vector<std::string> found = faults_of(dialog);
      // Asks whether there is a fault, not which. A sound form therefore has to pass each check
      // that applies to it, not just the one its name speaks of.
      EXPECT_EQ(found.empty(), !fault) << c.name << (fault ? " (planted)" : " (sound)") << "\n"
                                       << describe_faults("dialog", found);
    }
  }
}

// A text on a hidden tab page is read too, as a person clicks the tab.
TEST_F(ScreenTexts, EveryPageOfATabWidgetIsRead) {
  QDialog dialog;
  auto* tabs = new QTabWidget(&dialog);
  // The page is the label itself, so it is read only because the walk takes the page in along with
  // its children.
  tabs->addTab(new QLabel(QStringLiteral("Abbrechen")), QStringLiteral("OK"));
  tabs->addTab(new QLabel(QStringLiteral("Cancel")), QStringLiteral("OK"));
  tabs->resize(300, 200);
  const std::vector<std::string> found = faults_of(dialog);
  // Exactly one: the tab titles "OK" are the same in both languages, and the first page is German.
  ASSERT_EQ(found.size(), 1u) << describe_faults("dialog", found);
  EXPECT_NE(found.front().find("\"Cancel\": text of the other language"), std::string::npos) << found.front();
  // The walk has turned to the second page and has to come back to the first.
  EXPECT_EQ(tabs->currentIndex(), 0);
}

// A style that measures a menu item by its text alone, leaving no room between the text and its
// key text: the key text runs into the text.
class NoKeyRoomStyle final : public QProxyStyle {
public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    // For a menu item the base style is not asked: contents of 100 by 20 give an item of 116 by
    // 24, with nothing added for a key text. Other contents keep the base style's size.
    if (type == CT_MenuItem)
      return size + QSize(16, 4);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
};

TEST_F(ScreenTexts, AMenuKeyTextThatRunsIntoItsTextIsFound) {
  for (const bool fault : {false, true}) {
    QMenu menu(QStringLiteral("&Datei"));
    // The items cover a key text after a tab, a long text with one, an item without any, and
    // below, one that comes from the shortcut alone.
    menu.addAction(QStringLiteral("&Neu\tStrg+N"));
    menu.addAction(QStringLiteral("In das &Geräteformat exportieren..\tStrg+E"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Beenden"));
    QAction* keyed = menu.addAction(QStringLiteral("&Drucken..."));
    keyed->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    NoKeyRoomStyle style;
    if (fault)
      menu.setStyle(&style);
    const std::vector<std::string> found = menu_faults(menu);
    if (fault) {
      EXPECT_FALSE(found.empty());
    } else {
      // Compared as text, so a failure prints the faults found.
      EXPECT_EQ(describe_faults("menu", found), "");
    }
    // setStyle takes no ownership, and the style, declared after the menu, is destroyed before it;
    // the menu has to let go of it first.
    menu.setStyle(nullptr);
  }
}

TEST_F(ScreenTexts, TheMenusOfAWindowAreItsBarsMenusAndTheirSubmenus) {
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
  QMenu* settings = file->addMenu(QStringLiteral("Einstellungen"));
  QMenu* view = window.menuBar()->addMenu(QStringLiteral("&Ansicht"));
  std::vector<QMenu*> menus = menus_of(window);
  // menus_of promises no order, so both lists are sorted by address before they are compared.
  std::ranges::sort(menus);
  // The submenu "Einstellungen" is expected beside the two menus of the bar, although it hangs on
  // no action of the bar itself.
  std::vector<QMenu*> expected{file, settings, view};
  std::ranges::sort(expected);
  EXPECT_EQ(menus, expected);
}

} // namespace
} // namespace zov::gui::testing
