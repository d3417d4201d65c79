/*
 * Turns clicks on two arrow buttons, and Up and Down keys caught by an event filter on the buddy,
 * into changes of the buddy's number. Both paths meet in step(), which leaves the work to the
 * buddy's StepBy() unless arrow bounds are set; then it computes and clamps the number here.
 * SetBuddy() comes first, since a range, position or step given without a buddy is dropped.
 */
#include "common/controls/num_spin_ctrl.h"

#include "common/controls/num_edit.h"
#include "platform/gui/texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* arrow(Qt::ArrowType type, unsigned name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(type);
  button->setAccessibleName(zov::gui::text(name));
  // While the arrow is held, auto-repeat emits clicked again and again, so the one connection also
  // serves holding.
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  button->setMaximumHeight(12);
  return button;
}

} // namespace

CNumSpinCtrl::CNumSpinCtrl(QWidget* parent)
    : QWidget(parent), m_up(arrow(Qt::UpArrow, up_text, this)), m_down(arrow(Qt::DownArrow, down_text, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_up);
  layout->addWidget(m_down);
  setFocusPolicy(Qt::NoFocus);
  connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
  connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

CNumSpinCtrl::~CNumSpinCtrl() = default;

void CNumSpinCtrl::SetBuddy(CNumEdit* buddy) {
  if (m_buddy)
    m_buddy->removeEventFilter(this);
  m_buddy = buddy;
  if (!m_buddy)
    return;
  m_buddy->installEventFilter(this);
  // This overwrites the number the field held, so a starting value has to be set after this call.
  m_buddy->SetNumber(0.0f);
}

void CNumSpinCtrl::SetRange(float minimum, float maximum) {
  if (m_buddy)
    m_buddy->SetLimits(minimum, maximum);
}

// Without a buddy both references keep what the caller put in them.
void CNumSpinCtrl::GetRange(float& minimum, float& maximum) const {
  if (m_buddy)
    m_buddy->GetLimits(minimum, maximum);
}

void CNumSpinCtrl::SetPos(float value) {
  if (m_buddy)
    m_buddy->SetNumber(value);
}

float CNumSpinCtrl::GetPos() const { return m_buddy ? m_buddy->GetNumber() : 0.0f; }

void CNumSpinCtrl::SetStep(float step) {
  if (m_buddy)
    m_buddy->SetStep(step);
}

float CNumSpinCtrl::GetStep() const { return m_buddy ? m_buddy->GetStep() : 0.0f; }

// minimum must not exceed maximum: step() passes the pair to std::clamp, which requires that
// order.
void CNumSpinCtrl::SetArrowRange(float minimum, float maximum) { m_arrow_range.emplace(minimum, maximum); }

void CNumSpinCtrl::GetArrowRange(float& minimum, float& maximum) const {
  if (m_arrow_range) {
    minimum = m_arrow_range->first;
    maximum = m_arrow_range->second;
  } else {
    GetRange(minimum, maximum);
  }
}

void CNumSpinCtrl::step(int count) {
  if (!m_buddy)
    return;
  if (!m_arrow_range) {
    m_buddy->StepBy(count);
    return;
  }
  const auto [minimum, maximum] = *m_arrow_range;
  // With bounds 1 to 10 and step 1, 9.5 goes up to 10.5 and is clamped to 10; a typed 50 lands on
  // 10 with either arrow.
  m_buddy->SetNumber(std::clamp(m_buddy->GetNumber() + float(count) * m_buddy->GetStep(), minimum, maximum));
}

// The Up and Down keys in the buddy are its arrows. The event's type is asked first: the
// buddy's destructor sends events too, when it is no CNumEdit any more, and looking at the
// pointer to it then would read it as one.
bool CNumSpinCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == m_buddy) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly none, so Shift+Up, for example, still reaches the field.
    if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      step(key->key() == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

WholeNumberSpin make_whole_number_spin(QWidget* parent, float minimum, float maximum, float step, float value) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* edit = new CNumEdit(row);
  edit->SetDecimalLimit(0);
  auto* spin = new CNumSpinCtrl(row);
  // The buddy is attached before the range, value and step, which would otherwise be lost, and the
  // value follows because attaching resets the number to 0.
  spin->SetBuddy(edit);
  spin->SetRange(minimum, maximum);
  spin->SetPos(value);
  spin->SetStep(step);
  layout->addWidget(edit, 1);
  layout->addWidget(spin);
  row->setFocusProxy(edit);
  return {row, edit, spin};
}
