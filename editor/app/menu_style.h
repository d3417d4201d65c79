#pragma once
// The editor's own look of its menu bar, pop-up menus and context menu: a light icon strip on
// the left of every pop-up with the command's picture on it (raised above its shadow while
// the item is chosen, a grey shadow alone while disabled), a tinted highlight rectangle, a
// thin dark frame with a soft shadow of four pixels at the right and bottom of each pop-up,
// and a pressed menu-bar item that merges with the pop-up opened under it. Every colour is
// one of the palette's (button face, highlight, dark shadow, text), made lighter or paler by
// transform_colour. Texts, pictures, key texts and mnemonics stay the menus' own.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>

class QMenu;
class QPainter;
class QStyleOptionMenuItem;
class QWidget;

namespace pentrix {

// The colour with its lightness and saturation moved by percent: a positive p moves a value
// towards full by p per cent of what is left, a negative one towards none by -p per cent.
QColor transform_colour(const QColor& colour, int lightness_percent, int saturation_percent);

// The percentage a shadow pixel keeps of what lies under it, in a pop-up of width x height,
// or 100 where (x, y) is not in its shadow: the four right-most columns and the four bottom
// rows, fading towards the outside and rounded at the corners.
int shadow_percent(int x, int y, int width, int height);

class MenuStyle final : public QProxyStyle {
public:
  static constexpr int shadow = 4;       // pixels at a pop-up's right and bottom
  static constexpr int icon_strip = 22;  // the width of a pop-up's icon strip
  static constexpr int text_left = 30;   // where an item's text starts
  static constexpr int key_gap = 16;     // the least room between an item's text and its key text
  static constexpr int key_right = 12;   // the room right of the key texts' column
  // An item's width beyond its texts; the menu adds the widest key text (its column) itself.
  static constexpr int extra_width = text_left + key_gap + key_right;

  MenuStyle();
  /// The editor's one menu style.
  static MenuStyle& shared();

  /// Gives the menu bar or menu this look, with every pop-up it opens.
  void apply_to(QWidget* menu);

  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void draw_popup_item(const QStyleOptionMenuItem& item, QPainter& painter) const;
  void draw_item_picture(const QStyleOptionMenuItem& item, QPainter& painter, bool selected, bool disabled) const;
  void draw_bar_item(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* bar) const;
  void draw_popup_frame(const QStyleOption& option, QPainter& painter, const QWidget* menu) const;

  // What lay on the screen under each shown pop-up, for its shadow.
  QHash<const QWidget*, QImage> m_under;
  // The pressed menu-bar item on the screen, which the pop-up opened under it merges with.
  mutable QRect m_pressed;
};

} // namespace pentrix
