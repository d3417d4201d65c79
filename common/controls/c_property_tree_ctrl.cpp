/*
 * Shows a proptree::PropertyTree in Qt widgets and passes events both ways. Mouse, wheel and keys
 * in the list go to the tree, which decides what happens and calls back through the EditorHost
 * methods to add rows, open editors or redraw. Row positions, column and scroll offset come from
 * the tree; painting and editor placement read them and keep no copies. m_rows and m_editors map
 * items to their widgets, so an entry has to go before its item does. m_syncing is true while tree
 * state is written into widgets, so that their change signals are not sent back as user edits.
 */
#include "common/controls/c_property_tree_ctrl.h"

#include "common/controls/eight_bit_field.h"
#include "common/controls/num_edit.h"
#include "common/proptree/label_fit.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/text_line_room.h"
#include "platform/gui/texts.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextCursor>

namespace zov::controls {

using proptree::CPropertyTreeDateItem;
using proptree::CPropertyTreeEditItem;
using proptree::CPropertyTreeEditorItem;
using proptree::CPropertyTreeItem;
using proptree::PropertyTree;

namespace {

// Both columns of a row hold the item's address under this role, so a delegate call for either
// column finds the item.
constexpr int item_role = Qt::UserRole + 1;

QColor colour_or(const proptree::Colour& colour, const QPalette& palette, QPalette::ColorRole role) {
  return colour ? zov::gui::to_qcolor(*colour) : palette.color(role);
}

// An index without the role's data yields 0 and so a null pointer, which the callers test for. The
// pointer owns nothing and is good only while the row exists, which item_removing ends.
CPropertyTreeItem* item_of(const QModelIndex& index) {
  return reinterpret_cast<CPropertyTreeItem*>(index.data(item_role).value<quintptr>());
}

QFont bold(QFont font) {
  font.setWeight(QFont::Bold);
  return font;
}

} // namespace

// The rows as the tree lays them out: category rows across the whole width, property rows
// with the label left of the column and the value right of it.
class PropertyRowDelegate : public QStyledItemDelegate {
public:
  explicit PropertyRowDelegate(CPropertyTreeCtrl& ctrl) : QStyledItemDelegate(&ctrl), m_ctrl(ctrl) {}

  // Taking the height from the item keeps Qt's rows at the positions the tree computes, on which
  // row_rect and the hit test rely.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const CPropertyTreeItem* item = item_of(index);
    return {option.rect.width(), item ? item->GetItemHeight() : PropertyTree::line};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CPropertyTreeItem* item = item_of(index);
    if (!item)
      return;
    // The branches below change pen and font, and the painter is shared by all the cells, so its
    // state is put back afterwards.
    painter->save();
    if (item->is_category())
      paint_category(*painter, option.rect, *item);
    else if (index.column() == 0)
      paint_label(*painter, option.rect, *item);
    else
      paint_value(*painter, option.rect, *item);
    painter->restore();
  }

private:
  const QPalette& palette() const { return m_ctrl.palette(); }
  bool enabled() const { return m_ctrl.isEnabled(); }

