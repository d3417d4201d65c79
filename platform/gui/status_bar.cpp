/*
 * Keeps a row of text panes and draws them itself, in place of QStatusBar's own painting.
 * set_indicators replaces the pane list; the setters then change single panes and ask for a
 * repaint. Pane rectangles are not stored: item_rect works them out from the current widths,
 * styles and window state, and paint asks it for each pane. QStatusBar messages end up in pane 0,
 * and the idle text returns when they are cleared.
 */
#include "platform/gui/status_bar.h"

#include "platform/gui/painter_canvas.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/resource_chain.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace zov::gui {

namespace {
constexpr int TopBorder = 2;
constexpr int PaneGap = 2;
constexpr int PanePadding = 8; // text margin plus border, both sides together
} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  // The idle message comes from the program's string table; without it pane 0 stays empty
  // rather than showing a text of another language.
  m_idle_message = ResourceChain::find_string(IdleMessageId).value_or(std::string());
  // Menu prompts and other frame messages arrive as QStatusBar messages; pane 0 shows them.
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
    // A message can arrive before set_indicators has made a pane.
    if (!m_panes.empty())
      set_pane_text(0, message.isEmpty() ? m_idle_message : to_utf8(message));
  });
}

StatusBar::~StatusBar() = default;

// The new panes are built aside, so bad arguments leave the old ones as they were. A missing
// string does not stop the set-up: its pane stays, with width 0 and no text. Styles start again at
// 0, and a count of 0 removes the panes.
bool StatusBar::set_indicators(const unsigned* ids, int count) {
  if (count < 0 || (count > 0 && !ids))
    return false;
  const QFontMetrics metrics(font());
  std::vector<Pane> panes(static_cast<std::size_t>(count));
  bool complete = true;
  for (int i = 0; i < count; ++i) {
    panes[i].id = ids[i];
    if (ids[i] == SeparatorId)
      continue;
    const std::optional<std::string> text = ResourceChain::find_string(ids[i]);
    if (!text) {
      complete = false;
      continue;
    }
    panes[i].text = *text;
    panes[i].width = metrics.horizontalAdvance(to_qstring(*text));
  }
  m_panes = std::move(panes);
  // A separator has width 0, so the idle text needs a pane 0 that stretches or is given a width.
  if (!m_panes.empty() && m_panes[0].id == SeparatorId)
    m_panes[0].text = m_idle_message;
  updateGeometry();
  update();
  return complete;
}

// 0 is also SeparatorId, so the answer alone does not tell a bad index from a separator.
unsigned StatusBar::pane_id(int pane) const { return is_valid_pane(pane) ? m_panes[pane].id : 0; }
unsigned StatusBar::pane_style(int pane) const { return is_valid_pane(pane) ? m_panes[pane].style : 0; }
int StatusBar::pane_width(int pane) const { return is_valid_pane(pane) ? m_panes[pane].width : 0; }
std::string StatusBar::pane_text(int pane) const { return is_valid_pane(pane) ? m_panes[pane].text : std::string(); }

unsigned StatusBar::set_pane_style(int pane, unsigned style) {
  if (!is_valid_pane(pane))
    return 0;
  const unsigned old = std::exchange(m_panes[pane].style, style);
  update();
  return old;
}

int StatusBar::set_pane_width(int pane, int width) {
  if (!is_valid_pane(pane))
    return 0;
  const int old = std::exchange(m_panes[pane].width, std::max(0, width));
  update();
  return old;
}

void StatusBar::set_pane_text(int pane, std::string_view text) {
  if (!is_valid_pane(pane) || m_panes[pane].text == text)
    return;
  m_panes[pane].text = std::string(text);
  update();
}

int StatusBar::command_to_index(unsigned id) const {
  // Of panes with the same id, such as several separators, the first is found.
  for (int i = 0; i < pane_count(); ++i)
    if (m_panes[i].id == id)
      return i;
  return -1;
}

int StatusBar::grip_width() const {
  const QWidget* top = window();
  return top && top->isMaximized() ? 0 : height();
}

// Example: widths 100 and 40 need 2 + 108 + 48 = 158. In a bar 300 wide and 20 high, not
// maximized, extra is 300 - 20 - 158 = 122. If pane 0 stretches it spans 0 to 230, and pane 1
// spans 232 to 280, ending where the grip's room begins.
Rect StatusBar::item_rect(int pane) const {
  if (!is_valid_pane(pane))
    return {};
  int natural = PaneGap * (pane_count() - 1);
  for (const Pane& p : m_panes)
    natural += p.width + PanePadding;
  int extra = std::max(0, width() - grip_width() - natural);
  int x = 0;
  for (int i = 0; i < pane_count(); ++i) {
    int w = m_panes[i].width + PanePadding;
    // Taking extra sets it to 0, so only the first stretching pane grows.
    if ((m_panes[i].style & sbps::Stretch) && extra > 0)
      w += std::exchange(extra, 0);
    if (i == pane)
      return {x, TopBorder, x + w, height()};
    x += w + PaneGap;
  }
  return {};
}

void StatusBar::set_idle_message(std::string_view text) {
  // Compared before m_idle_message changes; a pane 0 showing another message keeps it.
  const bool showing_idle = !m_panes.empty() && m_panes[0].text == m_idle_message;
  m_idle_message = std::string(text);
  if (showing_idle)
    set_pane_text(0, m_idle_message);
}

QSize StatusBar::sizeHint() const {
  int w = 0;
  for (const Pane& p : m_panes)
    w += p.width + PanePadding + PaneGap;
  return {w, fontMetrics().height() + 2 * 4 + TopBorder};
}

QSize StatusBar::minimumSizeHint() const { return {0, sizeHint().height()}; }

void StatusBar::draw_pane_border(Canvas& canvas, const Rect& rect, unsigned style) const {
  const ColorRef light = sys_color(sys_color_index::BtnHighlight);
  const ColorRef shadow = sys_color(sys_color_index::BtnShadow);
  // Popout is tested first, so it wins when NoBorders is set too.
  if (style & sbps::Popout)
    canvas.draw_3d_rect(rect, light, shadow);
  else if (!(style & sbps::NoBorders))
    canvas.draw_3d_rect(rect, shadow, light);
}

void StatusBar::paint(Canvas& canvas) {
  Rect client{0, 0, width(), height()};
  canvas.fill_rect(client, sys_color(sys_color_index::BtnFace));
  canvas.set_font(to_logfont(font(), canvas.dpi_y()));
  canvas.set_bk_mode(BkMode::Transparent);
  canvas.set_text_color(sys_color(sys_color_index::BtnText));
  for (int i = 0; i < pane_count(); ++i) {
    Rect rect = item_rect(i);
    draw_pane_border(canvas, rect, m_panes[i].style);
    if (m_panes[i].style & sbps::Disabled)
      continue;
    rect.left += PanePadding / 2;
    rect.right -= PanePadding / 2;
    canvas.draw_text(m_panes[i].text, rect, dt::SingleLine | dt::VCenter | dt::NoPrefix);
  }
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterCanvas canvas(painter);
  paint(canvas);
}

} // namespace zov::gui
