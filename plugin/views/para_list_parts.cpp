#include "plugin/views/para_list_parts.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_pictures.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <utility>

namespace {

// The strip along the window's top edge, shown in the mode it stands for.
dialog_pictures::c_mode_strip* make_banner(QWidget* parent, QBoxLayout& layout, int control, int bitmap) {
  dialog_pictures::c_mode_strip* banner = dialog_pictures::mode_strip(bitmap);
  banner->setParent(parent);
  zov::gui::set_control_id(banner, control);
  banner->hide();
  layout.addWidget(banner);
  return banner;
}

// Enter in the list calls the edit; every other key goes on to the list.
class enter_filter final : public QObject {
public:
  enter_filter(QObject* parent, std::function<void()> edit) : QObject(parent), m_edit(std::move(edit)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_edit();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> m_edit;
};

// A double click on the list's empty area (below or beside its rows), which the list itself
// reports to no one, calls act; the list's own handling goes on.
class empty_area_double_click final : public QObject {
public:
  empty_area_double_click(TVisualListCtrl& list, std::function<void()> act)
      : QObject(&list), m_list(list), m_act(std::move(act)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick &&
        !m_list.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
      m_act();
    return QObject::eventFilter(watched, event);
  }

private:
  TVisualListCtrl& m_list;
  std::function<void()> m_act;
};

} // namespace

c_mode_banners::c_mode_banners(QWidget* parent, QBoxLayout& layout)
    : m_online(make_banner(parent, layout, OnlineControl, dialog_pictures::OnlineStrip)),
      m_offline(make_banner(parent, layout, OfflineControl, dialog_pictures::OfflineStrip)) {}

void c_mode_banners::show_for(int32_t offline) {
  m_online->hide();
  m_offline->hide();
  if (offline == 0)
    m_online->show();
  else if (offline == 1)
    m_offline->show();
}

void show_para_row(TVisualListCtrl& list, int row, const para_list_cells& cells) {
  if (list.IsSeparator(row))
    return;
  for (std::size_t column = 0; column < cells.size(); ++column)
    list.SetItemText(row, int(column), zov::gui::to_qstring(zov::cp1252_to_utf8(cells[column])));
}

void show_para_rows(TVisualListCtrl& list, const std::vector<para_list_cells>& rows) {
  list.SetRedraw(0);
  list.DeleteAllItems();
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const int row = int(at);
    if (rows[at].empty()) {
      list.InsertSeparator(row, TVisualListCtrl::SEPARATOR_SINGLE);
      continue;
    }
    list.InsertItem(row, QString());
    show_para_row(list, row, rows[at]);
  }
  list.SetRedraw(1);
}

std::optional<int> selected_list_row(const TVisualListCtrl& list) {
  const int row = list.GetCurSel();
  return row < 0 ? std::nullopt : std::optional<int>(row);
}

std::optional<int> acted_list_row(const TVisualListCtrl& list) {
  if (const std::optional<int> selected = selected_list_row(list))
    return selected;
  return list.GetItemCount() > 0 ? std::optional<int>(0) : std::nullopt;
}

void on_list_double_click(TVisualListCtrl& list, const std::function<void()>& act) {
  // A row's double click selected the row first; one that reaches the list without a selected
  // row (Return passed on from its header) names no row.
  QObject::connect(&list, &QAbstractItemView::doubleClicked, &list, [&list, act](const QModelIndex& index) {
    if (index.isValid() && !list.IsSeparator(index.row()) && selected_list_row(list))
      act();
  });
  list.viewport()->installEventFilter(new empty_area_double_click(list, act));
}

// The list's gestures arrive from the framework: the edit runs in the plug-in's language and
// nothing it throws leaves the handler.
void on_list_edit(TVisualListCtrl& list, list_edit_keys keys, std::function<void()> edit_row) {
  auto edit = [edit_row] {
    zov::guard_boundary("parameter edit", [&] {
      const c_res_scope resources;
      edit_row();
    });
  };
  if (keys == list_edit_keys::double_click_and_enter)
    list.installEventFilter(new enter_filter(&list, edit));
  on_list_double_click(list, edit);
}
