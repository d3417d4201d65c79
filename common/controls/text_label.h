#pragma once
// CTextLabel: a static text with its own text and background colours, font, frame and
// blinking text or background (timer 1, every 500 ms). A label can open a web address: only
// one set by code with SetLink (http or https), and only once SetClickable(true) made it take
// clicks; its text is never opened. Its texts are shown as plain text. Unless the owner gives
// it an accessible name of its own, its name is its text, also while the text blinks.
// Setters return the label, so that calls can be chained.

#include "common/controls/text_label_model.h"
#include "platform/gui/window_timers.h"

#include <QCursor>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QMouseEvent;

class CTextLabel : public QLabel {
  Q_OBJECT

public:
  using UrlOpener = std::function<void(const QUrl&)>;

  explicit CTextLabel(QWidget* parent = nullptr);
  ~CTextLabel() override;

  CTextLabel& SetText(const QString& text);
  CTextLabel& SetTextColor(zov::gui::ColorRef color);
  CTextLabel& SetBold(bool on);
  CTextLabel& SetItalic(bool on);
  CTextLabel& SetUnderline(bool on);
  // size: the character height in pixels.
  CTextLabel& SetHeight(int size);
  CTextLabel& SetFaceName(const QString& face);
  CTextLabel& SetLogFont(const zov::gui::LogFont& font);
  // Takes effect at the next painting.
  CTextLabel& SetBkColor(zov::gui::ColorRef color);
  CTextLabel& SetStaticEdge(bool on);
  CTextLabel& SetFrame(bool on);
  CTextLabel& BlinkText(bool on);
  CTextLabel& BlinkBackground(bool on);
  CTextLabel& SetClickable(bool on);
  // The address a click opens; anything but an http or https address clears it.
  CTextLabel& SetLink(const QString& address);
  // The cursor shown over the label; nothing: the usual one.
  CTextLabel& SetHoverCursor(const std::optional<QCursor>& cursor);

  const zov::controls::TextLabelModel& model() const { return m_model; }
  zov::gui::WindowTimers& timers() { return m_timers; }

  // What opens a clicked address (QDesktopServices by default); tests put in their own.
  // Answers the opener it replaces.
  static UrlOpener set_url_opener(UrlOpener opener);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void on_timer(unsigned id);
  // Each of these redraws the label at once and answers it.
  CTextLabel& follow_blink();
  CTextLabel& show_blink_phase();
  CTextLabel& apply_font();
  CTextLabel& apply_frame();
  CTextLabel& redrawn();
  void show_text();
  void apply_colors();

  zov::controls::TextLabelModel m_model;
  QPalette m_system_palette; // the colours of a label whose own are unset
  QString m_own_accessible_name;
  zov::gui::WindowTimers m_timers;
};