  void paint_category(QPainter& p, QRect rect, const CPropertyTreeItem& item) const {
    const bool grey = (m_ctrl.m_tree.tree_style() & proptree::tree_style::grey_categories) || !enabled();
    // The strip left of the gutter line is left alone, as drawRow fills it after the delegate has
    // painted.
    rect.setLeft(PropertyTree::gutter);
    p.fillRect(rect, grey ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(rect.topLeft(), rect.topRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setFont(bold(m_ctrl.font()));
    draw_label(p, QRect(PropertyTree::label_left(item), rect.top(), rect.right(), rect.height()), item,
               rect.width());
  }

  void paint_label(QPainter& p, const QRect& rect, const CPropertyTreeItem& item) const {
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setFont(m_ctrl.font());
    const int left = PropertyTree::label_left(item);
    // The height is one less so that the centred text keeps clear of the row's bottom line.
    draw_label(p, QRect(left, rect.top(), rect.right() - left, rect.height() - 1), item, rect.right() - left);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(rect.topRight(), rect.bottomRight());
  }

  // A label of blanks only is not drawn; the selected one stands on the highlight.
  void draw_label(QPainter& p, const QRect& area, const CPropertyTreeItem& item, int room) const {
    const QString label = zov::gui::to_qstring(item.GetLabelText());
    if (label.trimmed().isEmpty())
      return;
    // Measuring uses the painter's current font, so a caller has to set the font first: bold for
    // categories, plain for property rows.
    const QFontMetrics metrics(p.font());
    const QString shown = zov::gui::to_qstring(proptree::fit_label(item.GetLabelText(), room, [&](const std::string& text) {
      return metrics.horizontalAdvance(zov::gui::to_qstring(text));
    }));
    QColor text = colour_or(item.label_text_colour(), palette(), QPalette::ButtonText);
    if (item.IsSelected()) {
      // With a label starting at 30 and 60 pixels wide, right is 95. The fill below starts at
      // gutter + 1 and is right - gutter wide, so its last pixel column is exactly 95.
      const int right = area.left() + metrics.horizontalAdvance(shown) + 5;
      // The highlight holds the line with the marks of its capitals, which reach above the
      // ascent and would be drawn in the highlight's text colour on the row's ground.
      const int line = zov::gui::centred_line_height_with_marks(metrics) + 2;
      const int top = area.top() + (area.height() - line) / 2;
      p.fillRect(QRect(PropertyTree::gutter + 1, top, right - PropertyTree::gutter, line),
                 palette().color(QPalette::Highlight));
      text = palette().color(QPalette::HighlightedText);
    }
    // This test comes last so that a disabled control overrides both the item's own colour and the
    // highlighted text colour.
    if (!enabled())
      text = palette().color(QPalette::Disabled, QPalette::Text);
    p.setPen(text);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  }

  void paint_value(QPainter& p, const QRect& rect, const CPropertyTreeItem& item) const {
    p.fillRect(rect, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    // An item kind without an editor of the control's (a combo item of a library) shows its
    // value text.
    const auto* editor_item = dynamic_cast<const CPropertyTreeEditorItem*>(&item);
    // The ground and bottom line are already drawn at this point. The text is left out while the
    // editor has the focus, since the editor widget lies over the same area and shows it.
    if (editor_item && (!editor_item->has_editor() || editor_item->has_focus()))
      return;
    const auto* edit = dynamic_cast<const CPropertyTreeEditItem*>(&item);
    // sync_rows chooses the text by the same three cases. Keep the two alike, or assistive tools
    // will read something other than what is painted.
    const QString text = zov::gui::to_qstring(edit ? edit->display_text() : editor_item ? editor_item->GetText() : item.value_text());
    const bool grey = item.IsReadOnly() || !enabled();
    p.setPen(grey ? palette().color(QPalette::Disabled, QPalette::Text)
                  : colour_or(item.value_text_colour(), palette(), QPalette::ButtonText));
    p.setFont(m_ctrl.font());
    // The area comes from value_rect, not from the cell, because the editor is placed by
    // value_rect too; text and editor then start from the same rectangle.
    const QRect area = m_ctrl.value_rect(item).adjusted(3, 1, -2, -1);
    if (edit && edit->is_multi_line())
      p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    else
      p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }

  CPropertyTreeCtrl& m_ctrl;
};

// The list window: the rows, and the mouse and keys that go to the tree.
class CPropertyTreeList : public QTreeWidget {
public:
  // This runs while the control is still initialising its members. m_tree already exists, being
  // declared before m_list, but the row and editor maps do not, so nothing here may use them.
  explicit CPropertyTreeList(CPropertyTreeCtrl& ctrl) : QTreeWidget(&ctrl), m_ctrl(ctrl) {
    zov::gui::set_control_id(this, CPropertyTreeCtrl::list_id);
    setColumnCount(2);
    setHeaderLabels({zov::gui::text(CPropertyTreeCtrl::property_column_text), zov::gui::text(CPropertyTreeCtrl::value_column_text)});
    setHeaderHidden(true);
    // The tree lays the rows out itself: indents, the gutter and the expand buttons are
    // drawn where its hit test finds them.
    setIndentation(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Selection is the tree's: draw_label paints the highlight from IsSelected, and a selection
    // kept by Qt would be a second one beside it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setUniformRowHeights(false);
    // The scroll bar's value and the tree's scroll offset are exchanged unchanged, in pixels.
    // Scrolling per item would make the bar count rows instead.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // over the divider or an expand button.
    setMouseTracking(true);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setItemDelegate(new PropertyRowDelegate(ctrl));
    // Only the user's scrolling should reach the tree. The flag blocks the value set by sync_rows,
    // and the comparison drops a value the tree already has.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
      if (!m_ctrl.m_syncing && value != m_ctrl.m_tree.scroll_offset())
        m_ctrl.m_tree.set_scroll_offset(value);
    });
  }

protected:
  QPoint at(const QMouseEvent* event) const { return event->position().toPoint(); }

  // The base class is not called, so Qt changes no current item of its own and the tree alone
  // interprets the click.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton)
      return;
    // The focus moves first: an open editor then loses it to the list, and editor_focus_out
    // commits its text before the tree acts on the click.
    setFocus(Qt::MouseFocusReason);
    m_ctrl.m_tree.left_button_down(at(event).x(), at(event).y());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    PropertyTree& tree = m_ctrl.m_tree;
    // The tree handles the move before it is asked for a hit, so the cursor is chosen from the
    // state after the move. During a column drag the split cursor stays even when the pointer is
    // off the divider.
    tree.mouse_move(at(event).x(), at(event).y());
    const int where = tree.HitTest(at(event).x(), at(event).y());
    viewport()->setCursor(tree.dragging_column() || where == proptree::hit::divider ? Qt::SplitHCursor
                          : where == proptree::hit::button                         ? Qt::PointingHandCursor
                                                                                   : Qt::ArrowCursor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton)
      m_ctrl.m_tree.left_button_up(at(event).x(), at(event).y());
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton)
      m_ctrl.m_tree.double_click(at(event).x(), at(event).y());
  }
  void wheelEvent(QWheelEvent* event) override {
    // The tree scrolls itself, so the base class is not called; the new offset comes back to the
    // scroll bar through sync_rows. Taking the focus commits an open editor, as a click does.
    if (m_ctrl.isEnabled()) {
      setFocus(Qt::MouseFocusReason);
      m_ctrl.m_tree.wheel(event->angleDelta().y());
    }
  }

