// The channel tree's folders and records, the context menus of its items and the removal of
// items from the display; record texts as a person sees them.

#include "viewer/core/channel_tree_model.h"
#include "viewer/core/comtrade_export.h"
#include "viewer/core/value_export.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

using test::english;

std::vector<std::string> texts_of(const std::vector<tree_node>& nodes) {
  std::vector<std::string> texts;
  for (const tree_node& node : nodes)
    texts.push_back(node.text);
  return texts;
}

// Analog A, B, C, binary Trip, event Events (100 samples); rows: A+B+C, Trip, Events.
class ChannelTree : public test::ViewerTest {
protected:
  // Order matters: the rows hold plain pointers to the model's channels, so the channels come
  // first, and the tree is built last, when both are in place.
  void SetUp() override {
    for (const char* name : {"A", "B", "C"})
      model.AddAnalogChannel(name, "V", "", 0, -1, 0, 1'000'000, 100, 0);
    model.AddBinaryTrack("Trip", "", 0, 0x00FF00, 0, 1'000'000, 100, 0);
    model.AddEventTrack("Events", "", 0, 0x0000FF, 0, 1'000'000, 100, 0);
    model.InitWindow();
    // Each row fills one of its three members: row 0 the analog group, row 1 the binary track, row
    // 2 the event track. The tests count on these indexes.
    model.Rows() = {{{analog(0), analog(1), analog(2)}, nullptr, nullptr},
                    {{}, model.DigitalChannels()[0].get(), nullptr},
                    {{}, nullptr, model.LogicalChannels()[0].get()}};
    tree.BuildChannelTree();
  }
  CAnalogChannel* analog(size_t i) { return model.AnalogChannels()[i].get(); }
  // Needs a display folder, since the pointer is not checked; at() throws when i is past the last
  // row. Fetch the item again after a rebuild rather than keeping the reference.
  const tree_node& display(size_t i) { return tree.Display()->children.at(i); }

  // The model belongs to the base class, so it exists before the tree that refers to it and
  // outlives it.
  channel_tree_model tree{model};
};

