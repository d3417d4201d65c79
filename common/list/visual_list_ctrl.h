#pragma once
// TVisualListCtrl: the report list of every tabular display of the suite. Beside the rows
// and columns of a list control it offers separator rows that cannot be selected and are
// drawn as etched lines, three kinds of selection highlight, per-row text and background
// colours by row position, grey grid lines, a counted redraw lock, column widths kept in
// the registry, automatic column sizing, check boxes, an in-place choice list for cells
// and a plain-text export. Texts are UTF-8 (QString); exported files are Windows-1252.

#include "common/list/list_item.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <cstdint>
#include <cstdio>
#include <vector>

class QComboBox;
class QIODevice;
class TVisualInPlaceCombo;
class TVisualListModel;
class c_list_combo_base;

class TVisualListCtrl : public QTreeView {
  Q_OBJECT

public:
  enum EHighlight { HIGHLIGHT_NORMAL = 0, HIGHLIGHT_ALLCOLUMNS = 1, HIGHLIGHT_ROW = 2 };
  enum ETextColoring { COLORING_UNIFORM = 0, COLORING_TEXT = 1, COLORING_BACKGROUND = 2, COLORING_BOTH = 3 };
  // Of a fixed type, so that a kind from a caller that is none of these stays a value to refuse.
  enum ESeparator : int { SEPARATOR_SINGLE = 0, SEPARATOR_DOUBLE = 1 };

  // `style`: LVS_ bits; every list of the suite draws its rows itself (LVS_OWNERDRAWFIXED).
  explicit TVisualListCtrl(QWidget* parent = nullptr, unsigned style = LVS_OWNERDRAWFIXED);
  ~TVisualListCtrl() override;

  unsigned GetStyle() const { return m_style; }
  void ModifyStyle(unsigned remove, unsigned add);

  // Columns. Widths are in pixels.
  int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
  bool DeleteColumn(int column);
  int GetColumnCount() const;
  int GetColumnWidth(int column) const;
  // Also LVSCW_AUTOSIZE (fit the cells) and LVSCW_AUTOSIZE_USEHEADER (fit cells and heading).
  bool SetColumnWidth(int column, int width);
  void AutoSizeColumns(int column = -1);
  void size_last_column_to_fit(int scrollbar);
  void max_size_your_last_column();
  // Column widths as "COL_%03d" values of the key below HKEY_LOCAL_MACHINE.
  void store_column_widths(const char* key);
  void restore_column_widths(const char* key);

  // Rows. An index past the end appends; the result is the row's index, or -1.
  int GetItemCount() const;
  virtual int InsertItem(const LVITEM* item);
  virtual int InsertItem(int index, const QString& text);
  virtual int InsertItem(int index, const QString& text, int image);
  virtual bool DeleteItem(int row);
  virtual bool DeleteAllItems();
  int InsertSeparator(int row, ESeparator kind);
  int IsSeparator(int row) const;
  // Whether a cell's text is drawn shortened ("...") for want of room; such a cell shows its
  // whole text as its tool tip.
  bool IsCellTextCut(int row, int column) const;
  bool SetItem(const LVITEM* item);
  bool SetItemText(int row, int column, const QString& text);
  QString GetItemText(int row, int column) const;
  bool SetItemData(int row, std::intptr_t data);
  std::intptr_t GetItemData(int row) const;
  bool SetItemState(int row, unsigned state, unsigned mask);
  unsigned GetItemState(int row, unsigned mask) const;
  void SetCurSel(int row);
  int GetCurSel() const;
  bool EnsureVisible(int row, bool partial_ok);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  void SetLVCheck(unsigned row, int checked);
  int GetLVCheck(unsigned row) const;
  // meanings: what each picture tells, read by assistive tools as the description of a row
  // showing it (a state picture's "active"); none for pictures that tell nothing of their own.
  void SetSmallImageList(const QList<QIcon>& images, const QStringList& meanings = {});

