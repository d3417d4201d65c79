/*
 * Fills a list and a property tree from the same switchgear rows and keeps list, tree and caption
 * on one of them. take_switchgear_list copies the editor's list into parallel vectors, and
 * build_rows derives the rest: status codes, prefixes, row pairs, the parsed rows in library() and
 * the widgets. One index therefore means the same switchgear in the vectors, the list and the
 * tree. Configuration rebuilds the rows editable; Save composes them into texts, hands these to
 * the editor and asks for a fresh list. m_rows holds raw tree item pointers, so it is emptied
 * whenever the tree's items are deleted.
 */
#include "devicelib/ui/swg_status_view_dlg.h"

#include "devicelib/core/devicelib_ids.h"
#include "devicelib/core/library_state.h"
#include "devicelib/core/text_ops.h"
#include "devicelib/core/window_position.h"
#include "devicelib/ui/button_pictures.h"
#include "devicelib/ui/c_property_tree_combo_item.h"
#include "devicelib/ui/library_texts.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/gui/window_title.h"
#include "platform/gui/window_on_screen.h"
#include "platform/text/folder_search.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace devicelib {
namespace {

constexpr unsigned tree_style = 0x19;
// The least width of the label column; fit_label_column widens it when a label needs more.
constexpr int status_label_column = 190;

// The blanks are part of the cell's text: index 0 gives "  1   ", and show_caption has to trim the
// leading ones before it reuses the cell.
QString row_number_text(int index) { return QStringLiteral("  %1   ").arg(index + 1); }

ScreenArea area_of(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

} // namespace

CSwgStatusListCtrl::CSwgStatusListCtrl(QWidget* parent) : QTreeWidget(parent) {
  LibraryScope scope;
  setColumnCount(columns);
  setHeaderLabels({zov::gui::text(ids::no_label), zov::gui::text(ids::column_name), zov::gui::text(ids::column_config_status),
                   zov::gui::text(ids::column_ilock_status)});
  // Together 385 pixels, less than the 440 the dialog first opens with.
  const int widths[columns] = {35, 70, 140, 140};
  for (int c = 0; c < columns; ++c) {
    setColumnWidth(c, widths[c]);
    headerItem()->setTextAlignment(c, Qt::AlignCenter);
  }
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // The text colour is fixed along with the background, so a dark desktop theme cannot put light
  // text on the pale ground.
  setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(255, 255, 247); color: black; }"));
  setAccessibleName(zov::gui::text(ids::status_list_name));
}

void CSwgStatusListCtrl::add_row(int index, const QString& name, int status) {
  LibraryScope scope;
  // Naming the list as parent appends the item at the end, so rows must be added in index order
  // for the list row and the index to agree.
  auto* row = new QTreeWidgetItem(this);
  const StatusTexts texts = status_texts(status);
  row->setText(number_column, row_number_text(index));
  row->setData(number_column, Qt::UserRole, index);
  row->setText(name_column, name);
  // A text id of 0 means there is nothing to say in that column, and the cell stays empty.
  row->setText(configuration_column, texts.configuration ? zov::gui::text(texts.configuration) : QString());
  row->setText(interlocking_column, texts.interlocking ? zov::gui::text(texts.interlocking) : QString());
  for (int c = 0; c < columns; ++c)
    row->setTextAlignment(c, Qt::AlignCenter);
}

