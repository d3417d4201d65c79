/*
 * Builds the viewer's dialogs for channel information, colour, display factor, print pages and
 * export. The caller sets a dialog's plain fields, exec() runs Prepare() to carry them into the
 * controls, and an accepted dialog leaves its result in the same fields. The factor and export
 * dialogs override accept() to check the input and stay open when it does not do. The print pages
 * dialog differs: its buttons change the chart's own list of page breaks at once, without waiting
 * for Print. Channels and chart are used through pointers, so they must outlive the dialog's use
 * of them.
 */
#include "viewer/app/viewer_dialogs.h"
#include "viewer/app/kelvara_pictures.h"

#include "common/controls/num_edit.h"

#include "common/controls/eight_bit_field.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/paths.h"
#include "platform/text/plain_numbers.h"
#include "viewer/chart/chart_painter.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <QAbstractTableModel>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace viewer {
namespace {


using zov::gui::to_qcolor;

// A push button with its text and accessible name from the table.
QPushButton* button(unsigned id, QWidget* parent) {
  auto* made = new QPushButton(zov::gui::text(id), parent);
  made->setAccessibleName(zov::gui::text(id));
  return made;
}

// OK and Cancel with the table's texts; their box goes into layout.
QDialogButtonBox* ok_cancel(QDialog* dialog, QLayout* layout, bool cancel = true) {
  auto* box = new QDialogButtonBox(dialog);
  // The information and export dialogs take the first entry of the box's buttons() to be this OK
  // button.
  box->addButton(button(ids::ButtonOk, box), QDialogButtonBox::AcceptRole);
  if (cancel)
    box->addButton(button(ids::ButtonCancel, box), QDialogButtonBox::RejectRole);
  // accept() is virtual, so this connection also reaches the overrides of the factor and export
  // dialogs, and their checks run before the dialog closes.
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(box);
  return box;
}

void set_caption(QDialog* dialog, const char* object_name, const QString& title) {
  dialog->setObjectName(QString::fromLatin1(object_name));
  dialog->setWindowTitle(title);
  dialog->setAccessibleName(title);
}

// The samples of a channel, read when the list shows them (a record may hold millions).
class sample_table final : public QAbstractTableModel {
public:
  explicit sample_table(QObject* parent) : QAbstractTableModel(parent) {}
  void set_channel(CChannel* channel) {
    // The reset pair tells the view to drop its indexes and ask for the row count again; a bare
    // change of the pointer would leave it with the rows of the previous channel.
    beginResetModel();
    m_channel = channel;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    // The table is flat, so a valid parent has no children. No channel and a negative count both
    // give an empty table.
    return parent.isValid() || !m_channel ? 0 : std::max(m_channel->GetCount(), 0);
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::TextAlignmentRole)
      return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || !m_channel)
      return {};
    std::string out;
    switch (index.column()) {
    case 0: return index.row();
    // A time or value that cannot be formatted shows as an empty cell.
    case 1: return m_channel->FormatTime(index.row(), out, 1, -1) ? QString::fromStdString(out) : QString();
    default: return m_channel->ValueText(index.row(), out) ? QString::fromStdString(out) : QString();
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
      return {};
    // One title for each column; the array must grow together with the count in columnCount.
    static constexpr unsigned titles[] = {ids::ValuesSample, ids::ValuesTime, ids::ValuesValue};
    return zov::gui::text(titles[section]);
  }

private:
  CChannel* m_channel = nullptr;
};

} // namespace

// Adds the extension, given without its dot, only to a file name that has none: "run" with "txt"
// becomes "run.txt", while "run.csv" stays. A path that ends in a folder separator has no file
// name and stays as well.
std::string with_default_extension(const std::string& name, const std::string& default_extension) {
  const std::filesystem::path path(name);
  if (default_extension.empty() || path.has_extension() || path.filename().empty())
    return name;
  return name + "." + default_extension;
}

// --- Info ---

