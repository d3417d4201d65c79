/*
 * Holds the blink state machine and the link check of a label, free of any widget. A blink is a
 * kind plus a phase bit that the owner's timer flips; the shown text and background are worked out
 * from both on each call, so the stored values are never altered.
 */
#include "common/controls/text_label_model.h"

#include <QString>
#include <QUrl>

namespace zov::controls {

// The view points into m_text, so it is valid only until the text changes.
std::string_view TextLabelModel::shown_text() const {
  if (m_blink == BlinkKind::Text && m_blink_phase)
    return {};
  return m_text;
}

std::optional<zov::gui::ColorRef> TextLabelModel::painted_background() const {
  // The phase reads the other way round than for text: a background blink starts on the system
  // colour, shows its own after the first tick (500 ms) and the system's again after the second.
  if (m_blink == BlinkKind::Background && !m_blink_phase)
    return std::nullopt; // the blink brush: the system's button face
  return m_background;
}

// One kind is held at a time, so turning either blink off also stops the other.
void TextLabelModel::start_blink(BlinkKind kind) {
  m_blink_phase = false;
  m_blink = kind;
}

void TextLabelModel::blink_text(bool on) { start_blink(on ? BlinkKind::Text : BlinkKind::None); }

void TextLabelModel::blink_background(bool on) { start_blink(on ? BlinkKind::Background : BlinkKind::None); }

void TextLabelModel::on_blink_timer() {
  if (blinking())
    m_blink_phase = !m_blink_phase;
}

bool TextLabelModel::set_link(std::string_view address) {
  // Cleared first, so that every refusal below leaves no link behind. The length limit counts
  // UTF-8 bytes before encoding.
  m_link.clear();
  if (address.size() > MaxLinkLength)
    return false;
  const QUrl url(QString::fromUtf8(address.data(), qsizetype(address.size())), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
    return false;
  m_link = url.toString(QUrl::FullyEncoded).toStdString();
  return true;
}

std::optional<std::string> TextLabelModel::click_target() const {
  if (!m_clickable || m_link.empty())
    return std::nullopt;
  return m_link;
}

} // namespace zov::controls