// topLevelItem answers null for a row outside the list, which gives an empty text here and makes
// set_cell do nothing.
QString CSwgStatusListCtrl::cell(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

void CSwgStatusListCtrl::set_cell(int row, int column, const QString& text) {
  if (QTreeWidgetItem* item = topLevelItem(row))
    item->setText(column, text);
}

SWGStatusViewDlg::SWGStatusViewDlg(QWidget* owner)
    : CModelessPopupDlg(QStringLiteral("pinned"), QStringLiteral("unpinned"), owner) {
  LibraryScope scope;
  setObjectName(QStringLiteral("SWGStatusViewDlg"));
  setWindowTitle(zov::gui::text(ids::status_title));
  zov::gui::keep_title_whole(*this);
  setAccessibleName(zov::gui::text(ids::status_title));
  // A caption without system menu and close box: the window goes when the editor hides it (a
  // window manager's close box, which some show anyway, asks the editor to hide it). A tool
  // window above the editor's: a window manager offers no minimising of its own, which would
  // take the editor's window with it.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  m_picture = new QLabel(this);
  m_picture->setPixmap(QIcon(QStringLiteral(":/pentrix_kuv2/status_picture.svg")).pixmap(44, 44));
  m_picture->setAccessibleName(zov::gui::text(ids::picture_name));
  m_caption = new QLabel(this);
  m_list = new CSwgStatusListCtrl(this);
  m_status = new QLabel(this);
  m_tree = new zov::controls::CPropertyTreeCtrl(this);
  m_tree->Create(QRect(0, 0, 380, 300), tree_style, property_tree_id);
  m_tree->set_accessible_name(zov::gui::text(ids::property_tree_name));
  m_configuration = new QPushButton(zov::gui::text(ids::button_configuration), this);
  m_configuration->setAccessibleName(zov::gui::text(ids::button_configuration));
  m_interlocking = new QPushButton(zov::gui::text(ids::button_interlockings), this);
  m_interlocking->setAccessibleName(zov::gui::text(ids::button_interlockings));
  // Both buttons wait for a switchgear list; build_rows enables them once there is a row to work
  // on.
  m_interlocking->setEnabled(false);
  m_configuration->setEnabled(false);
  for (QPushButton* button : {m_configuration, m_interlocking})
    button->setAutoDefault(false); // plain buttons: Return elsewhere is the window's OK
  set_button_pictures(*m_configuration, button_pictures::configuration);
  set_button_pictures(*m_interlocking, button_pictures::interlockings);
  // The property tree is not in this table because Create has already given it its id.
  const std::pair<QWidget*, int> controls[] = {{m_picture, picture_id},         {m_caption, caption_line_id},
                                               {m_list, status_list_id},        {m_status, status_line_id},
                                               {m_configuration, configuration_id}, {m_interlocking, interlocking_id}};
  for (const auto& [widget, id] : controls)
    zov::gui::set_control_id(widget, id);

  auto* top = new QHBoxLayout;
  top->addWidget(m_picture);
  top->addWidget(m_caption, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_configuration);
  buttons->addWidget(m_interlocking);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_list);
  layout->addWidget(m_status);
  layout->addWidget(m_tree, 1);
  layout->addLayout(buttons);
  // sizeHintForRow answers -1 while the list has no row to measure, and the fixed 130 is used
  // then. A row hint of 20 would give 6 * 20 + 30 = 150.
  m_list->setFixedHeight(m_list->sizeHintForRow(0) > 0 ? 6 * m_list->sizeHintForRow(0) + 30 : 130);
  resize(440, 640);

  m_tree->SetColumn(status_label_column);
  // From here on the tree's selections and commits arrive in on_tree_notify.
  m_tree->SetNotify(true, this);
  connect(m_configuration, &QPushButton::clicked, this, [this] { on_configuration(); });
  connect(m_interlocking, &QPushButton::clicked, this, [this] { on_interlocking(); });
  // The list's highlight, moved by the mouse or the keys, selects its switchgear everywhere; a
  // click on the row already shown selects it again in the drawing.
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { on_list_click(); });
  connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (m_list->indexOfTopLevelItem(item) != m_shown_row)
      on_list_click();
  });
}

// Qt deletes the child widgets in the base class's destructor, after this body, so m_tree can
// still be used here.
SWGStatusViewDlg::~SWGStatusViewDlg() {
  m_rows.clear();
  m_tree->DeleteAllItems();
}

// Only a hidden window is initialised. Calling this on a visible one keeps its place and its rows
// and just passes pinned on.
int SWGStatusViewDlg::Show(int pinned) {
  LibraryScope scope;
  if (!isVisible())
    initialise();
  return CModelessPopupDlg::Show(pinned);
}

int SWGStatusViewDlg::Hide() { return CModelessPopupDlg::Hide(); }

// store_position does nothing for an invisible window, so the place is kept only if this runs
// before the window is hidden.
void SWGStatusViewDlg::on_window_destroy() { store_position(); }

void SWGStatusViewDlg::initialise() {
  restore_position();
  m_device_type = library().host.HostGetDeviceTyp();
  m_caption->clear();
  // build_rows parses into these shared rows, so it has to run after the window is shown;
  // recreate_then keeps that order.
  library().clear_rows();
}

void SWGStatusViewDlg::restore_position() {
  const std::optional<zov::StoredPlace> stored = read_window_place(status_view_place_key);
  if (!stored) {
    place_beside_owner_window();
    return;
  }
  // A stored place of 120 by 500 is asked for as 200 by 500, so a tiny entry cannot leave a window
  // too small to use.
  setGeometry(stored->left, stored->top, std::max(stored->width(), 200), std::max(stored->height(), 200));
  // The window keeps the width its texts need, which a place stored in another language does
  // not know: the place is kept on the screen with the size the window took.
  zov::gui::keep_on_screen(*this);
}

