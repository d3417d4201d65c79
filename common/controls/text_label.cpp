/*
 * Paints the state of a TextLabelModel with a QLabel. Each visual setter changes the model first,
 * then pushes the affected part (text, colours, font or frame) into the widget, so the model stays
 * the source of what is shown. Blink ticks take the same path: the timer inverts the model's
 * phase, and text and colours are read from it again. A left click asks the model for a target and
 * hands it to an opener shared by all labels.
 */
#include "common/controls/text_label.h"

#include "platform/gui/qt_convert.h"

#include <QDesktopServices>
#include <QMouseEvent>

using zov::controls::TextLabelModel;
using zov::gui::ColorRef;
using zov::gui::to_qcolor;
using zov::gui::to_qstring;
using zov::gui::to_utf8;

namespace {

// Answers a reference to the one static opener, so that set_url_opener can swap it in place; it is
// built at first use.
CTextLabel::UrlOpener& url_opener() {
  static CTextLabel::UrlOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  return opener;
}

} // namespace

// The palette is copied before apply_colors changes it, so the copy keeps the colours to fall back
// on. Without the auto fill the Window colour would not be painted.
CTextLabel::CTextLabel(QWidget* parent)
    : QLabel(parent), m_model(zov::gui::stock_font(zov::gui::StockFont::DefaultGui)), m_system_palette(palette()),
      m_timers([this](unsigned id) { on_timer(id); }) {
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
  apply_colors();
}

CTextLabel::~CTextLabel() = default;

// An empty opener turns opening off, as mouseReleaseEvent tests it before the call. Pass the
// answered one back to restore it.
CTextLabel::UrlOpener CTextLabel::set_url_opener(UrlOpener opener) { return std::exchange(url_opener(), std::move(opener)); }

CTextLabel& CTextLabel::SetText(const QString& text) {
  m_model.set_text(to_utf8(text));
  // The name follows the text (not the blink) until the owner names the label otherwise.
  if (accessibleName().isEmpty() || accessibleName() == m_own_accessible_name) {
    // Remembering the name set here is what tells it from an owner's: after "A", an owner's
    // "Status" no longer matches and survives the next SetText.
    m_own_accessible_name = text;
    setAccessibleName(text);
  }
  show_text();
  return redrawn();
}

CTextLabel& CTextLabel::SetTextColor(ColorRef color) {
  m_model.set_text_color(color);
  apply_colors();
  return redrawn();
}

CTextLabel& CTextLabel::SetBold(bool on) {
  m_model.set_bold(on);
  return apply_font();
}

CTextLabel& CTextLabel::SetItalic(bool on) {
  m_model.set_italic(on);
  return apply_font();
}

CTextLabel& CTextLabel::SetUnderline(bool on) {
  m_model.set_underline(on);
  return apply_font();
}

CTextLabel& CTextLabel::SetHeight(int size) {
  m_model.set_height(size);
  return apply_font();
}

CTextLabel& CTextLabel::SetFaceName(const QString& face) {
  m_model.set_face_name(to_utf8(face));
  return apply_font();
}

CTextLabel& CTextLabel::SetLogFont(const zov::gui::LogFont& font) {
  m_model.set_log_font(font);
  return apply_font();
}

CTextLabel& CTextLabel::SetBkColor(ColorRef color) {
  m_model.set_background(color);
  apply_colors();
  return *this;
}

CTextLabel& CTextLabel::SetStaticEdge(bool on) {
  m_model.set_static_edge(on);
  return apply_frame();
}

CTextLabel& CTextLabel::SetFrame(bool on) {
  m_model.set_frame(on);
  return apply_frame();
}

CTextLabel& CTextLabel::BlinkText(bool on) {
  m_model.blink_text(on);
  return follow_blink();
}

CTextLabel& CTextLabel::BlinkBackground(bool on) {
  m_model.blink_background(on);
  return follow_blink();
}

CTextLabel& CTextLabel::SetClickable(bool on) {
  m_model.set_clickable(on);
  return *this;
}

CTextLabel& CTextLabel::SetLink(const QString& address) {
  m_model.set_link(to_utf8(address));
  return *this;
}

CTextLabel& CTextLabel::SetHoverCursor(const std::optional<QCursor>& cursor) {
  if (cursor)
    setCursor(*cursor);
  else
    unsetCursor();
  return *this;
}

CTextLabel& CTextLabel::follow_blink() {
  if (m_model.blinking())
    m_timers.set(TextLabelModel::BlinkTimerId, TextLabelModel::BlinkPeriodMs);
  else
    m_timers.kill(TextLabelModel::BlinkTimerId);
  return show_blink_phase();
}

// Other ids are ignored, since timers() lets an owner start timers of its own on the same object.
void CTextLabel::on_timer(unsigned id) {
  if (id != TextLabelModel::BlinkTimerId)
    return;
  m_model.on_blink_timer();
  show_blink_phase();
}

CTextLabel& CTextLabel::show_blink_phase() {
  show_text();
  apply_colors();
  return redrawn();
}

void CTextLabel::show_text() {
  const QString shown = to_qstring(m_model.shown_text());
  if (text() != shown)
    setText(shown);
}

void CTextLabel::apply_colors() {
  // Starts from the saved palette, not the current one, so that a colour from an earlier blink
  // phase cannot linger.
  QPalette colors = m_system_palette;
  if (const std::optional<ColorRef> color = m_model.text_color())
    colors.setColor(QPalette::WindowText, to_qcolor(*color));
  const std::optional<ColorRef> background = m_model.painted_background();
  colors.setColor(QPalette::Window, background ? to_qcolor(*background) : m_system_palette.color(QPalette::Button));
  setPalette(colors);
}

CTextLabel& CTextLabel::apply_font() {
  setFont(zov::gui::to_qfont(m_model.font()));
  return redrawn();
}

CTextLabel& CTextLabel::apply_frame() {
  // The static edge wins when both are set; the plain frame shows again once the edge is turned
  // off.
  if (m_model.static_edge())
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
  else if (m_model.frame())
    setFrameStyle(QFrame::Box | QFrame::Plain);
  else
    setFrameStyle(QFrame::NoFrame);
  setLineWidth(1);
  return redrawn();
}

CTextLabel& CTextLabel::redrawn() {
  // repaint() draws before returning, where update() would wait for the event loop; so do not call
  // this from a paint event.
  repaint();
  return *this;
}

void CTextLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even outside it; the rect test lets the
  // user drag off the label to cancel.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    const std::optional<std::string> target = m_model.click_target();
    if (target && url_opener())
      url_opener()(QUrl(to_qstring(*target), QUrl::StrictMode));
  }
  QLabel::mouseReleaseEvent(event);
}
