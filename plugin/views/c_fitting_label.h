#pragma once
// c_fitting_label: a field of fixed width that shows as much of its text as fits, shortened by
// the suite's rule (platform/gui/shortened_text.h) so that what tells rows apart stays visible;
// a cut text carries its whole
// text as its tool tip, and assistive tools always read the whole text as the field's name.

#include <QLabel>

class c_fitting_label : public QLabel {
  Q_OBJECT

public:
  explicit c_fitting_label(const QString& text, QWidget* parent = nullptr);

  void set_whole_text(const QString& text);
  const QString& whole_text() const { return m_whole; }
  bool is_cut() const { return text() != m_whole; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void fit();

  QString m_whole;
};
