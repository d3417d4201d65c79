#pragma once
// What the two parameter list views share: the banner that tells online from offline work,
// putting read rows into the list, the row an edit acts on, and the list's edit gestures
// (double click on a row or on the empty area below the rows, Enter).

#include "plugin/core/c_para_list.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
namespace dialog_pictures {
class c_mode_strip;
}
class QWidget;
class TVisualListCtrl;

// The two banners: thin strips along the top edge, three shades of blue for online work and
// three of yellow for offline work; one shows at a time.
class c_mode_banners {
public:
  static constexpr int OnlineControl = 987;
  static constexpr int OfflineControl = 986;

  /// Makes both banners in parent and adds them to layout, both hidden.
  c_mode_banners(QWidget* parent, QBoxLayout& layout);

  /// Hides both, then shows the offline banner when offline is 1, the online one when it is 0.
  void show_for(int32_t offline);

  dialog_pictures::c_mode_strip* online() const { return m_online; }
  dialog_pictures::c_mode_strip* offline() const { return m_offline; }

private:
  dialog_pictures::c_mode_strip* m_online;
  dialog_pictures::c_mode_strip* m_offline;
};

/// Replaces the list's rows by rows: separator rows where a row has no cells.
void show_para_rows(TVisualListCtrl& list, const std::vector<para_list_cells>& rows);
/// Writes the cells of row into the list; a separator row stays as it is.
void show_para_row(TVisualListCtrl& list, int row, const para_list_cells& cells);

/// The first selected row of list; none when no row is selected.
std::optional<int> selected_list_row(const TVisualListCtrl& list);
/// The row a double click or Enter acts on: the first selected row, or the first row when
/// none is selected (as after a double click on the list's empty area); none for an empty
/// list.
std::optional<int> acted_list_row(const TVisualListCtrl& list);

// The gestures that edit a row of a list.
enum class list_edit_keys { double_click, double_click_and_enter };

/// Calls act on a double click on a selected row that is not a separator and on one on the
/// list's empty area (below or beside its rows).
void on_list_double_click(TVisualListCtrl& list, const std::function<void()>& act);
/// Calls edit, in the plug-in's language, on every double click of on_list_double_click and,
/// when keys says so, on Enter in the list.
void on_list_edit(TVisualListCtrl& list, list_edit_keys keys, std::function<void()> edit);
