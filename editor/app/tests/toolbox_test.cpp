// The toolbox index (splitting, skipping, refusing names outside the folder), the authored
// switchgear symbols and the toolbox loaded from a folder.

#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/symbol_toolbox.h"
#include "editor/app/toolbox_index.h"
#include "editor/app/toolbox_symbols.h"

#include "editor/model/c_ext_data_model.h"
#include "editor/model/switchgear.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/texts.h"
#include "platform/loader/module_path.h"
#include "platform/text/cp1252.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include <QStyleOptionViewItem>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

// The index is read in pieces up to its bound: a file of exactly the bound is read whole, one
// byte more is refused.
TEST(ToolboxIndex, AFileIsReadWholeUpToItsBoundAndRefusedBeyondIt) {
  QTemporaryDir folder;
  const std::string line = "Page#page.pxt\n";
  for (const std::size_t size : {max_index_bytes, max_index_bytes + 1}) {
    std::string text(size - line.size(), ' ');
    text[text.size() - 1] = '\n';
    text += line;
    std::ofstream(folder.path().toStdString() + "/" + toolbox_index_name, std::ios::binary) << text;
    const std::vector<ToolboxEntry> read = read_toolbox_index(folder.path().toStdString());
    if (size <= max_index_bytes)
      EXPECT_EQ(read, (std::vector<ToolboxEntry>{{"Page", "page.pxt"}})) << size;
    else
      EXPECT_TRUE(read.empty()) << size;
  }
}

TEST(ToolboxIndex, LinesSplitAtTheLastHashAndOutsidePathsAreRefused) {
  struct Case {
    const char* line;
    std::optional<ToolboxEntry> entry;
  } const cases[] = {
      {"A#B#C", ToolboxEntry{"A#B", "C"}},
      {"  Switchgear#switchgear.pxt \r", ToolboxEntry{"Switchgear", "switchgear.pxt"}},
      {"#page.pxt", std::nullopt},
      {"Caption#", std::nullopt},
      {"no hash", std::nullopt},
      {"   ", std::nullopt},
      {"Evil#../secret.pxt", std::nullopt},
      {"Evil#/etc/passwd", std::nullopt},
      {"Evil#sub\\page.pxt", std::nullopt},
      {"Evil#..", std::nullopt},
      {"Evil#C:page.pxt", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_toolbox_line(c.line), c.entry) << c.line;
  EXPECT_EQ(parse_toolbox_index("One#1.pxt\n\nbad\nTwo#2.pxt"),
            (std::vector<ToolboxEntry>{{"One", "1.pxt"}, {"Two", "2.pxt"}}));
}

TEST(ToolboxSymbols, FiveSwitchgearsCarryLabelAndInsertionPointAndFillTheDrawing) {
  zov::gui::testing::test_app(); // the symbols measure their texts in the application's fonts
  std::vector<AuthoredPage> pages = authored_toolbox_pages();
  ASSERT_FALSE(pages.empty());
  const auto& symbols = pages.front().page.items;
  ASSERT_EQ(symbols.size(), 5u);
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = zov::install_ui_port(&ui);
  CExtDataModel model;
  for (const auto& symbol : symbols) {
    ASSERT_NE(first_label(*symbol), nullptr) << symbol->props().name;
    EXPECT_EQ(first_label(*symbol)->props().name.substr(0, 3), "SWG");
    EXPECT_NE(insertion_point(*symbol), nullptr) << symbol->props().name;
    EXPECT_NE(model.insert(symbol->clone()), 0u) << symbol->props().name;
  }
  // A sixth switchgear exceeds the maximum of five.
  EXPECT_EQ(model.insert(symbols.front()->clone()), 0u);
  EXPECT_EQ(ui.boxes().size(), 1u);
  zov::install_ui_port(previous);
  for (const auto& element : pages[1].page.items)
    EXPECT_EQ(first_label(*element), nullptr) << element->props().name;
}

class ToolboxFolder : public ::testing::Test {
protected:
  ToolboxFolder() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
  }
  std::string folder() const { return dir.path().toStdString(); }
  void write(const std::string& name, const std::string& text) const { std::ofstream(folder() + "/" + name) << text; }
  QTemporaryDir dir;
};

