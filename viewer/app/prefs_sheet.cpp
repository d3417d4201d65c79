#include "viewer/app/prefs_sheet.h"

#include "common/controls/eight_bit_field.h"
#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "viewer/chart/pref_fonts.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace viewer {
namespace {


// Control ids of the pages: the edits of the numbers, the lists, the font labels.
constexpr int edit_height = 1019, edit_width = 1020;
constexpr int edit_margins[4] = {1013, 1014, 1015, 1016}; // top, left, bottom, right
constexpr int edit_print_height = 1017;
constexpr int list_load = 1010, list_save = 1011;
constexpr int label_header = 1028, label_display = 1029, label_footer = 1030;
// The largest size the font dialog's size field lets be typed, as Qt's own field does; a size
// outside the Fonts page's range is refused when OK is pressed, with its message.
constexpr float largest_typed_font_size = 512;

constexpr int sample_frame = 8; // the font sample's frame and margins, above and below

// The fonts of the chart have no effects: the dialog offers neither strikeout nor underline.
// The sample beside them takes the height of their row, which has none of its own then: it
// keeps the height of a line in the largest size the page takes.
void hide_font_effects(QFontDialog& dialog) {
  for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
    effect->hide();
    if (auto* group = qobject_cast<QGroupBox*>(effect->parentWidget()))
      group->hide();
  }
  for (QLineEdit* sample : dialog.findChildren<QLineEdit*>())
    if (qobject_cast<QGroupBox*>(sample->parentWidget()) && sample->isVisibleTo(&dialog)) {
      zov::controls::keep_as_typed(*sample); // a sample text, kept nowhere
      QFont largest = sample->font();
      largest.setPointSizeF(largest_font_points);
      sample->setMinimumHeight(QFontMetrics(largest).height() + sample_frame);
    }
}

pref_font font_of(int label_id) {
  return label_id == label_header ? pref_font::head : label_id == label_display ? pref_font::display : pref_font::foot;
}

zov::gui::LogFont to_logfont(const QFont& q, const zov::gui::LogFont& previous) {
  zov::gui::LogFont font = previous;
  font.height = -(q.pixelSize() > 0 ? q.pixelSize() : static_cast<int>(std::lround(q.pointSizeF() * 96 / 72)));
  font.weight = q.weight();
  font.italic = q.italic();
  font.set_face(q.family().toStdString());
  return font;
}

// Qt's size field reads what is typed through a validator of its own, which makes 25 of
// "2,5": the size is typed into a field of whole numbers that reads by the suite's rule in its
// place, and Qt's field, hidden, only carries the number on to the dialog (and a size chosen
// in the dialog's list back).
void type_size_by_the_number_rule(QFontDialog& dialog) {
  QLineEdit* qt_size = nullptr;
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->validator())
      qt_size = edit;
  if (!qt_size || !dialog.layout())
    return;
  auto* size = new CNumEdit(&dialog);
  size->setObjectName(QStringLiteral("font_size"));
  size->SetDecimalLimit(0u);
  size->SetLimits(1, largest_typed_font_size);
  size->setText(qt_size->text());
  // Qt's field takes the focus by a click only; the size is typed by the keys alone too, as on
  // the desktop, reached by Tab after the style list.
  size->setFocusPolicy(Qt::StrongFocus);
  delete dialog.layout()->replaceWidget(qt_size, size); // the item that held Qt's field
  QWidget::setTabOrder(qt_size, size);
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->buddy() == qt_size) {
      label->setBuddy(size);
      size->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')));
    }
  qt_size->hide();
  zov::controls::keep_as_typed(*qt_size); // it carries the typed size's digits only
  qt_size->setValidator(nullptr);
  QObject::connect(size, &QLineEdit::textChanged, qt_size, [qt_size](const QString& text) {
    if (qt_size->text() != text)
      qt_size->setText(text);
  });
  QObject::connect(qt_size, &QLineEdit::textChanged, size, [size](const QString& text) {
    if (size->text() != text)
      size->setText(text);
  });
}

// The font dialog refuses a size outside the page's range with a message and stays open.
class SizeLimitedFontDialog final : public QFontDialog {
public:
  SizeLimitedFontDialog(const QFont& initial, QWidget* parent) : QFontDialog(initial, parent) {
    type_size_by_the_number_rule(*this);
  }

  void done(int result) override {
    const QFont chosen = currentFont();
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize() * 72.0 / 96.0;
    if (result == QDialog::Accepted && !font_size_allowed(points)) {
      show_message(ids::FontSizeRange, {std::to_string(int(smallest_font_points)), std::to_string(int(largest_font_points))},
                   zov::mb::Ok | zov::mb::IconWarning);
      return;
    }
    QFontDialog::done(result);
  }
};

} // namespace