  // Tab and Backtab move within the tree, as the list asks for every key.
  bool event(QEvent* event) override {
    // Tab has to be caught here, because QWidget::event uses it to move the focus between widgets
    // before keyPressEvent would see it.
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; either one means
        // backwards.
        m_ctrl.m_tree.key(proptree::Key::tab, key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        return true;
      }
    }
    return QTreeWidget::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    using proptree::Key;
    static const std::map<int, Key> keys{{Qt::Key_Return, Key::enter}, {Qt::Key_Enter, Key::enter},
                                         {Qt::Key_Home, Key::home},    {Qt::Key_End, Key::end},
                                         {Qt::Key_Left, Key::left},    {Qt::Key_Right, Key::right},
                                         {Qt::Key_Up, Key::up},        {Qt::Key_Down, Key::down}};
    const auto found = keys.find(event->key());
    if (found == keys.end()) {
      // An ignored event goes on to the parent widget, so keys the tree has no use for, such as
      // Escape, can still serve a surrounding dialog.
      event->ignore();
      return;
    }
    m_ctrl.m_tree.key(found->second, event->modifiers() & Qt::ShiftModifier);
  }

  void resizeEvent(QResizeEvent* event) override {
    QTreeWidget::resizeEvent(event);
    // The viewport's size is passed, not the widget's, as frame and scroll bar take their share of
    // the widget.
    m_ctrl.m_tree.set_client_size(viewport()->width(), viewport()->height());
  }

  // Left empty so that Qt draws no branch lines or arrows of its own; drawRow draws the button
  // instead.
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

  // The gutter and the expand button, where the tree's hit test finds them.
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cells are painted first because they start at the left edge; the gutter fill then covers
    // what they drew there.
    QTreeWidget::drawRow(painter, option, index);
    const bool grey = (m_ctrl.m_tree.tree_style() & proptree::tree_style::grey_gutter) || !m_ctrl.isEnabled();
    painter->fillRect(QRect(0, option.rect.top(), PropertyTree::gutter, option.rect.height()),
                      grey ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    const CPropertyTreeItem* item = item_of(index);
    if (!item || !item->has_children())
      return;
    // For row_x 0 and a row top of 40 the button covers 4 to 12 across and 45 to 53 down. drawRect
    // with size 8 outlines those 9 pixels, and the strokes cross at the centre, 8 and 49.
    const int x = item->row_x() + 4;
    const int y = option.rect.top() + 5;
    painter->save();
    painter->setPen(palette().color(QPalette::Dark));
    if (!item->is_category())
      painter->fillRect(x, y, 9, 9, palette().color(QPalette::Base));
    painter->drawRect(x, y, 8, 8);
    painter->setPen(Qt::black);
    painter->drawLine(x + 2, y + 4, x + 6, y + 4);
    // The horizontal stroke alone is a minus; the vertical one makes it a plus for a collapsed
    // item.
    if (!item->IsExpanded())
      painter->drawLine(x + 4, y + 2, x + 4, y + 6);
    painter->restore();
  }

  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Dark));
    // Drawn after the rows and over the full viewport height, so the gutter line also runs on
    // below the last row.
    p.drawLine(PropertyTree::gutter, 0, PropertyTree::gutter, viewport()->height());
    if (m_ctrl.m_tree.dragging_column()) {
      QBrush hatch(palette().color(QPalette::WindowText), Qt::Dense4Pattern);
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(m_ctrl.m_tree.drag_x(), 0, 4, viewport()->height(), hatch);
    }
  }