TEST_F(ToolboxFolder, PagesLoadInTheOrderOfTheIndexAndReadBack) {
  for (const AuthoredPage& page : authored_toolbox_pages())
    ASSERT_EQ(write_toolbox_page_file(folder() + "/" + page.file, page.page), 0);
  write("index.dat", "Elements#elements.pxt\nSwitch#gear#switchgear.pxt\nMissing#none.pxt\nOut#../switchgear.pxt\n");
  SymbolToolBox box;
  ASSERT_EQ(box.load(folder(), false), 3);
  EXPECT_EQ(box.itemText(1), QStringLiteral("Switch#gear"));
  EXPECT_EQ(box.page(1)->count(), 5);
  EXPECT_EQ(box.page(0)->count(), 5); // four elements and a port
  EXPECT_EQ(box.page(2)->count(), 0); // an unreadable page stays empty
  EXPECT_TRUE(box.page(0)->property("locked").toBool());
  // A symbol's copy reads back as the clipboard's contents of one shape.
  const QByteArray copy = box.page(1)->symbol_contents(0);
  std::vector<std::unique_ptr<draw::Shape>> shapes;
  draw::StreamReader reader(reinterpret_cast<const std::uint8_t*>(copy.constData()), static_cast<std::size_t>(copy.size()));
  ASSERT_TRUE(draw::read_shapes(reader, CExtDataModel::shape_classes(), shapes).ok());
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NE(first_label(*shapes.front()), nullptr);
}