CInfoDlg::CInfoDlg(QWidget* parent) : QDialog(parent) {
  set_caption(this, "info_dialog", zov::gui::text(ids::InfoCaption));
  auto* layout = new QVBoxLayout(this);
  m_name = new QLabel(this);
  m_name->setAlignment(Qt::AlignCenter);
  m_name->setObjectName(QStringLiteral("channel_name"));
  layout->addWidget(m_name);
  auto* group = new QGroupBox(zov::gui::text(ids::InfoGroup), this);
  group->setAccessibleName(zov::gui::text(ids::InfoGroup));
  auto* group_layout = new QVBoxLayout(group);
  m_info = new QLabel(group);
  group_layout->addWidget(m_info);
  layout->addWidget(group);
  m_list = new QTableView(this);
  m_list->setAccessibleName(zov::gui::text(ids::InfoList));
  // Prepare casts the model back to sample_table without a check, so no other model may be set
  // here.
  m_list->setModel(new sample_table(m_list));
  m_list->verticalHeader()->hide();
  m_list->setSortingEnabled(false);
  for (int column = 0; column < 3; ++column)
    m_list->setColumnWidth(column, 100);
  layout->addWidget(m_list);
  // The template's OK comes before the list: the focus starts there.
  ok_cancel(this, layout, false)->buttons().front()->setFocus();
  resize(380, 420);
}

void CInfoDlg::Prepare() {
  // This comes before the null check, so that without a channel the table is emptied and does not
  // keep the previous samples.
  static_cast<sample_table*>(m_list->model())->set_channel(channel);
  if (!channel)
    return;
  QPalette palette = m_name->palette();
  palette.setColor(QPalette::WindowText, to_qcolor(channel->GetColour()));
  m_name->setPalette(palette);
  if (channel_font)
    m_name->setFont(zov::gui::to_qfont(*channel_font));
  m_name->setText(QString::fromStdString(channel->ShownName()));
  m_name->setAccessibleName(QString::fromStdString(channel->ShownName()));
  const std::string offset = zov::fixed(channel->GetOffset(), 6, 8);
  m_info->setText(QString::fromStdString(viewer_text(ids::InfoText, {channel->ShownName(), channel->ShownUnit(), offset})));
}

int CInfoDlg::exec() {
  Prepare();
  return QDialog::exec();
}

// --- Colour ---

CColorDlg::CColorDlg(QWidget* parent) : QDialog(parent) {
  set_caption(this, "colour_dialog", zov::gui::text(ids::ColourCaption));
  auto* layout = new QVBoxLayout(this);
  m_picker = new QPushButton(this);
  m_picker->setObjectName(QStringLiteral("colour_picker"));
  m_picker->setAccessibleName(zov::gui::text(ids::ColourButton));
  layout->addWidget(m_picker);
  ok_cancel(this, layout);
  // The choice of a colour is a callable member, so the click handler does not depend on the
  // colour dialog itself. A cancelled colour dialog returns an invalid colour, which becomes
  // nullopt and leaves m_picked as it was.
  pick = [this](uint32_t current) -> std::optional<uint32_t> {
    const QColor chosen = QColorDialog::getColor(to_qcolor(current), this, zov::gui::text(ids::ColourCaption));
    return chosen.isValid() ? std::optional<uint32_t>(zov::gui::to_colorref(chosen)) : std::nullopt;
  };
  connect(m_picker, &QPushButton::clicked, this, [this] {
    if (const auto chosen = pick(m_picked)) {
      m_picked = *chosen;
      ShowPicked();
    }
  });
  // m_picked is the working copy. It reaches the result field only when the dialog is accepted, so
  // Cancel keeps the caller's colour.
  connect(this, &QDialog::accepted, this, [this] { colour = m_picked; });
}

void CColorDlg::ShowPicked() {
  const QColor text = to_qcolor(m_picked);
  // The button shows the channel's name in the picked colour on white, as a preview.
  m_picker->setStyleSheet(QStringLiteral("color: %1; background-color: #ffffff;").arg(text.name()));
}

void CColorDlg::Prepare() {
  m_picked = colour;
  m_picker->setText(QString::fromStdString(channel_name));
  ShowPicked();
}

int CColorDlg::exec() {
  Prepare();
  return QDialog::exec();
}

// --- Display factor ---

CDisplayFactorDlg::CDisplayFactorDlg(QWidget* parent) : QDialog(parent) {
  set_caption(this, "factor_dialog", zov::gui::text(ids::FactorCaption));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(zov::gui::text(ids::FactorLabel), this);
  layout->addWidget(label);
  m_edit = new CNumEdit(this);
  m_edit->SetDecimalLimit(0); // the field takes digits only
  m_edit->setAccessibleName(zov::gui::text(ids::FactorLabel));
  label->setBuddy(m_edit);
  layout->addWidget(m_edit);
  ok_cancel(this, layout);
}