  // Appearance.
  EHighlight SetHighlightType(EHighlight type);
  void set_text_coloring(ETextColoring coloring);
  void SetForegroundColor(COLORREF color);
  void DrawVerticalGrid(int on);
  void DrawHorizontalGrid(int on);
  // Colours belong to row positions; positions the list does not hold are ignored.
  void set_text_color(int row, COLORREF color);
  void set_bg_color(int row, COLORREF color);
  // Counted: only the outermost off/on pair switches painting.
  void SetRedraw(int on);
  void RepaintSelectedItems();

  // Cell choices.
  void set_combo_base(c_list_combo_base* provider);
  // The row at `point` (viewport coordinates) or -1; `column` receives the column.
  int HitTestEx(const QPoint& point, int* column) const;
  // Opens the choice list over the cell; null when the cell cannot be shown.
  QComboBox* ShowInPlaceList(int row, int column, const QStringList& choices, int selection);
  // End of a cell edit: `text` is null when the edit was cancelled.
  void OnEndLabelEdit(int row, int column, const QString* text);

  // Text export. 1 when every write succeeded; 0 after the first failed write.
  int FormatTextToFile(QIODevice& file);
  int dump_text_to_file(std::FILE* file);
  // `format` takes the cell text as its one "%s" argument; empty: cells as they are.
  int dump_text_to_file(QIODevice& file, const QString& format);

protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // A cell whose text is cut shows its whole text as a tool tip.
  bool viewportEvent(QEvent* event) override;

  // The height of every row: from the font in use (and the small icons), so it follows a font
  // change.
  virtual int row_height() const;
  // Removes the row's entries from the text and background colour arrays (when it has them).
  void erase_row_colors(int row);

private:
  struct RowGeometry {
    QRect bounds; // the whole row, all columns
    QRect icon;
    QRect label; // column 0 after state image and icon
  };
  struct RowColors;
  static constexpr int small_icon_size = 16;

  // Geometry.
  int row_at_y(int y) const;
  int current_row() const;
  int text_offset() const;
  RowGeometry row_geometry(int row) const;
  // Where a cell's text is drawn (margins off); texts wider than it are cut.
  QRect cell_text_rect(int row, int column) const;
  int state_image_width() const;
  int small_icon_width() const;
  int columns_width_before(int column) const;
  int content_width(int column) const;
  void update_row_strip(int row);

  // Drawing.
  bool is_highlighted(int row) const;
  Qt::Alignment horizontal_alignment(int column) const;
  QRect highlight_rect(const RowGeometry& geometry, int row, int offset) const;
  RowColors row_colors(int row, bool highlighted) const;
  void draw_separator(QPainter* painter, int row, const QRect& bounds) const;
  void draw_row_images(QPainter* painter, int row, const RowGeometry& geometry, bool highlighted) const;
  void draw_sub_items(QPainter* painter, int row, QRect bounds, const QRect& highlight) const;
  void draw_grid(QPainter* painter) const;

  // Rows.
  int insert_row(int index, const QString& text, COLORREF text_color, COLORREF bg_color);
  void apply_item_fields(int row, const LVITEM& item);
  void open_choices(int row, int column);

  // Text export.
  void SetMaxColumnList();
  int GetMaxColumnCount(int column) const;
  int GetTotalColumnCount() const;
  bool TabellenKopfToFile(QIODevice& file) const;
  bool TabellenDatenToFile(QIODevice& file) const;
  QByteArray ruler() const;

  TVisualListModel* m_model;
  unsigned m_style;
  int m_redraw_lock = 0;
  c_list_combo_base* m_combo_base = nullptr;
  EHighlight m_highlight_type = HIGHLIGHT_ALLCOLUMNS;
  int m_vertical_grid = 0;
  int m_horizontal_grid = 0;
  COLORREF m_foreground_color = 0;
  ETextColoring m_text_coloring = COLORING_UNIFORM;
  std::vector<COLORREF> m_text_colors;
  std::vector<COLORREF> m_bg_colors;
  std::vector<int> m_column_text_widths;
  bool m_has_state_images = false;
  QPointer<TVisualInPlaceCombo> m_in_place;
};