TEST_F(ChannelTree, FoldersListTheChannelsAndTheDisplayNestsGroups) {
  EXPECT_EQ(texts_of(tree.Channels()),
            (std::vector<std::string>{english(ids::FolderAnalog), english(ids::FolderDigital),
                                      english(ids::FolderLogical)}));
  EXPECT_EQ(texts_of(tree.Channels()[0].children), (std::vector<std::string>{"A", "B", "C"}));
  // Compares addresses: the record must point at the model's own channel, not at an equal one.
  EXPECT_EQ(tree.Channels()[0].children[1].record->analog, analog(1));
  EXPECT_EQ(tree.Channels()[1].children[0].image, ImageDigital);
  ASSERT_NE(tree.Display(), nullptr);
  EXPECT_EQ(tree.Display()->text, english(ids::FolderDisplay));
  // An ASSERT, because display(0) to display(2) below would throw on a shorter list.
  ASSERT_EQ(tree.Display()->children.size(), 3u);
  EXPECT_EQ(display(0).text, "A");
  // A group's item bears its first channel's name and the others hang below it, so children[1] is
  // C, the row's third channel.
  EXPECT_EQ(texts_of(display(0).children), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(display(0).children[1].record->group_channel, analog(2));
  EXPECT_EQ(display(0).children[1].record->row, 0);
  // Trip was added with 0x00FF00, so the 0 comes from the row's item, not from the channel.
  EXPECT_EQ(display(1).colour, 0u) << "a binary row's item has colour 0";
  EXPECT_EQ(display(2).colour, 0x0000FFu);
  EXPECT_EQ(display(2).record->row, 2);
}

// A folder shows the open folder while selected, a channel's item its own picture either way;
// an item's colour is its channel's, but for a binary row's item.
TEST_F(ChannelTree, FoldersOpenWhenSelectedAndItemsTakeTheirChannelsColour) {
  for (const tree_node* folder : {&tree.Channels()[0], &tree.Channels()[1], &tree.Channels()[2], tree.Display()}) {
    EXPECT_EQ(folder->image, ImageFolder) << folder->text;
    EXPECT_EQ(folder->selected_image, ImageFolderOpen) << folder->text;
  }
  for (const tree_node* item : {&tree.Channels()[0].children[0], &tree.Channels()[1].children[0],
                                &tree.Channels()[2].children[0], &display(0), &display(0).children[0], &display(1)})
    EXPECT_EQ(item->selected_image, item->image) << item->text;
  // The tree is not rebuilt after this: ItemColour has to follow the record to its channel, so B's
  // folder item and its group item both give the new colour.
  analog(1)->SetColour(0x123456);
  EXPECT_EQ(channel_tree_model::ItemColour(*tree.Channels()[0].children[1].record), 0x123456u);
  EXPECT_EQ(channel_tree_model::ItemColour(*display(0).children[0].record), 0x123456u);
  EXPECT_EQ(channel_tree_model::ItemColour(*tree.Channels()[1].children[0].record), 0x00FF00u);
  // The same channel gave 0x00FF00 through its folder record just above; here the record of its
  // row decides.
  EXPECT_EQ(channel_tree_model::ItemColour(*display(1).record), 0u);
}

TEST_F(ChannelTree, EmptyListsGetNoFolderAndNoRowsNoDisplay) {
  CRecorder analog_only;
  analog_only.AddAnalogChannel("A", "V", "", 0, -1, 0, 1'000'000, 10, 0);
  channel_tree_model only(analog_only);
  only.BuildChannelTree();
  EXPECT_EQ(texts_of(only.Channels()), std::vector<std::string>{english(ids::FolderAnalog)});
  EXPECT_EQ(only.Display(), nullptr);
  // The channel folders stay as built; rebuilding the display alone must pick up the new row.
  analog_only.Rows().push_back({{analog_only.AnalogChannels()[0].get()}, nullptr, nullptr});
  only.BuildDisplayTree();
  ASSERT_NE(only.Display(), nullptr);
  EXPECT_EQ(only.Display()->children.size(), 1u);
}

TEST_F(ChannelTree, ContextMenusOfTheItems) {
  // The value-initialised line entry is what the menus are expected to hold between blocks of
  // commands.
  const item_menu_entry info{ids::CmdInfo, ids::MenuInfo}, colour{ids::CmdColour, ids::MenuColour},
      factor{ids::CmdDisplayFactor, ids::MenuDisplayFactor}, copy{ids::CmdCopyRow, ids::MenuCopy},
      remove{ids::CmdRemove, ids::MenuRemove}, line{};
  // Only analog records offer the factor, and only records from the display offer copy and remove.
  // No record at all, as for a folder, gives an empty menu.
  const struct {
    const char* what;
    const CChannelItem* record;
    std::vector<item_menu_entry> menu;
  } cases[] = {
      {"analog channel", tree.Channels()[0].children[0].record, {info, line, colour, line, factor}},
      {"digital channel", tree.Channels()[1].children[0].record, {info, line, colour}},
      {"logical channel", tree.Channels()[2].children[0].record, {info, line, colour}},
      {"group channel", display(0).children[0].record, {info, line, colour, line, factor, line, copy, line, remove}},
      {"digital row", display(1).record, {info, line, colour, line, copy, line, remove}},
      {"folder", nullptr, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(channel_tree_model::BuildItemMenu(c.record), c.menu) << c.what;
  EXPECT_EQ(channel_tree_model::DraggedChannel(tree.Channels()[1].children[0].record), model.DigitalChannels()[0].get());
  EXPECT_EQ(channel_tree_model::DraggedChannel(nullptr), nullptr);
}

TEST_F(ChannelTree, RemovingFromAGroupKeepsTheRowUntilItsLastChannel) {
  EXPECT_TRUE(tree.RemoveItem(*display(0).children[0].record)); // B
  ASSERT_EQ(model.Rows().size(), 3u);
  EXPECT_EQ(model.Rows()[0].group, (std::vector<CAnalogChannel*>{analog(0), analog(2)}));
  EXPECT_EQ(model.GetWorkspaceChanged(), 1);
  // RemoveItem changes the model's rows, so the display is rebuilt before the next record is taken
  // from it: children[0] was B and is now C.
  tree.BuildDisplayTree();
  EXPECT_EQ(texts_of(display(0).children), std::vector<std::string>{"C"});
  EXPECT_TRUE(tree.RemoveItem(*display(0).children[0].record));
  tree.BuildDisplayTree();
  // A is the last channel left, and its record is the row's own item. Removing it drops the row:
  // three rows become two and Trip's moves to index 0.
  EXPECT_TRUE(tree.RemoveItem(*display(0).record));
  ASSERT_EQ(model.Rows().size(), 2u);
  EXPECT_EQ(model.Rows()[0].digital, model.DigitalChannels()[0].get());
}

TEST_F(ChannelTree, RemovingABinaryRowKeepsTheChannelInItsFolder) {
  EXPECT_TRUE(tree.RemoveItem(*display(1).record));
  ASSERT_EQ(model.Rows().size(), 2u);
  EXPECT_EQ(model.Rows()[1].logical, model.LogicalChannels()[0].get());
  tree.BuildChannelTree();
  EXPECT_EQ(tree.Channels()[1].children.size(), 1u);
  EXPECT_EQ(tree.Channels()[1].children[0].record->digital, model.DigitalChannels()[0].get());
}

TEST_F(ChannelTree, ItemsWithoutARowRemoveNothing) {
  EXPECT_FALSE(tree.RemoveItem(*tree.Channels()[0].children[0].record)) << "an item of the analog folder";
  EXPECT_FALSE(tree.RemoveItem(*tree.Channels()[1].children[0].record));
  // Copied while row 2 exists. After the pop only rows 0 and 1 remain, so its index lies just past
  // the end.
  const CChannelItem stale = *display(2).record;
  model.Rows().pop_back();
  EXPECT_FALSE(tree.RemoveItem(stale)) << "a record whose row is gone";
  // Here the index is in range but row 0 is the analog group: a valid row number is not enough,
  // the row must also show the record's channel.
  CChannelItem moved = *display(1).record;
  moved.row = 0; // row 0 shows no binary track
  EXPECT_FALSE(tree.RemoveItem(moved));
  // Three rows less the one popped above; the refused calls took none.
  EXPECT_EQ(model.Rows().size(), 2u);
}

} // namespace
} // namespace viewer

namespace viewer {
namespace {

// Record texts are Windows-1252 bytes: what a person sees (tree, value texts, row names, the
// export dialog's list) shows their letters; what the viewer writes keeps the bytes.
TEST_F(ChannelTree, RecordTextsShowTheirLettersAndExportsKeepTheirBytes) {
  // Empties the fixture's model, so that index 0 below means the channels added here.
  model.Reset();
  model.Clear();
  // The unit is split in two literals because a hex escape takes every hex digit that follows:
  // "\xB5A" would be read as one character. The m after \xF6 is no hex digit, so the name needs no
  // split.
  const int analog_index = model.AddAnalogChannel("Str\xF6m IA", "\xB5" "A", "", 0, -1, 0, 1'000'000, 10, 0);
  model.SetAnalogSample(analog_index, 2, 1.5);
  model.AddBinaryTrack("Schlie\xDF" "en", "", 0, -1, 0, 1'000'000, 10, 0);
  const int events = model.AddEventTrack("Z\xE4hler", "", 0, -1, 0, 1'000'000, 10, 0);
  // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
  // two apart.
  model.AddEventText(events, 1, "Ausl\xF6sung \x80");
  model.InitWindow();
  model.Rows() = {{{analog(0)}, nullptr, nullptr}};
  tree.BuildChannelTree();

  std::vector<std::string> listed;
  for (const tree_node& folder : tree.Channels())
    for (const std::string& text : texts_of(folder.children))
      listed.push_back(text);
  EXPECT_EQ(listed, (std::vector<std::string>{"Str\u00F6m IA", "Schlie\u00DFen", "Z\u00E4hler"}));
  std::string text;
  ASSERT_TRUE(analog(0)->ValueText(2, text));
  EXPECT_EQ(text, "1.5 \u00B5A");
  // The event was set at sample 1; its text still holds at sample 5.
  ASSERT_TRUE(model.LogicalChannels()[0]->ValueText(5, text));
  EXPECT_EQ(text, "Ausl\u00F6sung \u20AC");
  ASSERT_TRUE(model.GetRowName(0, text));
  EXPECT_EQ(text, "Str\u00F6m IA");

  test::ScriptedChooser chooser;
  chooser.answer = export_selection{folder / "out.cfg", {1, 1, 0}};
  ASSERT_EQ(export_comtrade(model, chooser), 1);
  // The dialog must offer the same names in the same order as the tree's folders, already
  // converted to letters.
  EXPECT_EQ(chooser.seen_names, listed);
  const std::string cfg = test::read_file(folder / "out.cfg");
  EXPECT_NE(cfg.find(",Str\xF6m IA,,,\xB5" "A,"), std::string::npos);
  EXPECT_NE(cfg.find(",Schlie\xDF" "en,,,0"), std::string::npos);
  // All three flags are set this time, so the event's text is exported too.
  const std::string exported = build_text_export(model, {1, 1, 1});
  EXPECT_NE(exported.find("Str\xF6m IA [\xB5" "A]"), std::string::npos);
  EXPECT_NE(exported.find("Ausl\xF6sung \x80"), std::string::npos);
  // 0xC3 is the first UTF-8 byte of ö, ß and ä (ö is C3 B6), so finding none shows that these were
  // not converted. It would not catch µ or €, which start with other bytes; the searches above
  // cover those.
  EXPECT_EQ(exported.find("\xC3"), std::string::npos);
}

} // namespace
} // namespace viewer