// Fifteen significant digits keep a long factor readable: 1234567 appears as such, where the
// default of six digits would give 1.23457e+06.
void CDisplayFactorDlg::Prepare() { m_edit->setText(QString::number(factor, 'g', 15)); }

int CDisplayFactorDlg::exec() {
  Prepare();
  return QDialog::exec();
}

// Stores the factor only when the field holds a number from minimum to maximum, both included.
// Otherwise it returns without calling QDialog::accept, so the dialog stays open with the text
// selected and the next key replaces it.
void CDisplayFactorDlg::accept() {
  const std::optional<double> entered = m_edit->TypedNumber();
  if (!entered || *entered < minimum || *entered > maximum) {
    zov::message_box(zov::load_string(ids::FactorRange), zov::load_string(ids::AppTitle), zov::mb::Ok | zov::mb::IconWarning);
    m_edit->setFocus();
    m_edit->selectAll();
    return;
  }
  factor = *entered;
  QDialog::accept();
}

// --- Print pages ---

CPrintPagesDlg::CPrintPagesDlg(QWidget* parent) : QDialog(parent) {
  set_caption(this, "print_pages_dialog", zov::gui::text(ids::PrintPagesCaption));
  auto* layout = new QVBoxLayout(this);
  // A report of one column, "Channel", 250 pixels wide.
  m_list = new QTreeWidget(this);
  m_list->setAccessibleName(zov::gui::text(ids::PrintPagesList));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setRootIsDecorated(false);
  m_list->setColumnCount(1);
  m_list->setHeaderLabels({zov::gui::text(ids::PrintPagesChannel)});
  m_list->setColumnWidth(0, 250);
  layout->addWidget(m_list);
  auto* breaks = new QHBoxLayout;
  m_insert = button(ids::PrintPagesInsert, this);
  m_remove = button(ids::PrintPagesRemove, this);
  m_insert->setEnabled(false);
  m_remove->setEnabled(false);
  breaks->addWidget(m_insert);
  breaks->addWidget(m_remove);
  layout->addLayout(breaks);
  m_count = new QLabel(this);
  m_count->setAlignment(Qt::AlignCenter);
  m_count->setObjectName(QStringLiteral("page_count"));
  layout->addWidget(m_count);
  auto* box = new QDialogButtonBox(this);
  QPushButton* print = button(ids::PrintPagesPrint, box);
  print->setAutoDefault(false);
  QPushButton* cancel = button(ids::ButtonCancel, box);
  cancel->setAutoDefault(false);
  box->addButton(print, QDialogButtonBox::AcceptRole);
  box->addButton(cancel, QDialogButtonBox::RejectRole);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CPrintPagesDlg::SelectionChanged);
  connect(m_insert, &QPushButton::clicked, this, &CPrintPagesDlg::InsertBreak);
  connect(m_remove, &QPushButton::clicked, this, &CPrintPagesDlg::RemoveBreak);
  resize(320, 400);
}

void CPrintPagesDlg::Prepare() { Fill(); }

int CPrintPagesDlg::exec() {
  Prepare();
  return QDialog::exec();
}

// The button box makes "Print" the default button when it shows; Return would print.
void CPrintPagesDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the numeric pad carries the keypad modifier, so that one is masked out and both keys
  // count as plain. With another modifier, such as Ctrl, the key goes on to QDialog, as Escape
  // does.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Rebuilds the whole list from the chart's breaks and pages. Each item carries a number that says