private:
  CPropertyTreeCtrl& m_ctrl;
};

// The description pane: the focused item's label and description.
class CPropertyTreeInfo : public QWidget {
public:
  explicit CPropertyTreeInfo(CPropertyTreeCtrl& ctrl) : QWidget(&ctrl), m_ctrl(ctrl) {
    zov::gui::set_control_id(this, CPropertyTreeCtrl::info_id);
  }

  // What the pane shows: a title and a text (both empty when it shows nothing).
  std::pair<QString, QString> texts() const {
    // A focused item takes precedence; the placeholder texts appear only without one and only if
    // the tree style asks for them.
    if (const CPropertyTreeItem* item = m_ctrl.GetFocusedItem())
      return {zov::gui::to_qstring(item->GetLabelText()), zov::gui::to_qstring(item->GetInfoText())};
    if (m_ctrl.m_tree.tree_style() & proptree::tree_style::placeholder)
      return {zov::gui::text(CPropertyTreeCtrl::no_item_selected_text), zov::gui::text(CPropertyTreeCtrl::select_an_item_text)};
    return {};
  }

  void update_accessible_texts() {
    const auto [title, text] = texts();
    setAccessibleName(title);
    setAccessibleDescription(text);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Dark));
    // An outline reaches one pixel beyond the given width and height, so for a pane 200 wide a
    // rectangle of 199 ends on the last visible column.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const auto [title, text] = texts();
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::Text));
    const QRect area = rect().adjusted(4, 4, -4, -4);
    p.setFont(bold(font()));
    // The height is taken from the bold font just set, so the description starts right below the
    // title line.
    const int title_height = QFontMetrics(p.font()).height();
    p.drawText(QRect(area.left(), area.top(), area.width(), title_height), Qt::AlignLeft | Qt::TextSingleLine, title);
    p.setFont(font());
    p.drawText(area.adjusted(0, title_height, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  }

private:
  CPropertyTreeCtrl& m_ctrl;
};

