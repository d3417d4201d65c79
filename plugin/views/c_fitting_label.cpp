#include "plugin/views/c_fitting_label.h"

#include <QEvent>
#include <QFontMetrics>

c_fitting_label::c_fitting_label(const QString& text, QWidget* parent) : QLabel(parent) { set_whole_text(text); }

void c_fitting_label::set_whole_text(const QString& text) {
  m_whole = text;
  fit();
}

void c_fitting_label::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

void c_fitting_label::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    fit();
}

// Cut in the middle: rows of one kind differ at their ends ("Oberschwingung 3", "... 5"), so
// both ends stay in sight. Assistive tools read the whole text.
void c_fitting_label::fit() {
  const QString shown = fontMetrics().elidedText(m_whole, Qt::ElideMiddle, contentsRect().width());
  if (shown != text())
    setText(shown);
  if (accessibleName() != m_whole)
    setAccessibleName(m_whole);
  const QString tip = shown == m_whole ? QString() : m_whole;
  if (tip != toolTip())
    setToolTip(tip);
}