// what it is: r + 1 for chart row r, ~r for a manual break before row r, and 0 for an automatic
// break. Row 2 thus carries 3 and a manual break before it -3. The + 1 keeps row 0 apart from the
// automatic break, and ~ makes even row 0 negative (-1).
void CPrintPagesDlg::Fill() {
  m_list->clear();
  if (!chart)
    return;
  // The rebuilt list has no selection, so neither button has anything to act on.
  m_insert->setEnabled(false);
  m_remove->setEnabled(false);
  const auto& breaks = chart->PageBreaks();
  const auto& pages = chart->Pages();
  const auto add = [&](const QString& line, pictures::page_row kind, int data) {
    auto* item = new QTreeWidgetItem(m_list, QStringList{line});
    item->setIcon(0, pictures::print_pages_image(kind));
    item->setData(0, Qt::UserRole, data);
  };
  int count = 0;
  std::string title;
  for (int r = 0; r < static_cast<int>(chart->Recorder().Rows().size()); ++r) {
    // binary_search needs the breaks in ascending order, which InsertBreak keeps. The manual break
    // is tested first, so a page that starts at one is listed and counted once, as manual.
    if (std::binary_search(breaks.begin(), breaks.end(), r)) {
      ++count;
      add(zov::gui::text(ids::PrintPagesBreakManual), pictures::page_row::manual_break, ~r);
    } else if (std::any_of(pages.begin(), pages.end(), [r](const CPrintPage& p) { return p.first_row == r; })) {
      ++count;
      add(zov::gui::text(ids::PrintPagesBreakAutomatic), pictures::page_row::automatic_break, 0);
    }
    // A row without a name gets no line, but a break before it is still listed and counted.
    if (chart->Recorder().GetRowName(r, title))
      add(QString::fromStdString(title), pictures::page_row::chart_row, r + 1);
  }
  m_count->setText(QString::fromStdString(count == 1 ? viewer_text(ids::PrintPagesCountOne)
                                                    : viewer_text(ids::PrintPagesCount, {std::to_string(count)})));
}

// No selection gives 0, the same as an automatic break, since neither can take or lose a break.
int CPrintPagesDlg::SelectedData() const {
  const auto chosen = m_list->selectedItems();
  return chosen.isEmpty() ? 0 : chosen.front()->data(0, Qt::UserRole).toInt();
}

void CPrintPagesDlg::SelectionChanged() {
  const int data = SelectedData();
  // The sign alone decides: a chart row can take a break before it, a manual break can be removed,
  // and an automatic break allows neither.
  m_insert->setEnabled(data > 0);
  m_remove->setEnabled(data < 0);
}

void CPrintPagesDlg::InsertBreak() {
  const int data = SelectedData();
  if (data <= 0 || !chart)
    return;
  auto& breaks = chart->PageBreaks();
  const int row = data - 1;
  // Inserting at the upper bound keeps the list sorted: row 2 turns {1, 4} into {1, 2, 4}. A row
  // that already has a break is not entered twice.
  if (!std::binary_search(breaks.begin(), breaks.end(), row))
    breaks.insert(std::upper_bound(breaks.begin(), breaks.end(), row), row);
  // The pages must be worked out again before Fill reads them, or the list would show the
  // automatic breaks of the old layout.
  if (repaginate)
    repaginate();
  Fill();
}

void CPrintPagesDlg::RemoveBreak() {
  const int data = SelectedData();
  if (data >= 0 || !chart)
    return;
  auto& breaks = chart->PageBreaks();
  // ~ undoes itself: the item's -3 gives row 2 again. Erasing leaves the other breaks in order.
  breaks.erase(std::remove(breaks.begin(), breaks.end(), ~data), breaks.end());
  if (repaginate)
    repaginate();
  Fill();
}

// --- Export ---

CExportDlg::CExportDlg(QWidget* parent) : QDialog(parent) {
  set_caption(this, "export_dialog", zov::gui::text(ids::ExportCaption));
  auto* layout = new QVBoxLayout(this);
  auto* channels = new QGroupBox(zov::gui::text(ids::ExportChannels), this);
  channels->setAccessibleName(zov::gui::text(ids::ExportChannels));
  auto* channels_layout = new QVBoxLayout(channels);
  m_list = new QListWidget(channels);
  m_list->setAccessibleName(zov::gui::text(ids::ExportChannels));
  channels_layout->addWidget(m_list);
  layout->addWidget(channels);
  auto* file = new QGroupBox(zov::gui::text(ids::ExportFileName), this);
  file->setAccessibleName(zov::gui::text(ids::ExportFileName));
  auto* file_layout = new QHBoxLayout(file);
  m_edit = new QLineEdit(file);
  m_edit->setAccessibleName(zov::gui::text(ids::ExportFileName));
  zov::controls::keep_as_typed(*m_edit); // a path of the file system
  file_layout->addWidget(m_edit);
  QPushButton* browse = button(ids::ExportBrowse, file);
  file_layout->addWidget(browse);
  layout->addWidget(file);
  QDialogButtonBox* box = ok_cancel(this, layout);
  m_ok = qobject_cast<QPushButton*>(box->buttons().front());
  m_ok->setEnabled(false);
  m_ok->setDefault(true); // Return in a field presses OK, the template's first button
  // The field's text is mirrored into file_name at each change, including those made by setText.
  // Prepare and Browse rely on this: they set the text only, and the name and the state of OK
  // follow.
  connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& typed) {
    file_name = typed.toStdString();
    m_ok->setEnabled(!typed.isEmpty());
  });
  connect(browse, &QPushButton::clicked, this, &CExportDlg::Browse);
  resize(360, 420);
}