CPropertyTreeCtrl::CPropertyTreeCtrl(QWidget* parent)
    : QWidget(parent), m_list(new CPropertyTreeList(*this)), m_info(new CPropertyTreeInfo(*this)) {
  m_tree.set_editor_host(this);
  // The tree holds no fonts, so it measures labels through this call. The font is read at each
  // call, which keeps the measure in step with what the delegate draws after a font change.
  m_tree.set_text_measure([this](const std::string& text, bool is_bold) {
    return QFontMetrics(is_bold ? bold(font()) : font()).horizontalAdvance(zov::gui::to_qstring(text));
  });
  lay_out();
}

// Members are destroyed in reverse order of declaration, so both maps are gone before m_tree. The
// tree has to lose its host here, or a callback during its own teardown would reach dead maps.
CPropertyTreeCtrl::~CPropertyTreeCtrl() {
  // The editors are child windows that go with the list.
  m_tree.set_editor_host(nullptr);
}

void CPropertyTreeCtrl::Create(const QRect& rect, unsigned tree_style, int id) {
  // A notify bit already set on the tree survives; all other style bits are replaced by the given
  // ones.
  m_tree.set_tree_style(tree_style | (m_tree.tree_style() & proptree::tree_style::notify));
  m_tree.set_control_id(id);
  zov::gui::set_control_id(this, id);
  setGeometry(rect);
  // Needed even though setGeometry may send a resize: with an unchanged size no resize event
  // comes, yet the pane bit may have changed.
  lay_out();
  show();
}

void CPropertyTreeCtrl::set_accessible_name(const QString& name) {
  setAccessibleName(name);
  m_list->setAccessibleName(name);
}

void CPropertyTreeCtrl::lay_out() {
  const bool pane = m_tree.tree_style() & proptree::tree_style::info_pane;
  m_info->setVisible(pane);
  // At height 200 with the pane, the list gets 150 and the pane 50. At height 30 the list gets 0
  // and the pane the 30 that are left.
  const int list_height = pane ? std::max(0, height() - info_height) : height();
  m_list->setGeometry(0, 0, width(), list_height);
  if (pane)
    m_info->setGeometry(0, list_height, width(), height() - list_height);
}

void CPropertyTreeCtrl::resizeEvent(QResizeEvent*) { lay_out(); }

// Qt also sends EnabledChange when a parent is disabled or enabled, so the tree follows that too.
// The redraw is needed because the painting chooses its greys by isEnabled.
void CPropertyTreeCtrl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    m_tree.set_enabled(isEnabled());
    redraw();
  }
}

QTreeWidget* CPropertyTreeCtrl::list() const { return m_list; }

QTreeWidgetItem* CPropertyTreeCtrl::row(const CPropertyTreeItem& item) const {
  const auto found = m_rows.find(&item);
  return found == m_rows.end() ? nullptr : found->second;
}

QWidget* CPropertyTreeCtrl::editor(const CPropertyTreeItem& item) const {
  const auto found = m_editors.find(&item);
  return found == m_editors.end() ? nullptr : found->second;
}

QRect CPropertyTreeCtrl::row_rect(const CPropertyTreeItem& item) const {
  // row_y counts from the top of the whole content: 120 with a scroll offset of 50 gives a top of
  // 70. A row scrolled off above has a negative top.
  return {0, item.row_y() - m_tree.scroll_offset(), m_list->viewport()->width(), item.GetItemHeight()};
}

QRect CPropertyTreeCtrl::value_rect(const CPropertyTreeItem& item) const {
  const QRect row = row_rect(item);
  const int left = m_tree.GetColumn() + PropertyTree::divider_reach;
  // QRect::right is the last pixel inside, hence the + 1: a row 300 wide with left at 103 gives a
  // width of 197. The width stops at 0 when the column lies beyond the edge, and the height leaves
  // the row's bottom line uncovered.
  return {left, row.top(), std::max(0, row.right() + 1 - left), row.height() - 1};
}