void SWGStatusViewDlg::place_beside_owner_window() {
  const QWidget* owner = parentWidget();
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  // With no owner to stand beside, the window stays where it is.
  if (!owner || !screen)
    return;
  const QRect frame = frameGeometry();
  const StoredCorner corner = place_beside_owner(area_of(owner->frameGeometry()), frame.width(), frame.height(),
                                                 area_of(screen->availableGeometry()));
  move(corner.left, corner.top);
}

// The window's inside is kept, without a window manager's frame: the frame is unknown before a
// window is shown, and a place kept with it moved the window by the frame at every showing.
void SWGStatusViewDlg::store_position() {
  // A hidden window keeps the place stored earlier instead of overwriting it.
  if (!isVisible())
    return;
  const QRect r = geometry();
  // QRect::right() is the last pixel inside, so one is added to store the edge behind it: left 100
  // and width 440 give right() 539 and a stored 540, and the difference is the width again.
  store_window_place(status_view_place_key, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

// The mode and the row pairs are left alone; build_rows resets the pairs, and the caller sets the
// mode.
void SWGStatusViewDlg::clear_contents() {
  m_rows.clear();
  m_tree->DeleteAllItems();
  m_prefixes.clear();
  m_composite_names.clear();
  m_config_texts.clear();
  m_display_names.clear();
  m_status_codes.clear();
  clear_list();
}

// Changes only the look of the button that serves as both Interlockings and Save. What a click
// does depends on m_mode, so callers must keep the two in step.
void SWGStatusViewDlg::set_button_mode(bool save) {
  LibraryScope scope;
  const unsigned text = save ? ids::button_save : ids::button_interlockings;
  m_interlocking->setText(zov::gui::text(text));
  m_interlocking->setAccessibleName(zov::gui::text(text));
  set_button_pictures(*m_interlocking, save ? button_pictures::save : button_pictures::interlockings);
}

// Replaces everything shown and returns to view mode, so a list that arrives during configuration
// drops the edits not yet saved. The editor may call this from inside HostGetSwgData.
void SWGStatusViewDlg::take_switchgear_list(const std::vector<pentrix::dt_swg_objects_info>& list) {
  LibraryScope scope;
  set_button_mode(false);
  m_device_type = library().host.HostGetDeviceTyp();
  clear_contents();
  for (const pentrix::dt_swg_objects_info& info : list) {
    // The same index goes into m_pairs and library().rows, so this limit bounds those accesses
    // too; a sixth entry is dropped.
    if (m_composite_names.size() == static_cast<std::size_t>(config_row_count))
      break; // the relay switches five at most
    m_composite_names.push_back(info.composite_name);
    m_config_texts.push_back(info.label_name);
    m_display_names.push_back(info.caption);
  }
  m_mode = view_mode;
  build_rows(true);
}

// Rebuilds from m_config_texts and m_display_names without changing them, so configure mode can
// build its rows without a new list from the editor. Needs m_mode set beforehand, as it decides
// whether the rows are editable.
void SWGStatusViewDlg::build_rows(bool disable_unconfigured) {
  m_pairs = {};
  m_rows.clear();
  m_tree->DeleteAllItems();
  clear_list();
  m_prefixes.clear();
  m_status_codes.clear();
  const bool any = !m_config_texts.empty();
  m_configuration->setEnabled(any);
  m_interlocking->setEnabled(any);
  for (std::size_t i = 0; i < m_config_texts.size(); ++i) {
    const std::string& text = m_config_texts[i];
    RowSource source;
    source.status = config_status(text);
    m_status_codes.push_back(source.status);
    // Status 3 marks a row saved without interlocking, so its wanted is 0; every other status, 0
    // included, gives 1.
    m_pairs[i].wanted = source.status != 3 ? 1 : 0;
    // One unconfigured row is enough to block the interlocking editor for all of them. Configure
    // mode passes false, because there the same button is Save and must stay usable.
    if (disable_unconfigured && source.status == 0)
      m_interlocking->setEnabled(false);
    std::string prefix;
    // The text before '#' is kept, since save_configuration needs it to compose the text again. A
    // text with no '#', such as "SWG", is not parsed and its number stays marked as not valid.
    const std::optional<std::string> rest = split_at(text, '#', &prefix);
    m_prefixes.push_back(prefix);
    // A reference into the library's shared rows: save_configuration later takes the row's type
    // from this same entry.
    ConfigRow& row = library().rows[i];
    if (rest) {
      const int n = parse_config_row(*rest, row);
      source.number_valid = n != 0;
      m_pairs[i].number = n;
    }
    source.row = row;
    m_list->add_row(static_cast<int>(i), zov::gui::from_cp1252(m_display_names[i]), source.status);
    m_rows.push_back(build_config_row(*m_tree, static_cast<int>(i), source,
                                      m_mode == configure_mode ? RowMode::configure : RowMode::view, m_device_type));
  }
  if (!m_rows.empty())
    m_spacer_id = add_spacer(*m_tree, m_rows.back().parent);
  m_tree->ExpandAllItems();
  fit_label_column(*m_tree, status_label_column);
}

// Reads number and name back from the list's cells, so the row must already be in the list. Only
// the leading blanks of the number are trimmed.
void SWGStatusViewDlg::show_caption(int row) {
  QFont bold(QStringLiteral("Arial"));
  bold.setPixelSize(16);
  bold.setWeight(QFont::Black);
  m_caption->setFont(bold);
  std::string number = m_list->cell(row, 0).toStdString();
  trim_left(number);
  m_caption->setText(QStringLiteral("%1 %2 [%3]").arg(zov::gui::text(ids::no_label), zov::gui::to_qstring(number), m_list->cell(row, 1)));
}

// Matches without regard to case and runs through all rows, because the others have to be
// deselected. When no name matches, the caption stays empty and the list shows no highlight.
void SWGStatusViewDlg::select_rows(const std::string& composite_name) {
  LibraryScope scope;
  m_caption->clear();
  int shown = -1;
  // recreate_then empties m_rows but leaves the names, so the loop is bounded by both sizes.
  for (std::size_t i = 0; i < m_composite_names.size() && i < m_rows.size(); ++i) {
    if (zov::equal_ignoring_case(m_composite_names[i], composite_name)) {
      shown = static_cast<int>(i);
      show_caption(shown);
      m_tree->SetFocusedItem(m_rows[i].parent); // selected alone
      QFont bold = m_status->font();
      bold.setBold(true);
      m_status->setFont(bold);
    } else {
      m_rows[i].parent->Select(false);
    }
  }
  highlight_in_list(shown);
}

void SWGStatusViewDlg::clear_list() {
  m_list->clear();
  m_shown_row = -1;
}

// The list highlights the switchgear the window shows, and none when it shows none; setting
// it selects nothing again.
void SWGStatusViewDlg::highlight_in_list(int row) {
  m_shown_row = row;
  // Otherwise setCurrentItem would raise itemSelectionChanged, and on_list_click would call the
  // editor and come back here. Only the list's own signals are blocked; its selection model still
  // reports to the view, so the highlight is drawn.
  const QSignalBlocker quiet(m_list);
  QTreeWidgetItem* item = row >= 0 ? m_list->topLevelItem(row) : nullptr;
  if (item) {
    m_list->setCurrentItem(item);
    return;
  }
  // Selection and current item are separate in Qt, so both are reset.
  m_list->clearSelection();
  m_list->setCurrentItem(nullptr);
}

void SWGStatusViewDlg::set_display_name(const std::string& composite_name, const std::string& display_name) {
  for (std::size_t i = 0; i < m_composite_names.size(); ++i)
    if (zov::equal_ignoring_case(m_composite_names[i], composite_name)) {
      m_list->set_cell(static_cast<int>(i), CSwgStatusListCtrl::name_column, zov::gui::from_cp1252(display_name));
      // Kept as well as shown, so that a later build_rows does not bring the old name back.
      m_display_names[i] = display_name;
    }
}

void SWGStatusViewDlg::on_list_click() {
  LibraryScope scope;
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  // Clearing the list also raises the selection signal, with nothing selected; that must not reach
  // the editor.
  if (selected.isEmpty())
    return;
  m_caption->clear();
  QTreeWidgetItem* item = selected.front();
  const int row = m_list->indexOfTopLevelItem(item);
  if (row < 0 || row >= config_row_count || row >= static_cast<int>(m_composite_names.size()))
    return;
  library().host.HostSelectSwg(m_composite_names[row]);
  m_status->clear();
  select_rows(m_composite_names[row]);
}

long SWGStatusViewDlg::on_tree_notify(int, int code, proptree::CPropertyTreeItem* item) {
  if (!item || (code != proptree::code::selection && code != proptree::code::committed))
    return 0;
  // Values can change only in configure mode, so a commit in view mode needs no answer.
  if (code == proptree::code::committed && m_mode != configure_mode)
    return 0;
  LibraryScope scope;
  const proptree::CPropertyTreeItem* parent = item->GetParentItem();
  // A property item is found through its parent's label, and a row's parent item through its own:
  // both a property under "No. 2" and "No. 2" itself lead to index 1. This relies on each row
  // having a different label.
  const std::string label = parent && !parent->GetLabelText().empty() ? parent->GetLabelText() : item->GetLabelText();
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].label != label) {
      // Rows passed over clear the caption, so an item that matches no row leaves it empty.
      m_caption->clear();
      continue;
    }
    library().host.HostSelectSwg(m_composite_names[i]);
    show_caption(static_cast<int>(i));
    highlight_in_list(static_cast<int>(i));
    m_status->clear();
    // Shows in the list what the chosen interlocking value would mean for the status; the editor
    // learns of it only at Save.
    if (m_mode == configure_mode) {
      const bool wanted = m_rows[i].items[property::interlocking]->key() == key_yes;
      m_list->set_cell(static_cast<int>(i), CSwgStatusListCtrl::interlocking_column,
                       zov::gui::text(interlocking_status_text(m_status_codes[i], wanted)));
    }
    break;
  }
  if (code == proptree::code::selection)
    check_duplicates(m_rows, find_item(m_rows, item));
  return 0;
}