void CExportDlg::Prepare() {
  setWindowTitle(QString::fromStdString(caption));
  setAccessibleName(QString::fromStdString(caption));
  m_list->clear();
  // The items stand in the order of channel_names; accept() reads them back by position, so the
  // list must not be sorted.
  for (const std::string& name : channel_names) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  // This comes before the choice of the focus, because the change of text is what switches OK on
  // or off.
  m_edit->setText(QString::fromStdString(file_name));
  // The focus starts on OK; while OK waits for a file name, in the name's field, where Return
  // does what the greyed OK does: nothing.
  (m_ok->isEnabled() ? static_cast<QWidget*>(m_ok) : m_edit)->setFocus();
}

int CExportDlg::exec() {
  Prepare();
  return QDialog::exec();
}

// Splits the typed name for the file dialog: "data/run.txt" gives the folder "data" and the name
// "run", with the default extension passed separately. A cancelled file dialog leaves the field
// unchanged.
void CExportDlg::Browse() {
  zov::FileChoice choice;
  choice.title = caption;
  choice.filter = filter;
  choice.default_ext = default_extension;
  if (!file_name.empty()) {
    const std::filesystem::path typed(file_name);
    choice.folder = typed.parent_path().string();
    // A pattern ("*.txt") goes whole: the file dialog shows what matches it.
    choice.file_name = (zov::names_a_pattern(file_name) ? typed.filename() : typed.stem()).string();
  }
  if (const auto chosen = zov::ui_port().choose_save_file(choice))
    m_edit->setText(QString::fromStdString(*chosen));
}

// Closes the dialog only for a name that is neither empty nor a pattern. After a pattern the
// chosen file lands in the field and the dialog stays open, so the user confirms with OK once
// more.
void CExportDlg::accept() {
  if (file_name.empty()) {
    zov::message_box(zov::load_string(ids::ExportNeedsName), zov::load_string(ids::AppTitle), zov::mb::Ok);
    return;
  }
  // A name with a pattern names no file: it is the file dialog's filter, as Browse shows it.
  if (zov::names_a_pattern(file_name)) {
    Browse();
    return;
  }
  // The pattern test comes first, so no extension is added to a pattern before Browse uses it as a
  // filter.
  file_name = with_default_extension(file_name, default_extension);
  // An earlier accept may have left choices here. The new list has one entry per channel, 1 for
  // checked and 0 for not, in the order of channel_names.
  channel_choices.clear();
  for (int i = 0; i < m_list->count(); ++i)
    channel_choices.push_back(m_list->item(i)->checkState() == Qt::Checked ? 1 : 0);
  QDialog::accept();
}

// Runs the export dialog once and copies its results out before the local dialog is destroyed. A
// cancelled dialog gives nullopt, which the caller can tell from an accepted one with no channel
// checked: that one returns a name and a list of zeros.
std::optional<export_selection> export_dialog_chooser::Choose(const std::vector<std::string>& names,
                                                               const std::string& filter, const std::string& title,
                                                               const std::string& default_extension) {
  CExportDlg dialog(m_parent);
  dialog.channel_names = names;
  dialog.filter = filter;
  dialog.caption = title;
  dialog.default_extension = default_extension;
  if (zov::gui::run_modal(dialog, export_dialog_id) != QDialog::Accepted)
    return std::nullopt;
  return export_selection{dialog.file_name, dialog.channel_choices};
}

} // namespace viewer
