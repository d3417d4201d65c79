#pragma once
// What the mapping dialog shows and does, apart from its widgets: the items of its tree, the
// rows of its server list, the data a drag carries and what a drop on a server row changes.

#include "dispatcher/core/c_comm_dispatcher.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace dispatcher::ui {

// A tree item that can be dragged onto a server: the "Default mapping" item or a client's.
struct DragItem {
  enum class Kind { default_mapping, client };
  Kind kind = Kind::default_mapping;
  int32_t client = 0; // the client's id
  bool operator==(const DragItem&) const = default;
};

struct TreeItem {
  QString text;
  int image = 0;
  int selected_image = 0;
  std::optional<DragItem> drag; // none: dragging the item does nothing
  bool expanded = false;
  std::vector<TreeItem> children;
};

// The tree's two roots: "Default mapping" with the default server's image, then "Clients"
// (expanded) with each client, its mappings and their four details.
std::vector<TreeItem> mapping_tree(int32_t default_server, const std::vector<ClientView>& clients);

// A row of the server list: its text's number and its image in the large list.
struct ServerRow {
  unsigned text_id = 0;
  int image = 0;
};
using ServerRowOf = std::function<ServerRow(IServerConnection&)>;

// The row of a connection that knows no more than the core's interface: the list text of its
// index and the image by a fresh registration check.
ServerRow plain_server_row(IServerConnection& connection);

// The rows of every connection, in index order (row i is connection i).
std::vector<ServerRow> server_rows(const CCommDispatcher& core, const ServerRowOf& row_of);

// The private type of the drag data. The data names the process it was made in, and only a
// drag made in this process is accepted: a client id means nothing elsewhere.
inline constexpr char MappingMimeType[] = "application/x-zov-comm-disp-mapping";
QByteArray encode_drag(const DragItem& item);
std::optional<DragItem> decode_drag(const QByteArray& data);

// A drop of item on server row `row`: the default server or the client's server becomes that
// row's index, and is stored. False when nothing changed hands (a row outside the list, a client
// that has gone).
bool drop_on_row(CCommDispatcher& core, const DragItem& item, int row);

} // namespace dispatcher::ui