// Composes every row before handing over any. The first row with an error shows its message and
// ends the save, and the editor has then received nothing.
bool SWGStatusViewDlg::save_configuration() {
  LibraryScope scope;
  std::vector<pentrix::swg_config> configs;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const ComposedRow row = compose_config_row(row_keys(m_rows[i]), library().rows[i].type, m_prefixes[i]);
    if (row.error) {
      zov::message_box(zov::load_string(row.error), zov::load_string(ids::configurations_caption), zov::mb::Ok | zov::mb::IconWarning);
      return false;
    }
    configs.push_back({row.interlocking, row.text});
  }
  // Cut to the number of configurations, so that entry i of both lists belongs to the same
  // switchgear.
  std::vector<std::string> names(m_composite_names.begin(), m_composite_names.begin() + static_cast<long>(configs.size()));
  // Both vectors are locals, so the pointers are good only for the length of this call.
  library().host.HostSaveSwgConfigData(&configs, &names);
  return true;
}

// Hiding first stores the place and makes Show initialise again, so the window returns where it
// was. The rows go before Show, and after() runs last to fill the new contents. With this as
// context, Qt drops the queued call if the dialog is destroyed first.
void SWGStatusViewDlg::recreate_then(std::function<void()> after) {
  QMetaObject::invokeMethod(
      this,
      [this, after = std::move(after)] {
        LibraryScope scope;
        CModelessPopupDlg::Hide();
        m_rows.clear();
        m_tree->DeleteAllItems();
        clear_list();
        Show();
        after();
      },
      Qt::QueuedConnection);
}

