// The mapping dialog's model: the tree it shows, the drag data it accepts and what a drop on a
// server row changes in the core and the store.

#include "dispatcher/ui/dispatcher_images.h"
#include "dispatcher/ui/mapping_model.h"
#include "dispatcher/ui/tests/dispatcher_ui_test_support.h"

#include "common/registry/registry.h"

#include <unistd.h>

namespace dispatcher::ui {
namespace {

using testing::CoreWithConnections;

// Gathers one level only, without the children, so a single comparison covers both the items and
// their order.
QStringList texts_of(const std::vector<TreeItem>& items) {
  QStringList texts;
  for (const TreeItem& item : items)
    texts << item.text;
  return texts;
}

// Adds to the shared fixture a way to put a server number under a client's name in the registry.
// Call it before NewClient, so the value is there when the client registers.
class MappingModel : public CoreWithConnections {
protected:
  static void store_client_value(const std::string& name, uint32_t value) {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, ClientMappingKey));
    ASSERT_TRUE(registry.Write(name.c_str(), int(value)));
  }
};

TEST_F(MappingModel, TheTreeShowsTheDefaultThenEveryClientWithItsMappings) {
  store_client_value("loop", 7);
  ASSERT_TRUE(core.NewClient(11, "loop"));
  ASSERT_TRUE(core.AddMapping(11, 0x100, -1, "relay 3", "CAN"));
  ASSERT_TRUE(core.AddMapping(11, 5, 6, "", "serial"));
  ASSERT_TRUE(core.NewClient(12, "plain"));

  // The 7 passed here concerns the default item alone: "plain" registered with the fresh store's
  // default of 0 and keeps the image of server 0.
  const std::vector<TreeItem> tree = mapping_tree(7, core.Clients());
  ASSERT_EQ(texts_of(tree), QStringList({"Default mapping", "Clients"}));
  EXPECT_EQ(tree[0].image, 12); // loopback, index 7
  EXPECT_EQ(tree[0].drag, (DragItem{DragItem::Kind::default_mapping, 0}));
  EXPECT_EQ(tree[1].image, image::Mapping);
  EXPECT_EQ(tree[1].selected_image, image::MappingSelected);
  EXPECT_FALSE(tree[1].drag) << "the \"Clients\" item is not dragged";
  EXPECT_TRUE(tree[1].expanded);

  const std::vector<TreeItem>& clients = tree[1].children;
  ASSERT_EQ(texts_of(clients), QStringList({"loop", "plain"}));
  EXPECT_EQ(clients[0].image, 12);
  EXPECT_EQ(clients[0].drag, (DragItem{DragItem::Kind::client, 11}));
  EXPECT_EQ(clients[1].image, server_image(0)) << "the default is 0 in a fresh store";
  ASSERT_EQ(texts_of(clients[0].children), QStringList({"Mapping 1", "Mapping 2"}));
  const TreeItem& first = clients[0].children[0];
  EXPECT_FALSE(first.drag);
  EXPECT_FALSE(first.expanded);
  // Both numbers show as unsigned 32-bit decimals: 0x100 as 256, and -1 as 4294967295, which is
  // 2^32 - 1.
  EXPECT_EQ(texts_of(first.children), QStringList({"Destination: relay 3", "Commtype: CAN", "256", "4294967295"}));
  std::vector<int> images;
  for (const TreeItem& detail : first.children)
    images.push_back(detail.image);
  EXPECT_EQ(images, (std::vector<int>{image::Sheet, image::Sheet, image::TxId, image::RxId}));
}

// The core keeps a client's name, destination and communication type as the 8-bit
// (Windows-1252) texts the automation interface handed on; the tree shows them decoded.
TEST_F(MappingModel, AClientsEightBitTextsShowDecoded) {
  // The byte 0x80 tells the code pages apart: Windows-1252 makes it U+20AC, where Latin-1 would
  // give the control character U+0080.
  ASSERT_TRUE(core.NewClient(11, "Str\xF6m \x80"));
  ASSERT_TRUE(core.AddMapping(11, 1, 2, "Schr\xE4nk", "CAN \xB5"));
  const std::vector<TreeItem> tree = mapping_tree(0, core.Clients());
  ASSERT_EQ(tree.size(), 2u);
  ASSERT_EQ(texts_of(tree[1].children), QStringList({QStringLiteral("Str\u00F6m \u20AC")}));
  const TreeItem& mapping = tree[1].children[0].children.at(0);
  EXPECT_EQ(texts_of(mapping.children).mid(0, 2),
            QStringList({QStringLiteral("Destination: Schr\u00E4nk"), QStringLiteral("Commtype: CAN \u00B5")}));
}

