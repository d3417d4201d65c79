/*
 * Fills a list of faces and a list of sizes when the dialog opens and hands back one of each. The
 * caller passes the title and font before running it, because on_init_dialog preselects from
 * m_face and m_size. The same two fields take the choice in on_ok, so face() and size() still give
 * the caller's values if the dialog ends without OK.
 */
#include "main/app/c_font_dialog.h"

#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "platform/core/resource_scope_port.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString to_q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Symbol fonts (their characters in the symbol area of the character set) also claim Latin.
bool is_symbol_font(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

// The font database names a family that several foundries make "Family [Foundry]", once each.
QString without_foundry(const QString& family) {
  // The test for more than 0 keeps a name that begins with the bracket from becoming empty.
  // "Courier [Abc]" gives "Courier"; a name without the closing bracket stays whole.
  const qsizetype bracket = family.indexOf(QLatin1String(" ["));
  return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

} // namespace

c_font_combo::c_font_combo(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(20);
  setMinimumContentsLength(MinimumLetters);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void c_font_combo::fill() {
  clear();
  for (const QString& family : QFontDatabase::families()) {
    const QString face_name = without_foundry(family);
    // The database is asked with the full name, duplicates are sought by the bare one: of "Courier
    // [Abc]" and "Courier [Def]" only the first makes an entry.
    if (!is_listed(family) || findText(face_name, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
      continue;
    QFont face(face_name);
    face.setPointSize(EntryPoints);
    addItem(face_name);
    setItemData(count() - 1, face, Qt::FontRole);
  }
  m_filled = true;
}

bool c_font_combo::is_listed(const QString& family) {
  return QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family) && !is_symbol_font(family);
}

int c_font_combo::preselect_index(const QStringList& entries, const QString& face, const QString& substitute) {
  if (entries.isEmpty())
    return -1;
  const auto find = [&](auto matches) {
    const auto at = std::find_if(entries.begin(), entries.end(), matches);
    return at == entries.end() ? -1 : int(at - entries.begin());
  };
  const auto equal_to = [](const QString& name) {
    return [name](const QString& entry) { return !name.isEmpty() && entry.compare(name, Qt::CaseInsensitive) == 0; };
  };
  // The order of the list is the order of preference. With the entries "Arial Black" and "Arial",
  // the face "arial" gives 1 by equality, although the prefix search alone would give 0.
  for (int index : {find(equal_to(face)),
                    find([&](const QString& entry) { return !face.isEmpty() && entry.startsWith(face, Qt::CaseInsensitive); }),
                    find(equal_to(substitute))})
    if (index >= 0)
      return index;
  return 0;
}

c_font_dialog::c_font_dialog(QWidget* parent)
    : Dialog(DialogId, parent), m_fonts(new c_font_combo), m_sizes(new QComboBox) {
  add_control(IdcFontList, m_fonts);
  add_control(IdcSizeList, m_sizes);
  auto* size_label = new QLabel;
  size_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  size_label->setBuddy(m_sizes);
  add_control(IdcSizeLabel, size_label);

  auto* fields = new QGridLayout;
  fields->addWidget(m_fonts, 0, 0, 1, 2);
  fields->addWidget(size_label, 1, 0);
  fields->addWidget(m_sizes, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(dialog_buttons::make(*this));
}

void c_font_dialog::set_font(const std::string& face, int size) {
  m_face = face;
  m_size = size;
}

int c_font_dialog::size_index(int size) {
  // Size 10 gives index 3; a size outside the table, such as 13 or the initial 0, gives index 0
  // and so 6 points.
  const auto at = std::find(Sizes.begin(), Sizes.end(), size);
  return at == Sizes.end() ? 0 : int(at - Sizes.begin());
}

QString c_font_dialog::substitute_of(const QString& face) { return QFontInfo(QFont(face)).family(); }

void c_font_dialog::on_init_dialog() {
  setWindowTitle(to_q(m_title));
  const std::string size_text = zov::load_string(SizeText);
  set_item_text(IdcSizeLabel, size_text);
  m_sizes->setAccessibleName(to_q(size_text));
  m_fonts->setAccessibleName(to_q(zov::load_string(FontListName)));

  // The number also goes in as item data, which on_ok reads back without parsing the text.
  for (int size : Sizes)
    m_sizes->addItem(QString::number(size), size);
  m_sizes->setCurrentIndex(size_index(m_size));

  m_fonts->fill();
  QStringList entries;
  for (int i = 0; i < m_fonts->count(); ++i)
    entries << m_fonts->itemText(i);
  const QString face = to_q(m_face);
  m_fonts->setCurrentIndex(c_font_combo::preselect_index(entries, face, substitute_of(face)));
}

void c_font_dialog::on_ok() {
  // An empty face list has the index -1; m_face then keeps the face that was passed in.
  if (m_fonts->currentIndex() >= 0)
    m_face = m_fonts->currentText().toStdString();
  m_size = m_sizes->currentData().toInt();
  end_dialog(zov::IdOk);
}