void CPropertyTreeCtrl::item_inserted(CPropertyTreeItem& item) {
  QTreeWidgetItem* row = nullptr;
  if (item.is_category()) {
    row = new QTreeWidgetItem(m_list);
    // Spanning has an effect only on an item that already belongs to a tree widget, so it follows
    // the construction with m_list.
    row->setFirstColumnSpanned(true);
  } else {
    // The parent must have been inserted before: at throws std::out_of_range when it has no row.
    // The texts are not set here but by the next sync_rows.
    row = new QTreeWidgetItem(m_rows.at(item.GetParentItem()));
  }
  row->setData(0, item_role, QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
  row->setData(1, item_role, QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
  m_rows[&item] = row;
}

void CPropertyTreeCtrl::item_removing(CPropertyTreeItem& item) {
  // Deleting a row deletes the rows under it as well. Children must therefore be reported before
  // their parent, or their entries in m_rows would point to freed rows. An item without a row is
  // ignored.
  const auto found = m_rows.find(&item);
  if (found == m_rows.end())
    return;
  delete found->second; // its children's rows went before it
  m_rows.erase(found);
}

// The rows' texts (for assistive tools), their expansion and the column, from the tree.
void CPropertyTreeCtrl::sync_rows() {
  // The flag is cleared at the end, not restored, so a run inside another guarded section would
  // lift that guard early.
  m_syncing = true;
  for (const auto& [item, row] : m_rows) {
    row->setText(0, zov::gui::to_qstring(item->GetLabelText()));
    const auto* edit = dynamic_cast<const CPropertyTreeEditItem*>(item);
    const auto* editor_item = dynamic_cast<const CPropertyTreeEditorItem*>(item);
    row->setText(1, zov::gui::to_qstring(edit ? edit->display_text() : editor_item ? editor_item->GetText() : item->value_text()));
    row->setToolTip(0, zov::gui::to_qstring(item->GetInfoText()));
    if (row->isExpanded() != item->IsExpanded())
      row->setExpanded(item->IsExpanded());
  }
  m_list->setColumnWidth(0, m_tree.GetColumn());
  // The layout comes before the scroll value because it sets the bar's range. With an old range up
  // to 100, an offset of 180 would be cut to 100.
  m_list->doItemsLayout();
  m_list->verticalScrollBar()->setValue(m_tree.scroll_offset());
  m_syncing = false;
}

void CPropertyTreeCtrl::redraw() {
  // The widgets are brought up to date first; the update calls below only request painting, which
  // happens later from the event loop.
  sync_rows();
  m_info->update_accessible_texts();
  m_list->viewport()->update();
  m_info->update();
}

QWidget* CPropertyTreeCtrl::make_editor(CPropertyTreeEditorItem& item) {
  // Editors are children of the viewport, so they are clipped to the list and share the
  // coordinates of value_rect. In each branch the first value is set before the signal is
  // connected, so that loading it is not taken for an edit. The handlers keep a pointer or
  // reference to the item, which therefore has to outlive its editor.
  QWidget* viewport = m_list->viewport();
  if (auto* date = dynamic_cast<CPropertyTreeDateItem*>(&item)) {
    auto* picker = new QDateTimeEdit(viewport);
    picker->setDisplayFormat(zov::gui::to_qstring(date->format()));
    // Only a format with a day field gets the calendar; one such as HH:mm leaves the plain spin
    // buttons.
    picker->setCalendarPopup(date->format().find('d') != std::string::npos);
    const QDateTime value = QDateTime::fromString(zov::gui::to_qstring(item.GetText()), zov::gui::to_qstring(date->format()));
    // Text that does not fit the format leaves the picker at its default, and the item's text
    // stays as it is.
    if (value.isValid())
      picker->setDateTime(value);
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, date](const QDateTime& changed) {
      if (!m_syncing)
        date->SetText(changed.toString(zov::gui::to_qstring(date->format())).toStdString());
    });
    return picker;
  }
  // The cast is unchecked: an editor item that is not a date item has to be an edit item. Another
  // kind needs its own branch above.
  auto& edit = static_cast<CPropertyTreeEditItem&>(item);
  if (edit.is_multi_line()) {
    auto* text = new QPlainTextEdit(viewport);
    text->setPlainText(zov::gui::to_qstring(item.GetText()));
    text->setReadOnly(item.IsReadOnly());
    zov::controls::keep_8bit(*text); // the items' texts are kept as drawings and device texts keep them
    connect(text, &QPlainTextEdit::textChanged, this, [this, text, &item] {
      if (!m_syncing)
        item.SetText(text->toPlainText().toStdString());
    });
    return text;
  }
  // A field of digits takes a whole number, refusing a decimal sign or any other slip.
  QLineEdit* line = nullptr;
  if (edit.flags() & proptree::edit_flag::digits) {
    auto* number = new CNumEdit(viewport);
    number->SetDecimalLimit(0);
    number->SetLimits(0, zov::controls::NumEditModel::HighestLimit);
    line = number;
  } else {
    line = new QLineEdit(viewport);
    zov::controls::keep_8bit(*line);
  }
  line->setText(zov::gui::to_qstring(item.GetText()));
  line->setReadOnly(item.IsReadOnly());
  if (edit.is_password())
    line->setEchoMode(QLineEdit::Password);
  // Every change, also a refused edit put back, reaches the item.
  connect(line, &QLineEdit::textChanged, this, [this, &item](const QString& changed) {
    if (!m_syncing)
      item.SetText(changed.toStdString());
  });
  return line;
}