double font_points(const zov::gui::LogFont& font) { return std::abs(font.height) * 72.0 / 96.0; }

bool font_size_allowed(double points) {
  const double whole = std::round(points);
  return whole >= smallest_font_points && whole <= largest_font_points;
}

int PrefsSheet::display_maximum(double zoom) { return static_cast<int>(32000 / (zoom < 1.0 ? 1.0 : zoom)); }

PrefsSheet::PrefsSheet(const CPrefs& prefs, QWidget* parent) : QDialog(parent), m_values(prefs) {
  setObjectName(QStringLiteral("preferences"));
  setWindowTitle(zov::gui::text(ids::PreferencesCaption));
  setAccessibleName(zov::gui::text(ids::PreferencesCaption));
  auto* layout = new QVBoxLayout(this);
  m_pages = new QTabWidget(this);
  m_pages->setAccessibleName(zov::gui::text(ids::PreferencesCaption));
  m_pages->addTab(display_page(), zov::gui::text(ids::PageDisplay));
  m_pages->addTab(printing_page(), zov::gui::text(ids::PagePrinting));
  m_pages->addTab(snapshot_page(), zov::gui::text(ids::PageSnapshot));
  m_pages->addTab(fonts_page(), zov::gui::text(ids::PageFonts));
  layout->addWidget(m_pages);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(zov::gui::text(ids::ButtonOk), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setAccessibleName(zov::gui::text(ids::ButtonOk));
  QPushButton* cancel = buttons->addButton(zov::gui::text(ids::ButtonCancel), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setAccessibleName(zov::gui::text(ids::ButtonCancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// A field of whole numbers 0 .. maximum with its arrows. A stored value outside the range is
// refused and the field shows 0.
QWidget* PrefsSheet::add_spin(QWidget* page, int control_id, int maximum, int step, int value, unsigned name) {
  const WholeNumberSpin field = make_whole_number_spin(page, 0, float(maximum), float(step), float(value));
  field.edit->setObjectName(QStringLiteral("edit_%1").arg(control_id));
  field.edit->setAccessibleName(zov::gui::text(name));
  m_spins[control_id] = field.spin;
  return field.row;
}

QWidget* PrefsSheet::display_page() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  const int maximum = display_maximum(m_values.GetZoom());
  for (const auto& [group_text, id, value] : {std::tuple{ids::GroupHeightPixel, edit_height, m_values.GetChannelHeight()},
                                              std::tuple{ids::GroupWidthPixel, edit_width, m_values.GetChannelWidth()}}) {
    auto* group = new QGroupBox(zov::gui::text(group_text), page);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(add_spin(group, id, maximum, 50, value, group_text));
    layout->addWidget(group);
  }
  layout->addStretch();
  return page;
}

QWidget* PrefsSheet::printing_page() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* margins = new QGroupBox(zov::gui::text(ids::GroupMargins), page);
  auto* form = new QFormLayout(margins);
  const unsigned names[4] = {ids::MarginTop, ids::MarginLeft, ids::MarginBottom, ids::MarginRight};
  for (int i = 0; i < 4; ++i) {
    QWidget* field = add_spin(margins, edit_margins[i], 100, 1, m_values.GetPrintMargin(i), names[i]);
    form->addRow(zov::gui::text(names[i]), field);
  }
  layout->addWidget(margins);
  auto* height = new QGroupBox(zov::gui::text(ids::GroupHeightMm), page);
  auto* inner = new QVBoxLayout(height);
  inner->addWidget(add_spin(height, edit_print_height, 300, 25, m_values.GetPrintChannelHeight(), ids::GroupHeightMm));
  layout->addWidget(height);
  layout->addStretch();
  return page;
}

QWidget* PrefsSheet::snapshot_page() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  for (const auto& [id, label, value] : {std::tuple{list_load, ids::SnapshotLoadLabel, m_values.GetSnapshotLoad()},
                                         std::tuple{list_save, ids::SnapshotSaveLabel, m_values.GetSnapshotSave()}}) {
    auto* list = new QComboBox(page);
    list->setObjectName(QStringLiteral("list_%1").arg(id));
    list->setAccessibleName(zov::gui::text(label));
    for (const unsigned choice : {ids::SnapshotNo, ids::SnapshotAutomatic, ids::SnapshotAsk})
      list->addItem(zov::gui::text(choice));
    list->setCurrentIndex(value >= 0 && value <= 2 ? value : -1);
    m_lists[id] = list;
    form->addRow(zov::gui::text(label), list);
  }
  m_ask = new QCheckBox(zov::gui::text(ids::SnapshotAskLabel), page);
  m_ask->setObjectName(QStringLiteral("check_1012"));
  m_ask->setAccessibleName(zov::gui::text(ids::SnapshotAskLabel));
  m_ask->setChecked(m_values.GetAskOverwrite() != 0);
  form->addRow(m_ask);
  return page;
}

QWidget* PrefsSheet::fonts_page() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  for (const auto& [id, name] : {std::pair{label_header, ids::FontHeader}, std::pair{label_display, ids::FontDisplay},
                                 std::pair{label_footer, ids::FontFooter}}) {
    auto* row = new QWidget(page);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(zov::gui::text(name), row);
    label->setObjectName(QStringLiteral("label_%1").arg(id));
    label->setAccessibleName(zov::gui::text(name));
    auto* select = new QPushButton(zov::gui::text(ids::FontSelect), row);
    select->setAccessibleName(zov::gui::text(ids::FontSelect) + QLatin1Char(' ') + zov::gui::text(name));
    line->addWidget(label, 1);
    line->addWidget(select);
    form->addRow(row);
    m_font_labels[id] = label;
    connect(select, &QPushButton::clicked, this, [this, id = id] {
      const zov::gui::LogFont font = get_font(m_values, font_of(id));
      SizeLimitedFontDialog dialog(zov::gui::to_qfont(font), this);
      dialog.setOption(QFontDialog::DontUseNativeDialog);
      hide_font_effects(dialog);
      if (zov::gui::run_modal(dialog, font_dialog_id) == QDialog::Accepted)
        choose_font(id, to_logfont(dialog.selectedFont(), font));
    });
    show_font(id);
  }
  return page;
}

bool PrefsSheet::choose_font(int label_id, const zov::gui::LogFont& font) {
  if (!font_size_allowed(font_points(font)))
    return false;
  set_font(m_values, font_of(label_id), font);
  show_font(label_id);
  return true;
}

void PrefsSheet::show_font(int label_id) {
  m_font_labels[label_id]->setFont(zov::gui::to_qfont(get_font(m_values, font_of(label_id))));
}

CNumSpinCtrl* PrefsSheet::spin(int control_id) const {
  const auto found = m_spins.find(control_id);
  return found == m_spins.end() ? nullptr : found->second;
}

QComboBox* PrefsSheet::snapshot_list(int control_id) const {
  const auto found = m_lists.find(control_id);
  return found == m_lists.end() ? nullptr : found->second;
}

CPrefs PrefsSheet::edited() const {
  CPrefs values = m_values;
  const auto whole = [this](int id) { return static_cast<int>(m_spins.at(id)->GetPos()); };
  values.SetChannelHeight(whole(edit_height));
  values.SetChannelWidth(whole(edit_width));
  for (int i = 0; i < 4; ++i)
    values.SetPrintMargin(i, whole(edit_margins[i]));
  values.SetPrintChannelHeight(whole(edit_print_height));
  values.SetSnapshotLoad(m_lists.at(list_load)->currentIndex());
  values.SetSnapshotSave(m_lists.at(list_save)->currentIndex());
  values.SetAskOverwrite(m_ask->isChecked() ? 1 : 0);
  return values;
}

void take_sheet_values(CPrefs& prefs, const CPrefs& edited) {
  prefs.SetChannelHeight(edited.GetChannelHeight());
  prefs.SetChannelWidth(edited.GetChannelWidth());
  for (int i = 0; i < 4; ++i)
    prefs.SetPrintMargin(i, edited.GetPrintMargin(i));
  prefs.SetPrintChannelHeight(edited.GetPrintChannelHeight());
  prefs.SetSnapshotLoad(edited.GetSnapshotLoad());
  prefs.SetSnapshotSave(edited.GetSnapshotSave());
  prefs.SetAskOverwrite(edited.GetAskOverwrite());
  LOGFONT font{};
  edited.GetHeadFont(font);
  prefs.SetHeadFont(font);
  edited.GetDisplayFont(font);
  prefs.SetDisplayFont(font);
  edited.GetFootFont(font);
  prefs.SetFootFont(font);
}

bool run_prefs_sheet(CPrefs& prefs, QWidget* parent) {
  PrefsSheet sheet(prefs, parent);
  if (zov::gui::run_modal(sheet, preferences_dialog_id) != QDialog::Accepted)
    return false;
  take_sheet_values(prefs, sheet.edited());
  return true;
}

} // namespace viewer
