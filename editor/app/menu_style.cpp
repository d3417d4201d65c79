/*
 * Draws menus and menu bars in a flat look with an icon strip and drop shadows, and passes what it
 * does not handle to the proxied style. Sizes and painting must agree on the room kept for the
 * shadow. The shared style keeps two pieces of state: the screen content under each open pop-up,
 * taken when it is shown and dropped when it hides, and the global rectangle of the pressed bar
 * item. draw_bar_item records that rectangle, and draw_popup_frame reads it to join the pop-up to
 * its item.
 */
#include "editor/app/menu_style.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace pentrix {
namespace {

// Percent runs from -100 to 100: positive moves value that share of the way to 255, negative
// towards 0. For 100, 20 gives 100 + 155 * 20 / 100 = 131 and -18 gives 82. Outside that range the
// result could leave 0 to 255.
int moved_towards(int value, int percent) {
  return percent >= 0 ? value + (255 - value) * percent / 100 : value * (100 + percent) / 100;
}

// How dark a shadow pixel is: along counts from the band's start, depth from the outside in.
int shadow_step(int along, int depth) {
  // The steps are held back near the band's start, so the shadow fades in: at depth 3 the first
  // four places give 0, 1, 2 and 3.
  switch (along) {
  case 0: return 0;
  case 1: return depth >= 2 ? 1 : 0;
  case 2: return std::min(depth, 2);
  default: return depth;
  }
}

// Step 0 keeps 93 percent of the colour below, step 3 keeps 78.
int percent_of_step(int step) { return 93 - 5 * step; }

QColor face(const QPalette& palette) { return palette.color(QPalette::Button); }
QColor highlight(const QPalette& palette) { return palette.color(QPalette::Highlight); }

// The picture in one colour: its shape alone.
QPixmap silhouette(const QPixmap& picture, const QColor& colour) {
  QPixmap shape = picture;
  QPainter painter(&shape);
  // SourceIn keeps the picture's alpha and takes only the fill's colour, so transparent parts stay
  // transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(shape.rect(), colour);
  return shape;
}

} // namespace

QColor transform_colour(const QColor& colour, int lightness_percent, int saturation_percent) {
  const QColor hsl = colour.toHsl();
  // Qt gives a grey the hue -1, which fromHsl does not accept. Taking 0 does not show while the
  // saturation stays 0, as it does for the zero and negative saturation percentages used here; a
  // positive one would tint greys red.
  const int hue = std::max(0, hsl.hslHue());
  return QColor::fromHsl(hue, moved_towards(hsl.hslSaturation(), saturation_percent),
                         moved_towards(hsl.lightness(), lightness_percent));
}

// Gives the share of brightness kept at a pixel of a rectangle that includes its shadow; 100 means
// no shadow. The right band is tried first, and a corner pixel it rejects is then judged as part
// of the bottom band.
int shadow_percent(int x, int y, int width, int height) {
  const int column = width - 1 - x; // the right band, counted from the outside
  if (column >= 0 && column < MenuStyle::shadow) {
    const int row = y - MenuStyle::shadow;
    // Rounds the band's ends: the outermost column starts two rows late and the next one row late,
    // and from column 2 on each column ends a row earlier than the one before.
    if (row >= std::max(0, 2 - column) && y <= height - 3 - std::max(0, column - 1))
      return percent_of_step(shadow_step(row, column));
  }
  const int line = height - 1 - y; // the bottom band, counted from the outside
  const int along = x - MenuStyle::shadow;
  if (line < 0 || line >= MenuStyle::shadow || along < 0)
    return 100;
  const bool rounded_start = along >= 2 || line >= 2 - along;
  const bool rounded_end = along <= width - 8 || (line >= along - width + 7 && line < width - along - 4);
  return rounded_start && rounded_end ? percent_of_step(shadow_step(along, line)) : 100;
}

MenuStyle::MenuStyle() = default;

MenuStyle& MenuStyle::shared() {
  // The application's child: it goes with the application, and a menu that outlives it falls
  // back to the application's style.
  static QPointer<MenuStyle> style;
  // The QPointer turns null when the application deletes the style, so a later call makes a new
  // one rather than returning a dead object.
  if (!style) {
    style = new MenuStyle;
    style->setParent(QCoreApplication::instance());
  }
  return *style;
}

void MenuStyle::apply_to(QWidget* menu) {
  if (!menu)
    return;
  if (menu->style() != this)
    menu->setStyle(this);
  // Reaches the submenus present now, even below a menu that already had this style; one attached
  // later needs another call.
  for (QAction* action : menu->actions())
    if (action->menu())
      apply_to(action->menu());
}

void MenuStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (auto* menu = qobject_cast<QMenu*>(widget)) {
    // Keeps the items off the right and bottom bands, where draw_popup_frame paints the shadow
    // inside the menu's own rectangle.
    menu->setContentsMargins(0, 0, shadow, shadow);
    menu->installEventFilter(this);
  }
}

void MenuStyle::unpolish(QWidget* widget) {
  if (auto* menu = qobject_cast<QMenu*>(widget)) {
    menu->removeEventFilter(this);
    menu->setContentsMargins(0, 0, 0, 0);
    m_under.remove(menu);
  }
  QProxyStyle::unpolish(widget);
}

// A pop-up about to be shown keeps what lies under it, which its shadow darkens.
bool MenuStyle::eventFilter(QObject* watched, QEvent* event) {
  auto* menu = qobject_cast<QMenu*>(watched);
  if (menu && event->type() == QEvent::Show) {
    // The menu's geometry includes the shadow bands, so they are in the picture too. Without a
    // screen a null image is kept, and draw_popup_frame falls back to the face colour.
    QScreen* screen = menu->screen();
    const QRect area = menu->geometry();
    m_under[menu] = screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage()
                           : QImage();
  } else if (menu && event->type() == QEvent::Hide) {
    m_under.remove(menu);
  } else if (event->type() == QEvent::Destroy) {
    // Qt sends Destroy from the QWidget destructor, when the cast to QMenu above already gives
    // null; the pointer serves only as a key here.
    m_under.remove(static_cast<QWidget*>(watched));
  }
  return QProxyStyle::eventFilter(watched, event);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
  // One pixel for each of the three lines draw_popup_frame draws.
  case PM_MenuPanelWidth: return 3;
  case PM_MenuHMargin:
  case PM_MenuVMargin:
  case PM_MenuBarPanelWidth:
  case PM_MenuBarHMargin:
  case PM_MenuBarVMargin: return 0;
  case PM_MenuBarItemSpacing: return 0;
  case PM_SmallIconSize: return 16;
  default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returned) const {
  if (hint == SH_Menu_MouseTracking || hint == SH_MenuBar_MouseTracking)
    return 1;
  return QProxyStyle::styleHint(hint, option, widget, returned);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item)
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  // A text height of 14 makes bar items at least 20 high, separators 9 and pop-up items 16 + 4 =
  // 20.
  const int text_height = item->fontMetrics.height();
  // The '&' marks are taken out before measuring because they are not drawn as text. The shadow's
  // width is added because draw_bar_item keeps that much free at the right.
  if (type == CT_MenuBarItem)
    return {item->fontMetrics.horizontalAdvance(QString(item->text).remove(QLatin1Char('&'))) + 12 + shadow,
            std::max(text_height + 6, size.height())};
  if (type != CT_MenuItem)
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  if (item->menuItemType == QStyleOptionMenuItem::Separator)
    return {extra_width, text_height / 2 + 2};
  // The menu adds the widest key text (its tab width) itself.
  return {size.width() + extra_width, std::max(text_height + 2, 16) + 4};
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (item && element == CE_MenuItem)
    return draw_popup_item(*item, *painter);
  if (item && element == CE_MenuBarItem)
    return draw_bar_item(*item, *painter, widget);
  if (element == CE_MenuEmptyArea || element == CE_MenuBarEmptyArea) {
    painter->fillRect(option->rect, element == CE_MenuEmptyArea ? transform_colour(face(option->palette), 75, 0)
                                                                 : face(option->palette));
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  // For a QMenu both elements paint the complete frame. For other widgets PE_FrameMenu paints
  // nothing and PE_PanelMenu goes to the proxied style.
  if (element == PE_PanelMenu || element == PE_FrameMenu) {
    if (qobject_cast<const QMenu*>(widget))
      return draw_popup_frame(*option, *painter, widget);
    if (element == PE_FrameMenu)
      return;
  }
  if (element == PE_PanelMenuBar) {
    painter->fillRect(option->rect, face(option->palette));
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// The pop-up's frame: a dark line, two light ones inside it, the shadow outside it, and where
// it opened under the pressed menu-bar item, no line between the two.
void MenuStyle::draw_popup_frame(const QStyleOption& option, QPainter& painter, const QWidget* menu) const {
  const QPalette& palette = option.palette;
  const QRect panel = menu->rect().adjusted(0, 0, -shadow, -shadow);
  painter.save();
  painter.fillRect(panel, transform_colour(face(palette), 75, 0));
  painter.fillRect(QRect(panel.topLeft(), QSize(icon_strip + 3, panel.height())),
                   transform_colour(face(palette), 20, 0));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(palette.color(QPalette::Shadow));
  painter.drawRect(panel.adjusted(0, 0, -1, -1));
  painter.setPen(transform_colour(face(palette), 75, 0));
  painter.drawRect(panel.adjusted(1, 1, -2, -2));
  painter.drawRect(panel.adjusted(2, 2, -3, -3));
  const QPoint origin = menu->mapToGlobal(QPoint(0, 0));
  // Joined only when the pop-up opens directly below the pressed item, give or take a pixel: an
  // item whose bottom row is 119 accepts a pop-up top of 119 to 121. The line drawn over the dark
  // border has the pressed item's fill colour.
  if (!m_pressed.isEmpty() && std::abs(origin.y() - (m_pressed.bottom() + 1)) <= 1) {
    painter.setPen(transform_colour(face(palette), 20, 0));
    painter.drawLine(m_pressed.left() - origin.x() + 1, 0, m_pressed.right() - origin.x() - 1, 0);
  }
  // The shadow: what lay under the pop-up, darkened.
  const QImage under = m_under.value(menu);
  const int width = menu->width(), height = menu->height();
  QImage shade(width, height, QImage::Format_ARGB32_Premultiplied);
  shade.fill(Qt::transparent);
  // Only the two bands are computed: rows above the bottom band start at width - shadow. At 100
  // percent the pixel below is copied unchanged, so the cut corners look see-through; a channel of
  // 200 at 83 percent becomes 166.
  for (int y = 0; y < height; ++y)
    for (int x = std::max(0, y < height - shadow ? width - shadow : 0); x < width; ++x) {
      const int percent = shadow_percent(x, y, width, height);
      const QColor below = under.valid(x, y) ? under.pixelColor(x, y) : face(palette);
      shade.setPixelColor(x, y, percent == 100 ? below
                                               : QColor(below.red() * percent / 100, below.green() * percent / 100,
                                                        below.blue() * percent / 100));
    }
  painter.drawImage(QPoint(width - shadow, 0), shade, QRect(width - shadow, 0, shadow, height));
  painter.drawImage(QPoint(0, height - shadow), shade, QRect(0, height - shadow, width - shadow, shadow));
  painter.restore();
}

void MenuStyle::draw_popup_item(const QStyleOptionMenuItem& item, QPainter& painter) const {
  const QPalette& palette = item.palette;
  const QRect r = item.rect;
  const bool disabled = !(item.state & State_Enabled);
  const bool selected = item.state & State_Selected;
  const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
  painter.save();
  painter.fillRect(QRect(r.left(), r.top(), icon_strip, r.height()), transform_colour(face(palette), 20, 0));
  painter.fillRect(QRect(r.left() + icon_strip, r.top(), r.width() - icon_strip, r.height()),
                   transform_colour(face(palette), 75, 0));
  if (item.menuItemType == QStyleOptionMenuItem::Separator) {
    painter.setPen(transform_colour(face(palette), -18, 0));
    const int middle = r.top() + r.height() / 2;
    painter.drawLine(r.left() + text_left, middle, r.right() - 1, middle);
    painter.restore();
    return;
  }
  // The selection box comes before the check box, so the check box stays visible on top of it.
  if (selected) {
    painter.setPen(highlight(palette));
    painter.setBrush(disabled ? transform_colour(face(palette), 73, 0) : transform_colour(highlight(palette), 70, -57));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  if (checked) {
    painter.setPen(highlight(palette));
    painter.setBrush(disabled  ? transform_colour(face(palette), 73, 0)
                     : selected ? transform_colour(highlight(palette), 50, -50)
                                : transform_colour(highlight(palette), 70, -57));
    painter.drawRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.left() + 19, r.bottom() - 1)));
  }
  draw_item_picture(item, painter, selected, disabled);
  const QColor text = disabled ? transform_colour(face(palette), -18, 0) : palette.color(QPalette::Text);
  painter.setPen(text);
  // The key text follows a tab: "Open", a tab and "Ctrl+O" give the label "Open" and the key
  // "Ctrl+O".
  const int tab = item.text.indexOf(QLatin1Char('\t'));
  const QString label = tab < 0 ? item.text : item.text.left(tab);
  const int mnemonic = styleHint(SH_UnderlineShortcut, &item, nullptr, nullptr) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  QFont font = item.font;
  font.setBold(item.menuItemType == QStyleOptionMenuItem::DefaultItem);
  painter.setFont(font);
  // The key texts stand in one column, begun where the widest of them fits before the right
  // margin, and the item's text ends a gap before it.
  const QString key = tab < 0 ? QString() : item.text.mid(tab + 1);
  // The item's own key width counts too, so a smaller reserved width cannot clip it. With
  // r.right() at 199 and a width of 50 the column starts at 150 - key_right.
  const int key_width = std::max(item.reservedShortcutWidth, item.fontMetrics.horizontalAdvance(key));
  const int key_left = r.right() + 1 - key_right - key_width;
  const int text_end = key.isEmpty() ? r.right() + 1 : key_left - key_gap;
  painter.drawText(QRect(r.left() + text_left, r.top(), text_end - r.left() - text_left, r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | mnemonic, label);
  if (!key.isEmpty())
    painter.drawText(QRect(key_left, r.top(), key_width, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     key);
  if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
    QStyleOption arrow = item;
    arrow.rect = QRect(r.right() - 12, r.top(), 10, r.height());
    arrow.palette.setColor(QPalette::ButtonText, text);
    QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, &painter, nullptr);
  }
  painter.restore();
}