TEST_F(MappingModel, DragDataIsTakenOnlyWhenThisProcessMadeIt) {
  // A negative client number and the largest signed 32-bit one must survive the round trip too.
  for (const DragItem& item : {DragItem{DragItem::Kind::default_mapping, 0}, DragItem{DragItem::Kind::client, -7},
                               DragItem{DragItem::Kind::client, 2147483647}})
    EXPECT_EQ(decode_drag(encode_drag(item)), item);

  const QByteArray other = QByteArray::number(qint64(::getpid()) + 1);
  // Refused in turn: another process's id (twice), no id, nothing at all, a client without its
  // number, a number with a tail, a number beyond 2147483647, an unknown kind, and a default with
  // extra text.
  for (const QByteArray& data : {other + " client 3", other + " default", QByteArray("client 3"), QByteArray(),
                                 QByteArray::number(qint64(::getpid())) + " client",
                                 QByteArray::number(qint64(::getpid())) + " client 3x",
                                 QByteArray::number(qint64(::getpid())) + " client 99999999999",
                                 QByteArray::number(qint64(::getpid())) + " server 3",
                                 QByteArray::number(qint64(::getpid())) + " default " + QByteArray(100, 'x')})
    EXPECT_FALSE(decode_drag(data)) << data.constData();
}

TEST_F(MappingModel, ADropMovesTheClientOrTheDefaultAndStoresIt) {
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  ASSERT_TRUE(core.AddMapping(1, 5, 6, "d", "c"));
  ASSERT_TRUE(core.NewClient(2, "other"));

  EXPECT_TRUE(drop_on_row(core, {DragItem::Kind::client, 1}, 3)); // "Serial"
  EXPECT_EQ(core.ClientServer(1), 3);
  EXPECT_EQ(store.LoadClientServer("viewer"), 3);
  // The new server is checked first and then given the mapping the client already had, so a move
  // carries the client's mappings along.
  EXPECT_EQ(factory.at(3).calls(), (std::vector<std::string>{"check", "add 5 6 d c"}));

  EXPECT_TRUE(drop_on_row(core, {DragItem::Kind::default_mapping, 0}, 4));
  EXPECT_EQ(core.DefaultServer(), 4);
  EXPECT_EQ(store.LoadDefaultServer(), 4);
  EXPECT_EQ(core.ClientServer(2), 0) << "registered clients stay where they are";
  EXPECT_EQ(core.ClientServer(1), 3);

  EXPECT_TRUE(drop_on_row(core, {DragItem::Kind::client, 1}, 0));
  EXPECT_EQ(core.ClientServer(1), 0);
  // Server 0 was the client's first server and may hold earlier calls, so the last call is
  // compared instead of the whole list.
  EXPECT_EQ(factory.at(0).calls().back(), "add 5 6 d c");
}

TEST_F(MappingModel, ADropOutsideTheRowsOrOfAGoneClientChangesNothing) {
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  ASSERT_TRUE(core.NewClient(2, "gone"));
  ASSERT_TRUE(core.RemoveClient(2));
  // Rows -1 and ConnectionCount lie just outside the valid range. Client 2 was removed and client
  // 9 never registered, so both are refused even on the valid row 3.
  const struct {
    DragItem item;
    int row;
  } drops[] = {{{DragItem::Kind::client, 1}, -1}, {{DragItem::Kind::client, 1}, ConnectionCount},
               {{DragItem::Kind::default_mapping, 0}, ConnectionCount}, {{DragItem::Kind::client, 2}, 3},
               {{DragItem::Kind::client, 9}, 3}};
  for (const auto& drop : drops)
    EXPECT_FALSE(drop_on_row(core, drop.item, drop.row)) << drop.item.client << " on " << drop.row;
  EXPECT_EQ(core.ClientServer(1), 0);
  EXPECT_EQ(core.DefaultServer(), 0);
  // The refused drop named row 3, so a write to the store in spite of the refusal would show as 3
  // here.
  EXPECT_EQ(store.LoadClientServer("gone"), 0);
}

TEST_F(MappingModel, ServerRowsComeInIndexOrderWithTheirTextsAndImages) {
  const std::vector<ServerRow> rows = server_rows(core, plain_server_row);
  ASSERT_EQ(rows.size(), size_t(ConnectionCount));
  // Indexed by server, with the first two out of numeric order. The loop reads ConnectionCount
  // entries, so another connection needs another text here.
  const unsigned texts[] = {601, 600, 602, 603, 604, 605, 606, 607, 608, 609};
  for (int32_t i = 0; i < ConnectionCount; ++i) {
    EXPECT_EQ(rows[size_t(i)].text_id, texts[i]) << i;
    // Registered servers show odd image numbers from index 1 on: index 2 gives 3 and index 3 gives
    // 5.
    EXPECT_EQ(rows[size_t(i)].image, i == 0 ? 0 : 2 * i - 1) << i; // the fakes are registered
  }
  // Without registration, index 3 shows 6, the number after the 5 it shows when registered.
  CIdleConnection unregistered(3);
  EXPECT_EQ(plain_server_row(unregistered).image, 6);
}

} // namespace
} // namespace dispatcher::ui
