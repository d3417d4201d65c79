/*
 * Holds a row's choices as two parallel lists, keys and shown texts, with one index for the
 * current choice and one for the last committed choice; the combo box only mirrors them. Choices
 * and selection may be set before the box exists, since Create copies them into it. A user's pick
 * runs through choose, which reports the selection and then commits; between the two,
 * restore_committed can still put the old choice back. m_editing tells the placing code whether
 * the box may stay visible.
 */
#include "devicelib/ui/c_property_tree_combo_item.h"

#include "devicelib/ui/library_texts.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "common/proptree/property_tree.h"
#include "platform/gui/texts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

namespace devicelib {

CPropertyTreeComboItem::CPropertyTreeComboItem() : proptree::CPropertyTreeItem(proptree::kind::combo) {}

// The list's viewport is the box's parent and may have deleted it already; the QPointer is then
// null and the delete does nothing.
CPropertyTreeComboItem::~CPropertyTreeComboItem() { delete m_combo.data(); }

bool CPropertyTreeComboItem::Create(zov::controls::CPropertyTreeCtrl& control) {
  if (!tree() || m_combo || !control.list())
    return false;
  m_control = &control;
  m_combo = new QComboBox(control.list()->viewport());
  m_combo->setObjectName(QStringLiteral("combo_%1").arg(GetItemID()));
  m_combo->setAccessibleName(QString::fromStdString(GetLabelText()));
  m_combo->setFont(control.font());
  m_combo->setMaxVisibleItems(list_height / proptree::CPropertyTreeItem::default_row_height);
  for (const QString& text : m_texts)
    m_combo->addItem(text);
  m_combo->setCurrentIndex(m_selected);
  m_combo->hide();
  // activated comes from the user's picks, not from setCurrentIndex, so select and
  // restore_committed do not come back through choose. The lambda uses this, which holds because
  // the destructor deletes the box and with it the connection.
  QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) { choose(index); });
  place(true);
  return true;
}

void CPropertyTreeComboItem::set_choices(const std::vector<Choice>& choices) {
  LibraryScope scope;
  m_keys.clear();
  m_texts.clear();
  for (const Choice& c : choices) {
    m_keys.emplace_back(c.key);
    m_texts.push_back(c.text_id ? zov::gui::text(c.text_id) : QString::fromUtf8(c.key.data(), static_cast<int>(c.key.size())));
  }
  // An old index means nothing in the new list, so the row has no choice until select is called.
  m_selected = m_committed = -1;
  if (m_combo) {
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    for (const QString& text : m_texts)
      m_combo->addItem(text);
  }
}

void CPropertyTreeComboItem::select(int index) {
  // With three keys, 2 is kept while 3 or -5 becomes -1. The committed index follows, so a later
  // restore returns to this choice.
  m_selected = index >= 0 && index < static_cast<int>(m_keys.size()) ? index : -1;
  m_committed = m_selected;
  m_committed_text = value_text();
  if (m_combo) {
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(m_selected);
  }
}

std::string CPropertyTreeComboItem::key() const { return m_selected < 0 ? std::string() : m_keys[m_selected]; }

std::vector<std::string> CPropertyTreeComboItem::keys() const { return m_keys; }

QComboBox* CPropertyTreeComboItem::combo() const { return m_combo.data(); }

std::string CPropertyTreeComboItem::value_text() const {
  return m_selected < 0 ? std::string() : m_texts[m_selected].toStdString();
}

void CPropertyTreeComboItem::restore_committed() {
  m_selected = m_committed;
  if (m_combo) {
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(m_selected);
  }
  if (tree())
    tree()->refresh();
}

void CPropertyTreeComboItem::choose(int index) {
  if (IsReadOnly() || index < 0 || index >= static_cast<int>(m_keys.size()))
    return;
  // Only m_selected moves before the notification. If 2 was committed and the user picks 5, a
  // listener that calls restore_committed sets it back to 2, and the commit below then records 2.
  m_selected = index;
  m_selection_text = value_text();
  if (tree())
    tree()->notify(proptree::code::selection, this);
  CommitChanges();
}

void CPropertyTreeComboItem::drop_down() { m_committed_text = value_text(); }

void CPropertyTreeComboItem::OnActivate() {
  if (!m_combo || !m_control)
    return;
  drop_down();
  // Set before the box is shown: a move or refresh during editing calls place(true), which would
  // otherwise hide it.
  m_editing = true;
  QRect r = m_control->value_rect(*this);
  m_combo->setGeometry(r);
  m_combo->show();
  m_combo->raise();
  m_combo->setFocus(Qt::OtherFocusReason);
}

void CPropertyTreeComboItem::place(bool hide_unless_editing) {
  if (!m_combo || !m_control)
    return;
  m_combo->setGeometry(m_control->value_rect(*this));
  if (hide_unless_editing && !m_editing)
    m_combo->hide();
}

void CPropertyTreeComboItem::OnMove() { place(true); }
void CPropertyTreeComboItem::OnRefresh() { place(true); }

void CPropertyTreeComboItem::OnCommit() {
  m_committed = m_selected;
  m_committed_text = value_text();
  m_editing = false;
  hide_keeping_focus();
}

// A value picked by keyboard leaves the focus in the tree: hidden with the focus, the combo
// box would hand it to the next control of the window.
void CPropertyTreeComboItem::hide_keeping_focus() {
  if (!m_combo)
    return;
  if (m_combo->hasFocus() && m_control && m_control->list())
    m_control->list()->setFocus(Qt::OtherFocusReason);
  m_combo->hide();
}

void CPropertyTreeComboItem::OnDeselect() {
  m_editing = false;
  hide_keeping_focus();
}

void CPropertyTreeComboItem::OnDestroyWindow() {
  delete m_combo.data();
  // Without a control, OnActivate and place return at once; with the box gone too, Create can run
  // again for a new window.
  m_control = nullptr;
}

} // namespace devicelib
