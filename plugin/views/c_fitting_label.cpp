#include "plugin/views/c_fitting_label.h"

#include "platform/gui/shortened_text.h"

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

// Shortened by the suite's one rule, which keeps what tells rows of one kind apart (their
// numbers). Assistive tools read the whole text.
void c_fitting_label::fit() {
  const QString shown = zov::gui::shortened_to_fit(m_whole, fontMetrics(), contentsRect().width());
  if (shown != text())
    setText(shown);
  if (accessibleName() != m_whole)
    setAccessibleName(m_whole);
  const QString tip = shown == m_whole ? QString() : m_whole;
  if (tip != toolTip())
    setToolTip(tip);
}
