// The printer settings (the stored header text and fonts, the settings dialog with its font
// dialog) and the folder choice of the data folder, driven through the program's commands.

#include "main/app/c_folder_dialog.h"
#include "main/app/c_font_dialog.h"
#include "main/app/c_printer_settings_dialog.h"
#include "main/app/halvane_ids.h"
#include "main/app/print_settings_store.h"
#include "main/app/tests/halvane_test_support.h"
#include "common/controls/c_dir_tree.h"
#include "common/registry/registry.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/tests/event_pump.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>

namespace {

using halvane_test::HalvaneTest;
using print_settings::font_choice;
using print_settings::font_row;
using zov::gui::ModalScripts;
using dialog = c_printer_settings_dialog;

using halvane_test::control;

// Drives the printer settings store, the printer settings dialog with its font dialog, and the
// data folder dialog, then checks what ended up in the registry. A dialog test queues a script in
// ModalScripts under the dialog's id and then runs a command; the script acts as the user while
// the modal dialog is open. A font dialog opens inside the script of the settings dialog, so its
// own script has to be queued before the settings are opened. Results are read back with a fresh
// CRegistry, apart from print_settings and the dialogs, so a fault shared by writing and reading
// cannot hide.
std::string text_of(QDialog& dialog, int id) { return control<QPushButton>(dialog, id)->text().toStdString(); }

// A command that opens a modal dialog comes back from here after the dialog has ended, so callers
// can check the store on the next line.
bool run(unsigned command) { return zov::gui::Application::instance()->commands().execute(command); }

// A stored value of the Prefs key as the plug-in's printing reads it, or nothing.
std::optional<std::string> stored_setting_text(const char* name) {
  CRegistry registry;
  CString value;
  // A missing key and a missing value both give nullopt, while an empty text that was read is
  // still a value. Checks with EXPECT_FALSE on the result therefore mean "not stored", not "stored
  // empty".
  if (!registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(name, value))
    return std::nullopt;
  // A value of another registry type fails the test here, but its text is still returned so that
  // the caller's comparison runs too.
  EXPECT_EQ(registry.LastValueType(), zov::REG_SZ) << name;
  return std::string(value);
}

// The number form of the reader above: a missing value is nullopt and not 0, so a stored 0 stays
// distinguishable.
std::optional<int> stored_setting_number(const char* name) {
  CRegistry registry;
  int value = 0;
  if (!registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(name, value))
    return std::nullopt;
  EXPECT_EQ(registry.LastValueType(), zov::REG_DWORD) << name;
  return value;
}

// Writes straight to the registry, past print_settings, so a test can plant values that write_font
// refuses, such as an empty face. A failed ASSERT leaves this helper but not the test that called
// it.
void store(const char* name, const char* text) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(name, text));
}

// The argument type picks the overload: an int comes here, a text pointer goes to the one above.
void store(const char* name, int number) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(name, number));
}

// Faces are compared with regard to case, so "arial" and "Arial" count as different here, although
// the preselection in the font list treats them as equal.
bool same(const font_choice& a, const font_choice& b) { return a.face == b.face && a.size == b.size; }

// Adds nothing to its base: the tests on it call print_settings directly and never start the
// program.
class PrintSettingsStore : public zov::test_support::RegistryFolderTest {};

TEST_F(PrintSettingsStore, FontsAndAHeaderOfAnyLengthComeBackWholeAsThePrintingReadsThem) {
  // Characters outside ASCII, CRLF line ends and a run of 5000 letters in one text: a fixed
  // buffer, a changed line end or a conversion on the way would each make the comparison fail.
  const std::string long_header = "Umspannwerk Süd – Feld 7\r\n" + std::string(5000, 'x') + "\r\nZeile 3";
  ASSERT_TRUE(print_settings::write_header_text(long_header));
  EXPECT_EQ(print_settings::read_header_text(), long_header);
  EXPECT_EQ(stored_setting_text(prefs::printer_header_text), long_header);

  // Ties each row to the two registry names it must use. The names are checked in the raw registry
  // because the printing reads them there without going through print_settings.
  const struct {
    font_row row;
    font_choice font;
    const char* face_name;
    const char* size_name;
  } cases[] = {
      {font_row::header, {"Liberation Sans", 14}, prefs::printer_header_font, prefs::printer_header_font_size},
      {font_row::text, {"DejaVu Serif", 9}, prefs::printer_text_font, prefs::printer_text_font_size},
      {font_row::footer, {"Liberation Mono", 22}, prefs::printer_footer_font, prefs::printer_footer_font_size},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(print_settings::write_font(c.row, c.font)) << c.face_name;
    EXPECT_EQ(stored_setting_text(c.face_name), c.font.face);
    EXPECT_EQ(stored_setting_number(c.size_name), c.font.size);
  }
  // Reads back only after all three rows are written. If two rows shared a value name, the
  // header's 14 would by now be the footer's 22, which a check right after each write would miss.
  for (const auto& c : cases)
    EXPECT_TRUE(same(print_settings::read_font(c.row), c.font)) << c.face_name;
}