void CPropertyTreeCtrl::create_editor(CPropertyTreeEditorItem& item) {
  QWidget* editor = make_editor(item);
  editor->setAccessibleName(zov::gui::to_qstring(item.GetLabelText()));
  editor->setFont(font());
  // The filter is how the control learns of the editor's focus changes and of Enter.
  editor->installEventFilter(this);
  editor->hide();
  // Registered before place_editor, which finds the widget through this map.
  m_editors[&item] = editor;
  place_editor(item, true);
}

void CPropertyTreeCtrl::show_editor(CPropertyTreeEditorItem& item) {
  QWidget* editor = this->editor(item);
  if (!editor)
    return;
  if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
    text->setReadOnly(item.IsReadOnly());
  editor->setAccessibleName(zov::gui::to_qstring(item.GetLabelText()));
  editor->setGeometry(value_rect(item));
  editor->show();
  // If another editor had the focus, this makes it lose it to a window of the control, so its text
  // is committed now.
  editor->setFocus(Qt::OtherFocusReason);
  // Set directly as well as by the FocusIn event, because in an inactive window that event comes
  // only once the window is activated.
  item.set_has_focus(true);
  // With the cursor at the start, a text longer than the field shows its beginning.
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setCursorPosition(0);
  if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) {
    text->moveCursor(QTextCursor::Start);
    text->ensureCursorVisible();
  }
}

void CPropertyTreeCtrl::hide_editor(CPropertyTreeEditorItem& item) {
  if (QWidget* editor = this->editor(item)) {
    // With the flag cleared, paint_value draws the text again, and the update below repaints the
    // area the editor uncovered.
    item.set_has_focus(false);
    editor->hide();
    m_list->viewport()->update();
  }
}

// Follows a change of layout. It moves or hides an editor but does not show one; that is left to
// show_editor.
void CPropertyTreeCtrl::place_editor(CPropertyTreeEditorItem& item, bool hide_unless_focused) {
  QWidget* editor = this->editor(item);
  if (!editor)
    return;
  editor->setGeometry(value_rect(item));
  if (hide_unless_focused && !item.has_focus())
    editor->hide();
  // An item that is no longer displayed, for instance under a collapsed parent, must not leave its
  // editor floating over other rows.
  if (editor->isVisible() && !m_tree.is_displayed(&item))
    editor->hide();
}

void CPropertyTreeCtrl::destroy_editor(CPropertyTreeEditorItem& item) {
  const auto found = m_editors.find(&item);
  if (found == m_editors.end())
    return;
  // Deleting a focused widget can send it a FocusOut. With the filter still in place, that would
  // run editor_focus_out and could commit to an item that is being taken down.
  found->second->removeEventFilter(this);
  delete found->second;
  m_editors.erase(found);
}

