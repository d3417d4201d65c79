#pragma once
// A tip at a field that tells the user why the field did not take what was typed, as the
// desktop's own fields show it: a small window just below the field (above it where the screen
// ends), in the colours of a tool tip. It stays until its owner takes it away (the user's
// correction) or the field is hidden; no timer ends it (a kind of tip may end sooner: the
// refusal of a text field's character goes with the next key, click or the focus). Its text is its accessible name, and
// showing it is announced to assistive tools as an alert, so a screen reader speaks it.

#include <QLabel>


class FieldTip : public QLabel {
  Q_OBJECT

public:
  // A tip of field, owned by it; hidden until show_text.
  explicit FieldTip(QWidget& field);

  // Shows text at the field, in place of the text it showed.
  void show_text(const QString& text);
  void take_away();

  // The tip shown at field now, or null.
  static const FieldTip* shown_at(const QWidget& field);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPoint below_field() const;
  void place();

  QWidget& m_field;
};