TEST_F(PrintSettingsStore, MissingOrUnusableValuesReadAsTheDefaultsAndAreNotWritten) {
  // Nothing has been stored yet, so these are the built-in defaults, and each font row has its
  // own.
  EXPECT_EQ(print_settings::read_header_text(), "ZOV Halvane Software");
  EXPECT_TRUE(same(print_settings::read_font(font_row::header), {"Arial", 12}));
  EXPECT_TRUE(same(print_settings::read_font(font_row::text), {"Times New Roman", 8}));
  EXPECT_TRUE(same(print_settings::read_font(font_row::footer), {"Arial", 6}));
  EXPECT_FALSE(stored_setting_text(prefs::printer_header_font)) << "reading writes nothing";

  // Sizes below 1 and far too large ones fall back to 8, the default of the text row. Size and
  // face fall back separately; the face has its own check below.
  for (int unusable : {0, -3, 501, 100000}) {
    store(prefs::printer_text_font_size, unusable);
    EXPECT_EQ(print_settings::read_font(font_row::text).size, 8) << unusable;
  }
  // An empty face cannot name a font and reads as the default, whereas an empty header is a valid
  // text and must not bring the default header back.
  store(prefs::printer_text_font, "");
  EXPECT_EQ(print_settings::read_font(font_row::text).face, "Times New Roman");
  store(prefs::printer_header_text, "");
  EXPECT_EQ(print_settings::read_header_text(), "") << "an emptied header stays empty";

  // A refused font must leave no trace at all. With {"Arial", 0} the face alone would be usable,
  // so writing it before checking the size would store half a font.
  EXPECT_FALSE(print_settings::write_font(font_row::footer, {"", 8}));
  EXPECT_FALSE(print_settings::write_font(font_row::footer, {"Arial", 0}));
  EXPECT_FALSE(stored_setting_text(prefs::printer_footer_font));
  EXPECT_FALSE(stored_setting_number(prefs::printer_footer_font_size));
}

