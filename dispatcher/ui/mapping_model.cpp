/*
 * Turns the core's clients, mappings and connections into plain data for the tree and the list,
 * and turns a finished drag back into a change of the core. encode_drag() and decode_drag() are a
 * pair, so a change to the text format must be made in both. A server index from 0 to
 * ConnectionCount - 1 serves as list row, as position in the text table and, through
 * server_image(), as tree image.
 */
#include "dispatcher/ui/mapping_model.h"

#include "dispatcher/ui/dispatcher_images.h"
#include "dispatcher/ui/ui_texts.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"

#include <QList>

#include <unistd.h>

namespace dispatcher::ui {

namespace {

TreeItem leaf(QString text, int image) { return {std::move(text), image, image, std::nullopt, false, {}}; }

TreeItem mapping_item(const CDispMapping& mapping, int64_t number) {
  TreeItem item{text_with(text::MappingItem, number), image::Mapping, image::MappingSelected, std::nullopt, false, {}};
  // The core keeps a client's texts as the 8-bit texts the automation interface handed on.
  item.children.push_back(leaf(text_with(text::Destination, zov::cp1252_to_utf8(mapping.destination)), image::Sheet));
  item.children.push_back(leaf(text_with(text::Commtype, zov::cp1252_to_utf8(mapping.commtype)), image::Sheet));
  // Printed as unsigned, so an id stored as -1 would read 4294967295.
  item.children.push_back(leaf(QString::number(uint32_t(mapping.txId)), image::TxId));
  item.children.push_back(leaf(QString::number(uint32_t(mapping.rxId)), image::RxId));
  return item;
}

TreeItem client_item(const ClientView& client) {
  const int image = server_image(client.server_index);
  TreeItem item{zov::gui::from_cp1252(client.name), image, image,
                DragItem{DragItem::Kind::client, client.id}, false, {}};
  // Mappings are numbered from 1 within each client.
  int64_t number = 0;
  for (const CDispMapping& mapping : client.mappings)
    item.children.push_back(mapping_item(mapping, ++number));
  return item;
}

// The list text of each server index.
constexpr unsigned ServerTextIds[ConnectionCount] = {601, 600, 602, 603, 604, 605, 606, 607, 608, 609};

} // namespace

// Returns two roots, the default mapping first. Only the second starts expanded, and it is there
// even without clients.
std::vector<TreeItem> mapping_tree(int32_t default_server, const std::vector<ClientView>& clients) {
  const int default_image = server_image(default_server);
  TreeItem defaults{zov::gui::text(text::DefaultMapping), default_image, default_image,
                    DragItem{DragItem::Kind::default_mapping, 0}, false, {}};
  TreeItem all{zov::gui::text(text::ClientsItem), image::Mapping, image::MappingSelected, std::nullopt, true, {}};
  for (const ClientView& client : clients)
    all.children.push_back(client_item(client));
  return {std::move(defaults), std::move(all)};
}

ServerRow plain_server_row(IServerConnection& connection) {
  const int32_t index = connection.GetIndex();
  if (index < 0 || index >= ConnectionCount)
    return {};
  if (index == 0)
    return {ServerTextIds[0], 0};
  // Server 0 has one image; each later one has a pair, registered first. Index 3 gives 5 or 6, and
  // index 9 gives 17 or 18, the last of the 19 large images.
  return {ServerTextIds[index], connection.CheckRegistration() ? 2 * index - 1 : 2 * index};
}

std::vector<ServerRow> server_rows(const CCommDispatcher& core, const ServerRowOf& row_of) {
  std::vector<ServerRow> rows;
  core.AddConnectionRows([&](IServerConnection& connection) { rows.push_back(row_of(connection)); });
  return rows;
}

// In process 4711, client 7 becomes "4711 client 7" and the default mapping "4711 default".
QByteArray encode_drag(const DragItem& item) {
  QByteArray data = QByteArray::number(qint64(::getpid()));
  if (item.kind == DragItem::Kind::default_mapping)
    return data + " default";
  return data + " client " + QByteArray::number(item.client);
}

std::optional<DragItem> decode_drag(const QByteArray& data) {
  if (data.size() > 64)
    return std::nullopt;
  const QList<QByteArray> words = data.split(' ');
  bool pid_ok = false;
  // The process id must match, because a client id from another process would mean a different
  // client here. The conversion has to come before the pid_ok test, as it sets that flag.
  if (words.isEmpty() || words[0].toLongLong(&pid_ok) != qint64(::getpid()) || !pid_ok)
    return std::nullopt;
  // The word count must be exact; a doubled space makes an empty word and the data is refused.
  if (words.size() == 2 && words[1] == "default")
    return DragItem{DragItem::Kind::default_mapping, 0};
  bool id_ok = false;
  if (words.size() == 3 && words[1] == "client") {
    const int32_t id = words[2].toInt(&id_ok);
    if (id_ok)
      return DragItem{DragItem::Kind::client, id};
  }
  return std::nullopt;
}

bool drop_on_row(CCommDispatcher& core, const DragItem& item, int row) {
  if (row < 0 || row >= ConnectionCount)
    return false;
  if (item.kind == DragItem::Kind::default_mapping) {
    core.SetDefaultServer(row);
    return true;
  }
  // The client may have gone since the drag began, so it is looked up again and its present owner
  // passed on; an unknown id changes nothing and gives false.
  for (const ClientView& client : core.Clients())
    if (client.id == item.client)
      return core.MoveClient(client.id, row, client.owner);
  return false;
}

} // namespace dispatcher::ui