void SWGStatusViewDlg::on_configuration() {
  // Set before the queued rebuild, which reads it to make the rows editable.
  m_mode = configure_mode;
  recreate_then([this] {
    set_button_mode(true);
    build_rows(false);
  });
}

void SWGStatusViewDlg::on_interlocking() {
  LibraryScope scope;
  if (m_mode == configure_mode) {
    // A failed save stays in configure mode with the edits still in the tree.
    if (!save_configuration())
      return;
    m_mode = view_mode;
    set_button_mode(false);
    m_interlocking->setEnabled(true);
    // The rows are not rebuilt here: they come back with the list the editor sends in answer,
    // which carries the new statuses.
    recreate_then([] { library().host.HostGetSwgData(); });
    return;
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        LibraryScope scope;
        // Copies, because a list arriving while the interlocking editor is open would replace the
        // members.
        const RowPairs pairs = m_pairs;
        const std::vector<std::string> names = m_composite_names;
        CModelessPopupDlg::Hide();
        // The editor gets this window's owner as parent, since this window is hidden meanwhile.
        // Only a saved result is passed on, but the window returns and the list is fetched again
        // in either case.
        if (m_interlocking_editor && m_interlocking_editor(pairs, parentWidget()))
          library().host.HostSaveInterlockingData(&names);
        Show();
        library().host.HostGetSwgData();
      },
      Qt::QueuedConnection);
}

} // namespace devicelib