// The command's picture on the strip: raised above its shadow while chosen, a grey shadow
// alone while disabled; a checked item without one shows a check mark.
void MenuStyle::draw_item_picture(const QStyleOptionMenuItem& item, QPainter& painter, bool selected,
                                  bool disabled) const {
  const QPalette& palette = item.palette;
  // The picture's cell is 22 high, 16 plus 3 on each side, and is centred in the row: a row of 26
  // starts it 2 down.
  const QPoint corner = item.rect.topLeft() + QPoint(0, (item.rect.height() - 22) / 2);
  const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
  if (item.icon.isNull()) {
    if (checked) {
      QStyleOptionMenuItem mark = item;
      mark.rect = QRect(corner + QPoint(3, 3), QSize(15, 15));
      mark.state |= State_On;
      QProxyStyle::drawPrimitive(PE_IndicatorMenuCheckMark, &mark, &painter, nullptr);
    }
    return;
  }
  const QPixmap picture = item.icon.pixmap(QSize(16, 16), painter.device()->devicePixelRatioF());
  if (disabled || (selected && !checked)) {
    // A selected, enabled, unchecked item has its shadow at 4 and its picture at 2, so it seems to
    // lift off the strip. A disabled one has the shadow at 3 and no picture, even while selected.
    const bool raised = selected && !disabled;
    const QColor colour = raised ? transform_colour(highlight(palette), 50, -66) : transform_colour(face(palette), -27, 0);
    painter.drawPixmap(corner + (raised ? QPoint(4, 4) : QPoint(3, 3)), silhouette(picture, colour));
  }
  if (!disabled)
    painter.drawPixmap(corner + (selected && !checked ? QPoint(2, 2) : QPoint(3, 3)), picture);
}