void CPropertyTreeCtrl::editor_text_changed(CPropertyTreeEditorItem& item) {
  QWidget* editor = this->editor(item);
  m_syncing = true;
  // Text is set only when it differs, since setting it moves the cursor. When the change came from
  // typing in this very editor, the two are equal and the cursor stays. Without an editor the
  // casts give null and only the redraw remains.
  if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != zov::gui::to_qstring(item.GetText()))
    line->setText(zov::gui::to_qstring(item.GetText()));
  if (auto* text = qobject_cast<QPlainTextEdit*>(editor); text && text->toPlainText() != zov::gui::to_qstring(item.GetText()))
    text->setPlainText(zov::gui::to_qstring(item.GetText()));
  if (auto* picker = qobject_cast<QDateTimeEdit*>(editor)) {
    const auto& date = static_cast<const CPropertyTreeDateItem&>(item);
    const QDateTime value = QDateTime::fromString(zov::gui::to_qstring(item.GetText()), zov::gui::to_qstring(date.format()));
    if (value.isValid())
      picker->setDateTime(value);
  }
  m_syncing = false;
  // Called after the flag is cleared, as sync_rows raises and clears the same flag itself.
  redraw();
}

void CPropertyTreeCtrl::set_date_time(CPropertyTreeDateItem& item, const QDateTime& value) {
  // The text is what the item stores, so parts the format lacks are dropped: with HH:mm the
  // seconds are lost.
  item.SetText(value.toString(zov::gui::to_qstring(item.format())).toStdString());
  redraw();
}

QDateTime CPropertyTreeCtrl::date_time(const CPropertyTreeDateItem& item) const {
  if (auto* picker = qobject_cast<QDateTimeEdit*>(editor(item)))
    return picker->dateTime();
  // Without a picker the value is parsed from the text. Fields missing from the format get Qt's
  // defaults, and text that does not match gives an invalid QDateTime.
  return QDateTime::fromString(zov::gui::to_qstring(item.GetText()), zov::gui::to_qstring(item.format()));
}

CPropertyTreeEditorItem* CPropertyTreeCtrl::item_of_editor(QObject* editor) const {
  for (const auto& [item, window] : m_editors)
    if (window == editor)
      return const_cast<CPropertyTreeEditorItem*>(static_cast<const CPropertyTreeEditorItem*>(item));
  return nullptr;
}

// Losing the focus commits only when it goes to another window of the control (for the date
// picker: not to its own calendar).
void CPropertyTreeCtrl::editor_focus_out(CPropertyTreeEditorItem& item) {
  // By the time of FocusOut this is already the new focus widget, or null when the application
  // lost the focus. In the null case nothing is committed; the text waits in the editor, and
  // FocusIn sets the flag again on return.
  QWidget* to = QApplication::focusWidget();
  QWidget* editor = this->editor(item);
  if (to && editor && (to == editor || editor->isAncestorOf(to)))
    return;
  item.set_has_focus(false);
  if (to && isAncestorOf(to))
    item.CommitChanges();
  m_list->viewport()->update();
}

bool CPropertyTreeCtrl::eventFilter(QObject* watched, QEvent* event) {
  CPropertyTreeEditorItem* item = item_of_editor(watched);
  if (!item)
    return QWidget::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::FocusIn: item->set_has_focus(true); break;
  case QEvent::FocusOut:
    // A popup such as a context menu takes the focus only for a while, which does not count as
    // leaving the editor.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      editor_focus_out(*item);
    break;
  case QEvent::KeyPress: {
    // The editor takes every key; Enter commits unless the edit wants line breaks.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
      break;
    const auto* edit = dynamic_cast<CPropertyTreeEditItem*>(item);
    if (edit && edit->wants_return())
      break;
    item->CommitChanges();
    // The list takes the focus so that the arrow keys reach the tree again. Returning true keeps
    // Enter from the editor and from a dialog's default button.
    m_list->setFocus(Qt::OtherFocusReason);
    return true;
  }
  default: break;
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace zov::controls