// Only the page on the screen is read at the start; another is read when it is shown.
TEST_F(ToolboxFolder, APageIsReadWhenItIsFirstShown) {
  std::string index;
  std::vector<std::size_t> sizes;
  for (const AuthoredPage& page : authored_toolbox_pages()) {
    ASSERT_EQ(write_toolbox_page_file(folder() + "/" + page.file, page.page), 0);
    index += "Page#" + page.file + "\n";
    sizes.push_back(page.page.items.size());
  }
  ASSERT_GE(sizes.size(), 2u);
  write("index.dat", index);
  SymbolToolBox box;
  ASSERT_EQ(box.load(folder(), false), static_cast<int>(sizes.size()));
  box.show();
  auto* second = qobject_cast<SymbolPage*>(box.widget(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(qobject_cast<SymbolPage*>(box.widget(0))->count(), static_cast<int>(sizes[0]));
  EXPECT_EQ(second->count(), 0);
  box.setCurrentIndex(1);
  EXPECT_EQ(second->count(), static_cast<int>(sizes[1]));
  EXPECT_EQ(second->page().items.size(), sizes[1]);
}

// Every caption is shown whole in either language: wrapped between words under its picture,
// never cut.
TEST_F(ToolboxFolder, CaptionsWrapAndFitTheirPlaces) {
  for (const bool german : {false, true})
  for (const AuthoredPage& authored : authored_toolbox_pages(german)) {
    draw::ToolboxPage copy;
    copy.caption = authored.page.caption;
    for (const auto& item : authored.page.items)
      copy.items.push_back(item->clone());
    SymbolPage list(std::move(copy), true);
    list.resize(240, 600);
    list.show();
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = QRect(); // as the list asks an item's size: its caption wraps to the picture
    option.decorationPosition = QStyleOptionViewItem::Top;
    option.decorationSize = list.iconSize();
    option.features |= QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDecoration;
    option.displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    for (int i = 0; i < list.count(); ++i) {
      const QString caption = list.item(i)->text();
      const QSize hint = list.itemDelegate()->sizeHint(option, list.indexFromItem(list.item(i)));
      EXPECT_LE(hint.height(), list.gridSize().height()) << caption.toStdString();
      EXPECT_LE(hint.width(), list.gridSize().width()) << caption.toStdString();
      for (const QString& word : caption.split(QLatin1Char(' ')))
        EXPECT_LE(list.fontMetrics().horizontalAdvance(word), list.iconSize().width()) << word.toStdString();
    }
  }
}

// The program reads the pages of the language it speaks, which the build wrote beside it: the
// index's captions and every symbol's name are that language's texts, and those of the two
// languages differ.
TEST_F(ToolboxFolder, TheProgramReadsThePagesOfItsLanguage) {
  const unsigned caption_ids[] = {toolbox_text::switchgear_page, toolbox_text::elements_page};
  const unsigned symbol_ids[2][5] = {{toolbox_text::circuit_breaker, toolbox_text::disconnector,
                                      toolbox_text::earthing_switch, toolbox_text::load_break_switch,
                                      toolbox_text::withdrawable_breaker},
                                     {toolbox_text::busbar, toolbox_text::transformer, toolbox_text::feeder,
                                      toolbox_text::earth, toolbox_text::port}};
  std::vector<std::string> seen[2];
  for (const bool german : {false, true}) {
    SCOPED_TRACE(german ? "German" : "English");
    use_texts(german ? text_language::german : text_language::english);
    const auto stored = [](unsigned id) { return zov::utf8_to_cp1252(zov::gui::text(id).toStdString()); };
    const std::string language_folder = toolbox_folder(zov::program_folder(), german);
    const std::vector<ToolboxEntry> entries = read_toolbox_index(language_folder);
    ASSERT_EQ(entries.size(), 2u) << language_folder;
    for (std::size_t page = 0; page < entries.size(); ++page) {
      EXPECT_EQ(entries[page].caption, stored(caption_ids[page]));
      seen[german].push_back(entries[page].caption);
      draw::ToolboxPage read;
      ASSERT_TRUE(read_toolbox_page_file(language_folder, entries[page].file, read));
      ASSERT_EQ(read.items.size(), 5u);
      for (std::size_t item = 0; item < read.items.size(); ++item) {
        EXPECT_EQ(read.items[item]->props().name, stored(symbol_ids[page][item]));
        seen[german].push_back(read.items[item]->props().name);
      }
    }
  }
  for (std::size_t i = 0; i < seen[0].size() && i < seen[1].size(); ++i)
    EXPECT_NE(seen[0][i], seen[1][i]);
}

TEST_F(ToolboxFolder, MissingIndexLeavesTheBoxEmptyAndMasterModeUnlocks) {
  SymbolToolBox empty;
  EXPECT_EQ(empty.load(folder(), false), 0);
  const AuthoredPage page = std::move(authored_toolbox_pages().front());
  ASSERT_EQ(write_toolbox_page_file(folder() + "/" + page.file, page.page), 0);
  write("index.dat", "Switchgear#" + page.file + "\n");
  SymbolToolBox master;
  ASSERT_EQ(master.load(folder(), true), 1);
  EXPECT_FALSE(master.page(0)->property("locked").toBool());
}

// A FIFO where the index or a page should be is refused at once (reading it would block the
// editor); a page file is replaced whole, never truncated first.
TEST_F(ToolboxFolder, FifosAreRefusedAndAPageIsReplacedWhole) {
  ASSERT_EQ(::mkfifo((folder() + "/index.dat").c_str(), 0600), 0);
  EXPECT_TRUE(read_toolbox_index(folder()).empty());
  ASSERT_EQ(::mkfifo((folder() + "/fifo.pxt").c_str(), 0600), 0);
  draw::ToolboxPage read;
  EXPECT_FALSE(read_toolbox_page_file(folder(), "fifo.pxt", read));

  const AuthoredPage page = std::move(authored_toolbox_pages().front());
  const std::string path = folder() + "/" + page.file;
  write(page.file, "old page");
  std::error_code error;
  std::filesystem::create_hard_link(path, folder() + "/kept", error);
  ASSERT_FALSE(error);
  ASSERT_EQ(write_toolbox_page_file(path, page.page), 0);
  EXPECT_TRUE(read_toolbox_page_file(folder(), page.file, read));
  EXPECT_EQ(std::filesystem::file_size(folder() + "/kept"), 8u) << "the old file was replaced, not rewritten";
}

} // namespace
} // namespace pentrix