void MenuStyle::draw_bar_item(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* bar) const {
  const QPalette& palette = item.palette;
  const QRect r = item.rect;
  const QRect body = r.adjusted(0, 0, -shadow, 0);
  const bool pressed = (item.state & State_Sunken) && (item.state & State_Selected);
  const bool hot = (item.state & State_Selected) && !pressed;
  painter.save();
  // Also wipes the strip at the right, which an earlier pressed state may have darkened.
  painter.fillRect(r, face(palette));
  if (pressed) {
    painter.setPen(palette.color(QPalette::Shadow));
    painter.setBrush(transform_colour(face(palette), 20, 0));
    // The bottom edge of this outline falls one row below the item, which leaves the item open
    // towards its pop-up.
    painter.drawRect(body.adjusted(0, 0, -1, 0));
    for (int c = 0; c < shadow; ++c)
      for (int y = r.top(); y <= r.bottom(); ++y) {
        // The height is overstated by two shadows, so the band's rounded lower end falls below the
        // item and the shadow runs down to its last row.
        const int percent = shadow_percent(r.width() - 1 - c, y - r.top(), r.width(), r.height() + 2 * shadow);
        const QColor base = face(palette);
        painter.setPen(QColor(base.red() * percent / 100, base.green() * percent / 100, base.blue() * percent / 100));
        painter.drawPoint(r.right() - c, y);
      }
    // Kept in global coordinates because the pop-up has its own; draw_popup_frame compares the
    // two. Only the same item painted unpressed clears it, so repainting its neighbours leaves the
    // join intact.
    if (bar)
      m_pressed = QRect(bar->mapToGlobal(body.topLeft()), body.size());
  } else if (bar && m_pressed == QRect(bar->mapToGlobal(body.topLeft()), body.size())) {
    m_pressed = QRect(); // its pop-up has closed
  }
  if (hot && (item.state & State_Enabled)) {
    painter.setPen(highlight(palette));
    painter.setBrush(transform_colour(highlight(palette), 70, -57));
    painter.drawRect(body.adjusted(0, 0, -1, -1));
  }
  painter.setPen(item.state & State_Enabled ? palette.color(QPalette::Text) : palette.color(QPalette::Dark));
  const int mnemonic = styleHint(SH_UnderlineShortcut, &item, nullptr, nullptr) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  painter.drawText(body, Qt::AlignCenter | Qt::TextSingleLine | mnemonic, item.text);
  painter.restore();
}

} // namespace pentrix