TEST(FontPreselection, AnExactFaceComesFirstThenAPrefixThenTheSubstitute) {
  // The expected indexes are positions in this list. "Arial Black" stands before "Arial" on
  // purpose: a search that took the first prefix match would answer 0 for "Arial" instead of 1.
  const QStringList entries{"Arial Black", "Arial", "DejaVu Sans", "Liberation Sans"};
  const struct {
    QString face;
    QString substitute;
    int index;
  } cases[] = {
      {"Arial", "Liberation Sans", 1},        // exact, though a longer face begins with it first
      {"arial", "", 1},                       // without regard to case
      {"Dej", "", 2},                         // the first that begins with it
      {"Gone Font", "Liberation Sans", 3},    // a font no longer installed: what stands in for it
      {"Gone Font", "Not Listed", 0},         // else the first entry
      {"", "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c_font_combo::preselect_index(entries, c.face, c.substitute), c.index) << c.face.toStdString();
  // With no entries there is no first one to fall back to, so the answer is -1, which leaves a
  // combo box without a selection.
  EXPECT_EQ(c_font_combo::preselect_index({}, "Arial", ""), -1);

  // Pairs of size and expected index. A size that is not offered goes to the first entry and not
  // to the nearest one: 7 gives 0, and 23 gives 0 although 22 sits at index 10.
  const std::pair<int, int> sizes[] = {{6, 0}, {8, 1}, {12, 5}, {22, 10}, {7, 0}, {0, 0}, {23, 0}};
  for (auto [size, index] : sizes)
    EXPECT_EQ(c_font_dialog::size_index(size), index) << size;
}

// Starts the program with HOME pointing to a temporary folder, so the dialogs see a home folder
// that the test controls.
class SettingsDialogs : public HalvaneTest {
protected:
  void SetUp() override {
    HalvaneTest::SetUp();
    ASSERT_TRUE(home.isValid());
    // HOME has to be set before start(), so that the program runs with the temporary folder from
    // its first step.
    m_home.emplace("HOME", home.path().toStdString());
    ASSERT_TRUE(start());
  }
  void TearDown() override {
    // The base takes the program down first; HOME is restored after that, so whatever runs while
    // closing still sees the temporary folder.
    HalvaneTest::TearDown();
    m_home.reset();
  }

  // Runs the printer settings command with settings as its script.
  void open_settings(const std::function<int(QDialog&)>& settings) {
    // Queued before the command runs, because the dialog opens and ends within run(). The pending
    // check afterwards proves that the dialog did open; without it a command that did nothing
    // would skip the expectations inside the script and pass.
    ModalScripts::expect(dialog::DialogId, settings);
    ASSERT_TRUE(run(halvane::cmd::PrinterSettings));
    EXPECT_FALSE(ModalScripts::pending(dialog::DialogId));
  }

  // The font dialog of the next font choice: checks it, then picks face and size (or cancels).
  static void answer_font(const std::function<void(QDialog&)>& check, std::optional<font_choice> pick) {
    // Captured by value: the script runs after this function has returned, when references to its
    // parameters would dangle.
    ModalScripts::expect(c_font_dialog::DialogId, [check, pick](QDialog& fonts) {
      check(fonts);
      // Without a pick the script ends in Cancel, unless check has already clicked OK itself, in
      // which case the dialog has ended and this result no longer counts.
      if (!pick)
        return int(zov::IdCancel);
      auto* list = control<QComboBox>(fonts, c_font_dialog::IdcFontList);
      auto* sizes = control<QComboBox>(fonts, c_font_dialog::IdcSizeList);
      // findText gives -1 for a text that is not listed, and that would clear the selection. The
      // picked face must therefore be installed where the tests run, and the size must be one the
      // dialog offers.
      list->setCurrentIndex(list->findText(QString::fromStdString(pick->face)));
      sizes->setCurrentIndex(sizes->findText(QString::number(pick->size)));
      // The click goes through the dialog's own OK handling, as a user's would; the returned id
      // only repeats the outcome.
      control<QPushButton>(fonts, zov::IdOk)->click();
      return int(zov::IdOk);
    });
  }

  QTemporaryDir home;

private:
  // Optional because the path is known only in SetUp, and because reset() lets TearDown choose the
  // moment when the old HOME comes back.
  std::optional<zov::test::ScopedEnv> m_home;
};

TEST_F(SettingsDialogs, WithNothingStoredTheDialogShowsTheDefaultsAndCancelWritesNothing) {
  // Taken after the start, which writes values of its own. Comparing the whole file catches a
  // write to any value, not just to the printer settings.
  const std::string before = read_text(local_machine_file());
  open_settings([](QDialog& settings) {
    EXPECT_EQ(settings.windowTitle(), "Voreinstellungen");
    EXPECT_EQ(text_of(settings, dialog::IdcHeaderFont), "Arial (12)");
    EXPECT_EQ(text_of(settings, dialog::IdcTextFont), "Times New Roman (8)");
    EXPECT_EQ(text_of(settings, dialog::IdcFooterFont), "Arial (6)");
    auto* header = control<QPlainTextEdit>(settings, dialog::IdcHeaderText);
    EXPECT_EQ(header->toPlainText(), "ZOV Halvane Software");
    EXPECT_EQ(header->accessibleName(), "Kopftext");
    // An edit gives Cancel something to discard; with the header unchanged, a dialog that wrongly
    // saved on Cancel would be harder to notice.
    header->setPlainText("Nicht gespeichert");
    return int(zov::IdCancel);
  });
  EXPECT_EQ(read_text(local_machine_file()), before);
}

TEST_F(SettingsDialogs, AChosenFontIsStoredAtOnceAndTheTypedHeaderStaysUntilOk) {
  // The two answers are used in the order they are queued: the first font button clicked gets
  // DejaVu Serif 10, the second gets Cancel.
  answer_font([](QDialog& fonts) {
    EXPECT_EQ(fonts.windowTitle(), "Druck Einstellungen : Text");
  }, font_choice{"DejaVu Serif", 10});
  answer_font([](QDialog&) {}, std::nullopt);
  open_settings([](QDialog& settings) {
    auto* header = control<QPlainTextEdit>(settings, dialog::IdcHeaderText);
    header->setPlainText("Umspannwerk Nord\nFeld 3");
    control<QPushButton>(settings, dialog::IdcTextFont)->click();
    // Checked while the settings dialog is still open, which shows that the font does not wait for
    // its OK. The header does wait, so Cancel discards the header but not the font.
    EXPECT_EQ(stored_setting_text(prefs::printer_text_font), "DejaVu Serif") << "stored when the font dialog ends";
    EXPECT_EQ(stored_setting_number(prefs::printer_text_font_size), 10);
    EXPECT_EQ(text_of(settings, dialog::IdcTextFont), "DejaVu Serif (10)");
    EXPECT_EQ(header->toPlainText(), "Umspannwerk Nord\nFeld 3") << "a font change keeps the typed header";
    EXPECT_FALSE(stored_setting_text(prefs::printer_header_text));

    control<QPushButton>(settings, dialog::IdcFooterFont)->click(); // cancelled
    EXPECT_FALSE(stored_setting_text(prefs::printer_footer_font));
    EXPECT_EQ(text_of(settings, dialog::IdcFooterFont), "Arial (6)");
    return int(zov::IdCancel);
  });
  EXPECT_FALSE(stored_setting_text(prefs::printer_header_text)) << "Cancel stores no header";
  EXPECT_EQ(stored_setting_text(prefs::printer_text_font), "DejaVu Serif") << "the chosen font stays stored";

  // Opened again after a Cancel: the button text comes from the store and so shows the font chosen
  // before. This time OK is clicked, to store the header.
  open_settings([](QDialog& settings) {
    EXPECT_EQ(text_of(settings, dialog::IdcTextFont), "DejaVu Serif (10)");
    control<QPlainTextEdit>(settings, dialog::IdcHeaderText)->setPlainText("Umspannwerk Nord\nFeld 3");
    control<QPushButton>(settings, zov::IdOk)->click();
    return int(zov::IdCancel); // ended with OK already
  });
  // The editor separates lines with a bare \n, and the store holds \r\n, so OK has to convert the
  // line ends.
  EXPECT_EQ(stored_setting_text(prefs::printer_header_text), "Umspannwerk Nord\r\nFeld 3");
}

// The store keeps the header as 8-bit (Windows-1252) text, as the printing reads it: the
// dialog shows it decoded and stores what is typed as those bytes again.
TEST_F(SettingsDialogs, TheHeaderShowsInItsEightBitCodeAndIsStoredAsItsBytes) {
  // The literal is split after \xFC because the following d is a hex digit and would otherwise
  // become part of the escape. Byte 80 is the euro sign in Windows-1252 but a control character in
  // Latin-1, so it tells the two codes apart, which FC alone would not.
  store(prefs::printer_header_text, "Umspannwerk S\xFC" "d\r\nFeld \x80");
  open_settings([](QDialog& settings) {
    auto* header = control<QPlainTextEdit>(settings, dialog::IdcHeaderText);
    EXPECT_EQ(header->toPlainText(), QStringLiteral("Umspannwerk S\u00FCd\nFeld \u20AC"));
    // Adds to the decoded text, so the old characters must survive the way back as well: the euro
    // sign returns to the single byte 80, and the new letter becomes F6.
    header->setPlainText(header->toPlainText() + QStringLiteral(" \u00F6"));
    control<QPushButton>(settings, zov::IdOk)->click();
    return int(zov::IdCancel); // ended with OK already
  });
  EXPECT_EQ(stored_setting_text(prefs::printer_header_text), "Umspannwerk S\xFC" "d\r\nFeld \x80 \xF6");
}

TEST_F(SettingsDialogs, TheFontDialogListsScalableFacesInTheirOwnFaceAndPreselectsTheStoredOne) {
  // 7 is a size the store accepts but the font dialog does not offer, so the button and the
  // dialog's preselection differ in this test.
  store(prefs::printer_header_font, "Liberation Serif");
  store(prefs::printer_header_font_size, 7);
  answer_font([](QDialog& fonts) {
    auto* list = control<QComboBox>(fonts, c_font_dialog::IdcFontList);
    // With an empty list the loops below would check nothing and pass.
    ASSERT_GT(list->count(), 0);
    for (int i = 0; i < list->count(); ++i) {
      const QString family = list->itemText(i);
      const QFont drawn = list->itemData(i, Qt::FontRole).value<QFont>();
      EXPECT_EQ(drawn.family(), family);
      EXPECT_EQ(drawn.pointSize(), c_font_combo::EntryPoints);
      EXPECT_TRUE(QFontDatabase::isScalable(family)) << family.toStdString();
    }
    QStringList symbol_fonts;
    // Qt may name a family with its foundry, as in "Name [Foundry]". Cutting at " [" leaves the
    // plain name, the form in which the list shows its entries.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Symbol))
      symbol_fonts << family.section(" [", 0, 0);
    for (int i = 0; i < list->count(); ++i)
      EXPECT_FALSE(symbol_fonts.contains(list->itemText(i))) << list->itemText(i).toStdString();
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
      entries << list->itemText(i);
    // removeDuplicates returns how many entries it removed, so 0 means there were none.
    EXPECT_EQ(entries.removeDuplicates(), 0) << "each family once";
    EXPECT_EQ(list->findText("[", Qt::MatchContains), -1) << "named without the foundry";
    EXPECT_EQ(list->currentText(), "Liberation Serif");
    EXPECT_EQ(control<QComboBox>(fonts, c_font_dialog::IdcSizeList)->currentText(), "6") << "7 is no size offered";
    // Ends the dialog with OK from within the check. The nullopt below makes the script return
    // Cancel afterwards, which comes too late to matter.
    control<QPushButton>(fonts, zov::IdOk)->click();
  }, std::nullopt);
  open_settings([](QDialog& settings) {
    EXPECT_EQ(text_of(settings, dialog::IdcHeaderFont), "Liberation Serif (7)");
    control<QPushButton>(settings, dialog::IdcHeaderFont)->click();
    // OK without touching anything still stores what is preselected, so the 7 becomes a 6 on the
    // button and in the store.
    EXPECT_EQ(text_of(settings, dialog::IdcHeaderFont), "Liberation Serif (6)");
    return int(zov::IdCancel);
  });
  EXPECT_EQ(stored_setting_number(prefs::printer_header_font_size), 6);
}

TEST_F(SettingsDialogs, AStoredFontThatIsGoneShowsAsStoredAndPreselectsAnInstalledFamily) {
  // Only the face is stored; the size is missing and reads as the footer's default, hence the (6)
  // on the button.
  store(prefs::printer_footer_font, "Verschwundene Schrift 42");
  answer_font([](QDialog& fonts) {
    auto* list = control<QComboBox>(fonts, c_font_dialog::IdcFontList);
    const QString substitute = c_font_dialog::substitute_of("Verschwundene Schrift 42");
    // Which fonts are installed depends on the machine. Some entry must be selected in any case,
    // but the substitute can be expected only where the list contains it.
    EXPECT_GE(list->currentIndex(), 0);
    if (list->findText(substitute) >= 0) {
      EXPECT_EQ(list->currentText(), substitute);
    }
  }, std::nullopt);
  open_settings([](QDialog& settings) {
    // The button shows the stored name and not the substitute, so opening the settings does not
    // hide that the font is gone.
    EXPECT_EQ(text_of(settings, dialog::IdcFooterFont), "Verschwundene Schrift 42 (6)");
    control<QPushButton>(settings, dialog::IdcFooterFont)->click();
    return int(zov::IdCancel);
  });
}

TEST_F(SettingsDialogs, TheProgramTreeItemOpensThePrinterSettings) {
  // Capturing the flag by reference is fine here, since the dialog runs before open_program_item
  // returns.
  bool opened = false;
  ModalScripts::expect(dialog::DialogId, [&](QDialog&) {
    opened = true;
    return int(zov::IdCancel);
  });
  app->open_program_item(0, halvane::item::PrinterSettings);
  EXPECT_TRUE(opened);
}

// The data folder: the folder command opens on the stored folder and stores the chosen one.
class FolderChoice : public SettingsDialogs {
protected:
  void SetUp() override {
    SettingsDialogs::SetUp();
    ASSERT_TRUE(work.isValid());
    for (const char* folder : {"Anlagen/Nord", "Anlagen/Süd", "Data_Halvane"})
      ASSERT_TRUE(QDir(home.path()).mkpath(folder));
  }

  // Gives an absolute path without a slash at the end. The tree's get_path adds one, the selection
  // label and the store do not, so comparisons with the tree append "/".
  std::string home_path(const char* below) const { return (home.path() + "/" + below).toStdString(); }

  // Runs the folder command with script as the dialog's script.
  void choose(const std::function<int(QDialog&)>& script) {
    ModalScripts::expect(c_folder_dialog::DialogId, script);
    ASSERT_TRUE(run(halvane::cmd::Folders));
    EXPECT_FALSE(ModalScripts::pending(c_folder_dialog::DialogId));
  }

  static c_dir_tree& tree_of(QDialog& folders) { return *control<c_dir_tree>(folders, c_folder_dialog::IdcTree); }
  static std::string shown_selection(QDialog& folders) {
    return control<QLabel>(folders, c_folder_dialog::IdcSelection)->text().toStdString();
  }

  // A second temporary folder apart from home: it serves as a selection outside the home folder
  // and as the place for the file that blocks the registry.
  QTemporaryDir work;
};

TEST_F(FolderChoice, TheDialogOpensOnTheStoredFolderAndStoresTheChosenOne) {
  store(prefs::predefined_dir, home_path("Anlagen/Nord").c_str());
  choose([&](QDialog& folders) {
    EXPECT_EQ(folders.windowTitle(), "Kopie Verzeichnisse definieren ");
    EXPECT_EQ(tree_of(folders).get_path(tree_of(folders).currentIndex()).toStdString(), home_path("Anlagen/Nord") + "/");
    EXPECT_EQ(shown_selection(folders), home_path("Anlagen/Nord"));
    EXPECT_EQ(tree_of(folders).file_system_item().data().toString(), "Dateisystem (/)");
    EXPECT_TRUE(tree_of(folders).select_path(QString::fromStdString(home_path("Anlagen/Süd"))));
    EXPECT_EQ(shown_selection(folders), home_path("Anlagen/Süd"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QLabel>(folders, c_folder_dialog::IdcSelection))
                  ->text(QAccessible::Name)
                  .toStdString(),
              home_path("Anlagen/Süd"))
        << "the selection is named as it reads";
    // This button stores the selection and ends the dialog; the Cancel returned next has no effect
    // any more.
    control<QPushButton>(folders, c_folder_dialog::IdcChoose)->click();
    return int(zov::IdCancel);
  });
  EXPECT_EQ(stored_setting_text(prefs::predefined_dir), home_path("Anlagen/Süd"));

  choose([&](QDialog& folders) {
    EXPECT_EQ(shown_selection(folders), home_path("Anlagen/Süd"));
    // Moves the selection away from the stored folder before closing, so that a store on closing
    // would change the value and be noticed.
    EXPECT_TRUE(tree_of(folders).select_path(work.path()));
    return int(zov::IdCancel); // "Schließen"
  });
  EXPECT_EQ(stored_setting_text(prefs::predefined_dir), home_path("Anlagen/Süd")) << "closing stores nothing";
}

TEST_F(FolderChoice, ATypedPathIsSelectedOrReportedAsMissing) {
  choose([&](QDialog& folders) {
    auto* typed = control<QLineEdit>(folders, c_folder_dialog::IdcTypedPath);
    // The missing folder comes first and the existing one second, in the same dialog: after the
    // message the dialog must still be usable.
    typed->setText(QString::fromStdString(home_path("Anlagen/Fehlt")));
    control<QPushButton>(folders, c_folder_dialog::IdcSelectTyped)->click();
    typed->setText(QString::fromStdString(home_path("Anlagen/Nord")));
    control<QPushButton>(folders, c_folder_dialog::IdcSelectTyped)->click();
    EXPECT_EQ(shown_selection(folders), home_path("Anlagen/Nord"));
    EXPECT_EQ(typed->text().toStdString(), home_path("Anlagen/Nord")) << "the typed path stays";
    folders.accept(); // Enter does not end the dialog
    // accept() is what normally ends a QDialog, so still being visible shows that this dialog does
    // not let it.
    EXPECT_TRUE(folders.isVisible());
    control<QPushButton>(folders, c_folder_dialog::IdcChoose)->click();
    return int(zov::IdCancel);
  });
  // Exactly one box after two clicks: the missing path was reported, and the existing one was
  // selected without a message.
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Verzeichnis nicht vorhanden.");
  EXPECT_EQ(ui.boxes()[0].caption, "Verzeichnis Auswahl");
  EXPECT_EQ(ui.boxes()[0].flags, zov::mb::Ok | zov::mb::IconInformation);
  EXPECT_EQ(stored_setting_text(prefs::predefined_dir), home_path("Anlagen/Nord"));
}

TEST_F(FolderChoice, ChoosingWithNothingSelectedStoresNothing) {
  // A folder is stored beforehand so that an empty path written by mistake would replace it and
  // show in the last check.
  store(prefs::predefined_dir, home_path("Anlagen/Nord").c_str());
  choose([&](QDialog& folders) {
    tree_of(folders).setCurrentIndex({});
    EXPECT_EQ(shown_selection(folders), "");
    control<QPushButton>(folders, c_folder_dialog::IdcChoose)->click();
    return int(zov::IdCancel);
  });
  EXPECT_EQ(stored_setting_text(prefs::predefined_dir), home_path("Anlagen/Nord"));
}

TEST_F(FolderChoice, AStartFolderThatIsGoneSelectsNothing) {
  // The start folder is worked out without asking whether it exists: the removed folder comes back
  // unchanged. A Windows path is moved below the home folder, so C:\Data_Halvane becomes
  // Data_Halvane in home.
  const struct {
    std::string stored;
    std::string start;
  } cases[] = {
      {home_path("Anlagen/Nord"), home_path("Anlagen/Nord")},
      {home_path("Anlagen/Entfernt"), home_path("Anlagen/Entfernt")},
      {"C:\\Data_Halvane", home_path("Data_Halvane")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c_folder_dialog::start_folder_for(c.stored), c.start) << c.stored;

  store(prefs::predefined_dir, home_path("Anlagen/Entfernt").c_str());
  choose([&](QDialog& folders) {
    // Lets waiting events run first, so a selection that the tree makes only after opening would
    // be caught too.
    zov::gui::testing::process_pending();
    EXPECT_FALSE(tree_of(folders).currentIndex().isValid());
    EXPECT_EQ(shown_selection(folders), "");
    control<QPushButton>(folders, c_folder_dialog::IdcChoose)->click();
    return int(zov::IdCancel);
  });
  EXPECT_EQ(stored_setting_text(prefs::predefined_dir), home_path("Anlagen/Entfernt")) << "nothing chosen, nothing stored";
}

TEST_F(FolderChoice, AStoreThatCannotBeWrittenEndsTheCommandAfterItsMessage) {
  const std::string blocker = (work.path() + "/file").toStdString();
  write_text(blocker, "not a folder");
  {
    // A path below a plain file cannot be created whatever rights the user has, so writing fails
    // even for root. The block ends the override before the checks and the teardown run.
    const zov::test::ScopedEnv unwritable("ZOV_REGISTRY", blocker + "/registry");
    // No script is queued for the folder dialog, so if it opened after the message it would be
    // listed in unscripted_runs. The command still counts as executed, although the store failed.
    ASSERT_TRUE(run(halvane::cmd::Folders));
  }
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Failed to set Reg - vorDefDir!"});
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "no folder dialog after the message";
}

} // namespace
