/*
 * Walks the widgets of a live window and collects, as lines of text, what a reader of the screen
 * would stumble over. screen_faults builds one Walk, whose window() reads the title, the menu bar
 * and the widgets, then turns the tab pages. Each widget goes to a check for its class, and the
 * checks end in text_of, needs or needs_height, which put their findings into one sorted set.
 * Sizes are read as they stand, so the window must be laid out before the walk. LanguageTexts
 * holds the two sets of texts the language check asks. Menus are checked apart from the walk:
 * menu_faults paints a menu into a recording device and compares the places of the texts drawn.
 */
#include "platform/gui/tests/screen_texts.h"

#include "platform/gui/accessible_parts.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/recording_paint_device.h"
#include "platform/gui/text_line_room.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace zov::gui::testing {

namespace {

// The single character U+2026, which Qt puts in when it elides. Three full stops, as in "Open
// file...", are not taken for it.
const QChar ellipsis(0x2026);

// A text drawn: where it begins and ends on the device, and its line.
struct DrawnText {
  QString text;
  // In device coordinates, after the painter's transform; right is left plus the text's advance.
  qreal left = 0, right = 0, baseline = 0;
};

// A paint engine that keeps the texts drawn through it and ignores everything else.
class TextRecordingEngine final : public QPaintEngine {
public:
  // With every feature claimed, QPainter emulates none of them and passes its calls and its
  // transform on to the engine.
  TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // False here would keep the QPainter from becoming active, and nothing would be recorded.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // The transform comes only when it has changed, so the last one is kept for the texts that
  // follow. Without it a text would be recorded at the painter's local coordinates and could not
  // be matched with rectangles on the device.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform)
      m_transform = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  // The point handed over is the left end of the baseline. Both ends are mapped: under a shift by
  // (100, 0) a text 40 wide drawn at (5, 12) is kept with left 105, right 145 and baseline 12.
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QPointF left = m_transform.map(at);
    const QPointF right = m_transform.map(at + QPointF(item.width(), 0));
    drawn.push_back({item.text(), left.x(), right.x(), left.y()});
  }
  Type type() const override { return QPaintEngine::User; }

  // In the order of painting, which need not be the order of reading; those who join pieces sort
  // them by left first.
  std::vector<DrawnText> drawn;

private:
  QTransform m_transform;
};


// Resolves the backslash escapes of a table field, which cannot hold a real tab or line break
// because these separate fields and rows. \t becomes a tab, \n a line break, and any other escaped
// character stands for itself, so two backslashes give one. A lone backslash at the very end is
// kept.
QString unescaped(const QString& field) {
  QString out;
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == QLatin1Char('\\') && i + 1 < field.size()) {
      const QChar next = field[++i];
      out += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('t') ? QChar('\t') : next;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The name comes from the meta object, so a class without Q_OBJECT is reported under its nearest
// base that has it.
std::string describe(const QWidget& widget, const QString& text) {
  return std::string(widget.metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// The text a label shows: its rich text as plain text.
QString shown_text(const QLabel& label) {
  // AutoText is decided by the same guess Qt makes, so "<b>Cancel</b>" is looked up in the tables
  // as "Cancel", without its tags.
  if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()))) {
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
  }
  return label.text();
}

// Decides whether a label can be measured by its one font. Markup may change font and layout
// within the text, which plain font metrics know nothing of.
bool is_plain(const QLabel& label) {
  return label.textFormat() == Qt::PlainText || (label.textFormat() != Qt::RichText && !Qt::mightBeRichText(label.text()));
}

// One walk over one window in one language. The faults and the memory of menus and fonts belong to
// the walk, so a new window takes a new Walk.
class Walk {
public:
  Walk(bool german_shown, const LanguageTexts& texts) : m_german(german_shown), m_texts(texts) {}

  void window(QWidget& window) {
    // The title is no widget of its own and is read here; widgets_shown leaves the window itself
    // out of its list.
    text_of(window, window.windowTitle());
    if (auto* bar = window.findChild<QMenuBar*>())
      menu_texts(*bar, bar->actions());
    widgets_shown(window);
    // Each page of a tab widget in turn, as a person clicks its tabs.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
      // isVisibleTo asks whether the tabs would show if the window did, so it does not depend on
      // the window being on the screen already.
      if (!tabs->isVisibleTo(&window))
        continue;
      // Kept so that the walk leaves the window on the page it found. With no pages the index is
      // -1 and the loop does not run.
      const int current = tabs->currentIndex();
      for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // A page's layout is settled by events posted when it is shown. They have to be handled
        // before its sizes are read, or the checks would measure the geometry from before.
        process_pending();
        // The page that was current has been read by the call above already; its faults come out
        // as the same lines and fall together in the set.
        widgets_shown(*tabs->widget(page));
      }
      tabs->setCurrentIndex(current);
      process_pending();
    }
  }

  // Sorted by text and without repeats, as the set holds them, not in the order found.
  std::vector<std::string> faults() const { return {m_faults.begin(), m_faults.end()}; }

private:
  void fault(const QWidget& widget, const QString& text, const std::string& what) {
    m_faults.insert(describe(widget, text) + ": " + what);
  }

  // The way each text to be checked for its language takes. An empty text passes.
  void text_of(const QWidget& widget, const QString& text) {
    if (!text.isEmpty() && m_texts.of_the_other_language(text, m_german))
      fault(widget, text, "text of the other language");
  }

  // Reads the actions and goes down into their submenus. The owner serves only to name the menu or
  // bar in a fault. An invisible action is passed over together with its submenu.
  void menu_texts(const QWidget& owner, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
      if (!action->isVisible() || action->isSeparator())
        continue;
      text_of(owner, action->text());
      if (action->menu() && !m_menus_seen.contains(action->menu())) {
        // Noted before going down, so a menu reachable by two actions is read once and one that
        // leads back to itself ends the recursion.
        m_menus_seen.insert(action->menu());
        menu_texts(*action->menu(), action->menu()->actions());
      }
    }
  }

  // The widgets top shows, top too where it is a page of the window.
  void widgets_shown(QWidget& top) {
    // findChildren gives the descendants but not top itself. A page that is a bare label would be
    // missed without the line that puts it in front.
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    if (&top != top.window())
      widgets.prepend(&top);
    for (QWidget* widget : widgets) {
      // A widget of no width has no room to measure a text against.
      if (!widget->isVisibleTo(top.window()) || widget->width() <= 0)
        continue;
      // Stands apart from the chain below, so a widget with drawn parts is also checked by its own
      // class. AccessibleParts is a second base beside the widget's class, which dynamic_cast
      // finds from the QWidget pointer.
      if (const auto* parts = dynamic_cast<const AccessibleParts*>(widget))
        drawn_texts_named(*widget, *parts);
      // The first class that matches takes the widget, so the order counts: QHeaderView is itself
      // a QAbstractItemView and has to be asked for before it, or headers would be read as views
      // of items.
      if (auto* dock = qobject_cast<QDockWidget*>(widget))
        text_of(*dock, dock->windowTitle());
      else if (auto* label = qobject_cast<QLabel*>(widget))
        label_shown(*label);
      else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button_shown(*button);
      else if (auto* box = qobject_cast<QGroupBox*>(widget))
        group_box_shown(*box);
      else if (auto* choice = qobject_cast<QComboBox*>(widget))
        choice_shown(*choice);
      else if (auto* bar = qobject_cast<QTabBar*>(widget))
        for (int tab = 0; tab < bar->count(); ++tab)
          text_of(*bar, bar->tabText(tab));
      else if (auto* header = qobject_cast<QHeaderView*>(widget))
        header_shown(*header);
      else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        items_shown(*view);
    }
  }

  // A text that fills its room exactly is whole: 60 px in 60 pass, 61 in 60 give "cut (needs 61
  // px, has 60)".
  void needs(const QWidget& widget, const QString& text, int needed, int room) {
    if (needed > room)
      fault(widget, text, "cut (needs " + std::to_string(needed) + " px, has " + std::to_string(room) + ")");
  }

  // A line of text centred in a room of height (an item's row, a header's section, an entry of
  // a choice's list) has the marks of its capitals whole in font: the dots of Ä stand within
  // the room, where neither the next row's paint nor a grid line reaches them.
  void needs_height(const QWidget& widget, const QString& text, const QFont& font, int height) {
    // The measure holds for one line, so a text with line breaks is left out.
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
      return;
    const int needed = line_needs(font);
    if (needed > height)
      fault(widget, text, "cut (needs " + std::to_string(needed) + " px high, has " + std::to_string(height) + ")");
  }

  // Measured once a font: a walk meets thousands of items in a few fonts.
  int line_needs(const QFont& font) {
    // The key describes the font's attributes, so equal fonts of different widgets share one
    // entry.
    const QString key = font.key();
    const auto known = m_line_heights.find(key);
    if (known != m_line_heights.end())
      return known->second;
    return m_line_heights[key] = centred_line_height_with_marks(QFontMetrics(font));
  }

  // A model that sets no font for an item returns an invalid variant, which does not convert; the
  // widget's own font counts then.
  static QFont font_of(const QVariant& font_role, const QFont& otherwise) {
    return font_role.canConvert<QFont>() ? font_role.value<QFont>() : otherwise;
  }

  // An elided text carries its whole text on the accessibility bus.
  void whole_text_named(const QWidget& widget, const QString& text) {
    // A name that holds an ellipsis itself is a fault too, since it only repeats the shortened
    // text.
    if (text.contains(ellipsis) && (widget.accessibleName().isEmpty() || widget.accessibleName().contains(ellipsis)))
      fault(widget, text, "elided without its whole text as accessible name");
  }

  // Each text an owner-drawn widget draws as a part of its own (a status bar's pane) is named
  // on the accessibility bus by the whole text drawn in the part's room, and by none where the
  // part shows none.
  void drawn_texts_named(QWidget& widget, const AccessibleParts& parts) {
    // A widget without an accessible interface names nothing, so there is nothing to compare.
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(&widget);
    if (!bus)
      return;
    // As large as the widget and drawn from its origin, so recorded places and the parts'
    // rectangles share one system of coordinates.
    RecordingPaintDevice<TextRecordingEngine> device(widget.size());
    {
      // The block ends the painter before the recorded texts are read.
      QPainter painter(&device);
      // DrawChildren is not among the flags, so texts painted by child widgets are not counted to
      // the parts of this one.
      widget.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    for (int index = 0; index < parts.accessible_part_count(); ++index) {
      const std::optional<AccessiblePart> part = parts.accessible_part(index);
      // The part and the bus's child are taken by the same index, so both have to count the parts
      // alike. Only children read as static text are compared.
      QAccessibleInterface* read = bus->child(index);
      if (!part || !read || read->role() != QAccessible::StaticText)
        continue;
      std::vector<const DrawnText*> pieces;
      // A drawn text belongs to the part that holds its middle, one pixel above the baseline: left
      // 10, right 50 and baseline 20 ask for the point (30, 19). A text that runs a little over
      // the edge of its part is still counted to it.
      for (const DrawnText& drawn : device.engine().drawn)
        if (part->rect.contains(QPoint(int(drawn.left + drawn.right) / 2, int(drawn.baseline) - 1)))
          pieces.push_back(&drawn);
      // One text may be drawn in several pieces; they are joined from left to right, with nothing
      // put between them.
      std::ranges::sort(pieces, {}, &DrawnText::left);
      QString shown;
      for (const DrawnText* piece : pieces)
        shown += piece->text;
      // A part that draws only blanks shows no text, and its name has to be empty.
      shown = shown.trimmed();
      const QString name = read->text(QAccessible::Name);
      if (name != shown)
        fault(widget, shown, "part " + std::to_string(index) + " named \"" + name.toStdString() + "\" on the accessibility bus");
    }
  }

  void label_shown(QLabel& label) {
    const QString text = shown_text(label);
    // Blanks count as no text. A label with a picture or a film is let off, as its name may
    // describe what it shows.
    if (text.trimmed().isEmpty() && label.pixmap().isNull() && !label.movie() && !label.accessibleName().isEmpty())
      fault(label, label.accessibleName(), "shows no text but is named by one on the accessibility bus");
    // A label with a picture leaves here, since what it shows is not its text.
    if (text.isEmpty() || (label.pixmap().isNull() == false))
      return;
    text_of(label, text);
    whole_text_named(label, text);
    // Rich text has had its language and its ellipsis checked above; only its size is not
    // measured.
    if (!is_plain(label))
      return;
    const int margin = label.margin();
    // The label's own margin lies inside its contents rectangle and is taken off on each side. A
    // margin of 3 leaves 94 px of a contents width of 100.
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QFontMetrics metrics = label.fontMetrics();
    const int flags = Qt::TextShowMnemonic | (label.wordWrap() ? Qt::TextWordWrap : 0);
    // A wrapped text is laid out at the width of the room, with height to spare, so that the
    // result is the height it really takes. Otherwise an empty rectangle gives the natural size,
    // line breaks included. With TextShowMnemonic the "&" of a mnemonic takes no width.
    const QRect needed = metrics.boundingRect(label.wordWrap() ? QRect(0, 0, room.width(), 100000) : QRect(), flags, text);
    if (label.wordWrap()) {
      // Wrapping moves whole words to the next line, so the width fails only where a single word
      // is wider than the room. Too many lines show in the height below.
      for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        needs(label, text, metrics.horizontalAdvance(word), room.width());
    } else {
      needs(label, text, needed.width(), room.width());
    }
    // A line may stand a pixel or two above or below its room before letters lose their edges.
    needs(label, text, needed.height() - 2, room.height());
  }

  // A button is read by its name on the accessibility bus: it has one, and one that shows no
  // text of its own (an arrow, a picture) is named in the language shown.
  void named_on_the_bus(QAbstractButton& button) {
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(&button);
    // A button without an interface is treated like one without a name. The fault then shows the
    // object name, since there is no text to show.
    const QString name = bus ? bus->text(QAccessible::Name).trimmed() : QString();
    if (name.isEmpty())
      fault(button, button.objectName(), "no name on the accessibility bus");
    else if (button.text().isEmpty())
      text_of(button, name);
  }

  // The name and the language are checked for each button with text; the measuring is for push
  // buttons, check boxes and radio buttons, whose style gives a rectangle for the contents.
  void button_shown(QAbstractButton& button) {
    named_on_the_bus(button);
    const QString text = button.text();
    if (text.isEmpty())
      return;
    text_of(button, text);
    whole_text_named(button, text);
    QStyle::SubElement contents;
    if (qobject_cast<QPushButton*>(&button))
      contents = QStyle::SE_PushButtonContents;
    else if (qobject_cast<QCheckBox*>(&button))
      contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(&button))
      contents = QStyle::SE_RadioButtonContents;
    else
      return; // a tool button shows its picture
    // Filled by hand because initStyleOption is protected in the button classes.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // The room the style leaves beside its own frame or indicator, so a check box 90 px wide has
    // less than 90 for its text.
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    // Takes out each "&" that no other "&" follows, since a mnemonic's mark is not drawn: "&Open"
    // is measured as "Open", and "A && B" as "A & B".
    int needed = button.fontMetrics().horizontalAdvance(QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))));
    // Icon and text share the contents side by side; the icon's width and 4 px between them are
    // added.
    if (!button.icon().isNull() && contents == QStyle::SE_PushButtonContents)
      needed += button.iconSize().width() + 4;
    needs(button, text, needed, room.width());
  }

  void group_box_shown(QGroupBox& box) {
    const QString title = box.title();
    if (title.isEmpty())
      return;
    text_of(box, title);
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = title;
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    // A checkable box has its indicator before the title, which moves the title to the right, so
    // the style has to be told of it.
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel |
                         (box.isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
    // The style places the title by its text, and its right end is held against the box.
    // QRect::right() is the last pixel inside: a title from 10 and 100 wide has right() 109 and
    // needs a box of 110.
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    needs(box, title, label.right() + 1, box.width());
  }

  void choice_shown(QComboBox& choice) {
    // The entries are read from the model, with the list closed. max_items bounds the time a long
    // list takes.
    for (int item = 0; item < choice.count() && item < max_items; ++item) {
      text_of(choice, choice.itemText(item));
      // Its list, as it opens, gives each entry the height its delegate asks for.
      const QModelIndex index = choice.model()->index(item, choice.modelColumn(), choice.rootModelIndex());
      needs_height(*choice.view(), choice.itemText(item), font_of(index.data(Qt::FontRole), choice.font()),
                   choice.view()->sizeHintForIndex(index).height());
    }
    // Only a fixed choice paints its current text in the field by itself; an editable one holds it
    // in a line edit.
    if (choice.isEditable() || choice.currentText().isEmpty())
      return;
    QStyleOptionComboBox option;
    option.initFrom(&choice);
    option.currentText = choice.currentText();
    option.editable = false;
    // The field without the frame and the arrow, which is the room for the current text.
    const QRect field = choice.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &choice);
    int needed = choice.fontMetrics().horizontalAdvance(choice.currentText());
    if (!choice.itemIcon(choice.currentIndex()).isNull())
      needed += choice.iconSize().width() + 4;
    needs(choice, choice.currentText(), needed, field.width());
  }

  void header_shown(QHeaderView& header) {
    QAbstractItemModel* model = header.model();
    if (!model)
      return;
    // Sections are columns in a horizontal header and rows in a vertical one. Their size is a
    // width in the first and a height in the second, which the height check below takes into
    // account.
    const int count = header.orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < count && section < max_items; ++section) {
      if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
        continue;
      const QString text = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
      text_of(header, text);
      needs_height(header, text, font_of(model->headerData(section, header.orientation(), Qt::FontRole), header.font()),
                   header.orientation() == Qt::Horizontal ? header.height() : header.sectionSize(section));
      // Width counts only where the header does not elide. The margin stands on both sides: a text
      // of 100 px with a margin of 4 needs 108.
      if (header.orientation() == Qt::Horizontal && header.textElideMode() == Qt::ElideNone && !text.isEmpty())
        needs(header, text, header.fontMetrics().horizontalAdvance(text) + 2 * margin, header.sectionSize(section));
    }
  }

  // Goes through the model rather than the painted rows, so the language of collapsed or scrolled
  // items is read as well. The parents still to visit wait on a stack instead of a recursion.
  void items_shown(QAbstractItemView& view) {
    QAbstractItemModel* model = view.model();
    if (!model)
      return;
    int seen = 0;
    std::vector<QModelIndex> parents{QModelIndex()};
    while (!parents.empty() && seen < max_items) {
      const QModelIndex parent = parents.back();
      parents.pop_back();
      // The limit is asked before each row and a begun row is read to its end. With 3 columns, 133
      // rows give 399 items, so row 134 is still read and the count ends at 402.
      for (int row = 0; row < model->rowCount(parent) && seen < max_items; ++row)
        for (int column = 0; column < model->columnCount(parent); ++column, ++seen) {
          const QModelIndex index = model->index(row, column, parent);
          const QString text = model->data(index, Qt::DisplayRole).toString();
          text_of(view, text);
          // By Qt's convention children hang on the item in the first column; asking there visits
          // each parent once.
          if (column == 0 && model->hasChildren(index))
            parents.push_back(index);
          item_room(view, index, text);
        }
    }
  }

  // An item shown on the view is high enough for its line, and one of a view that does not
  // elide fits its place.
  void item_room(QAbstractItemView& view, const QModelIndex& index, const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
      return;
    const QRect place = view.visualRect(index);
    // An item inside a collapsed parent has an empty place, and one scrolled away lies outside the
    // viewport; neither is measured.
    if (place.isEmpty() || !view.viewport()->rect().intersects(place))
      return;
    needs_height(view, text, font_of(index.data(Qt::FontRole), view.font()), place.height());
    // A view that elides shortens its texts to fit, so only the height matters there.
    if (view.textElideMode() != Qt::ElideNone)
      return;
    int needed = view.fontMetrics().horizontalAdvance(text);
    // A view with no icon size set leaves it to the style, and iconSize() is then not valid; a
    // flat 20 px is counted for icon and gap.
    if (!index.data(Qt::DecorationRole).isNull())
      needed += view.iconSize().isValid() ? view.iconSize().width() + 4 : 20;
    needs(view, text, needed, place.width());
  }

  // Shared by choices, headers and views, as a bound on the work for each widget.
  static constexpr int max_items = 400;
  bool m_german;
  // A reference, so the tables must live as long as the walk.
  const LanguageTexts& m_texts;
  // A set, so that a widget read twice, or equal widgets with equal texts, give one line.
  std::set<std::string> m_faults;
  QSet<const QMenu*> m_menus_seen;
  std::map<QString, int> m_line_heights;
};

} // namespace

const LanguageTexts& LanguageTexts::of_the_suite() {
  // Read from disk at the first call and kept until the program ends, so the reference stays good
  // for all callers.
  static const LanguageTexts texts = read(ZOV_SCREEN_TEXTS_LANGUAGE_DIR);
  return texts;
}

namespace {

void add_table_file(LanguageTexts& texts, const QString& path) {
  QFile file(path);
  // A table that does not open fails the running test but does not stop it; nothing is added from
  // it.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  texts.add_table(file.readAll().toStdString());
}

} // namespace

LanguageTexts LanguageTexts::read(const std::string& folder) {
  LanguageTexts texts;
  const QDir dir(QString::fromStdString(folder));
  // A folder that does not exist or has no tables gives an empty list, and then no text counts as
  // foreign.
  for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files))
    add_table_file(texts, dir.filePath(name));
  return texts;
}

LanguageTexts LanguageTexts::of_tables(std::initializer_list<const char*> names) {
  LanguageTexts texts;
  const QDir dir(QStringLiteral(ZOV_SCREEN_TEXTS_LANGUAGE_DIR));
  for (const char* name : names)
    add_table_file(texts, dir.filePath(QString::fromUtf8(name) + QStringLiteral(".tsv")));
  return texts;
}

// Adds to what is already held, so several tables can be read into one object. Lines without
// exactly three fields, the empty line at the end among them, are passed over.
void LanguageTexts::add_table(const std::string& source) {
  for (const QString& line : QString::fromStdString(source).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1Char('#')))
      continue;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 3)
      continue;
    // The escapes have to go first: comparable cuts at a real tab, which an escaped key text gets
    // only from unescaped. "&Open file...\tCtrl+O" is then held as "Open file...".
    const QString german = comparable(unescaped(fields[1])), english = comparable(unescaped(fields[2]));
    // A text the same in both columns tells nothing of its language: it may be a name, or one
    // left untranslated.
    if (german != english) {
      m_german.insert(german);
      m_english.insert(english);
    }
  }
}

QString LanguageTexts::comparable(const QString& shown) {
  // Without a tab indexOf gives -1, and left(-1) is the whole string.
  QString text = shown.left(shown.indexOf(QLatin1Char('\t')));
  // A doubled "&" is a drawn ampersand. It waits as a control character while the single ones are
  // removed and then comes back as one: "&Save && close" becomes "Save & close".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QChar(0x01), QLatin1Char('&'));
  return text.trimmed();
}

// Both sets are asked. With "Standard" for "Default" in one row and for "Schutz" in another, the
// word is in both sets and is foreign on neither screen.
bool LanguageTexts::of_the_other_language(const QString& text, bool german_shown) const {
  const QString compared = comparable(text);
  if (compared.isEmpty())
    return false;
  const std::set<QString>& shown = german_shown ? m_german : m_english;
  const std::set<QString>& other = german_shown ? m_english : m_german;
  return other.contains(compared) && !shown.contains(compared);
}

// The window comes back on the tab pages it had, though its pages have been turned and events
// handled in between.
std::vector<std::string> screen_faults(QWidget& window, bool german_shown, const LanguageTexts& texts) {
  Walk walk(german_shown, texts);
  walk.window(window);
  return walk.faults();
}

std::vector<std::string> cut_texts(QWidget& window) {
  // With empty tables no text is foreign, so the language passed below has no effect. The checks
  // of accessible names still run.
  static const LanguageTexts no_tables;
  return screen_faults(window, true, no_tables);
}

std::vector<std::string> print_dialog_cut_texts(QDialog& dialog) {
  // Asks for the button by the text Qt itself translates, so it is found in whichever language is
  // installed. A dialog without that button is measured as it is.
  const QString options = QCoreApplication::translate("QPrintDialog", "&Options >>");
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == options)
      button->click();
  // The opened part gets its layout from pending events, which have to run before the measuring.
  process_pending();
  return cut_texts(dialog);
}

// No faults give an empty string, which a test can compare with "" to have the faults printed when
// it fails.
std::string describe_faults(const std::string& where, const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& fault : faults)
    out += where + ": " + fault + "\n";
  return out;
}

} // namespace zov::gui::testing

namespace zov::gui::testing {

namespace {

// A key text written after a tab goes before the action's shortcut: "&Neu\tStrg+N" gives "Strg+N".
// With neither, the result is empty and menu_faults passes the item over.
QString key_text_of(const QAction& action) {
  const qsizetype tab = action.text().indexOf(QLatin1Char('\t'));
  if (tab >= 0)
    return action.text().mid(tab + 1).trimmed();
  return action.shortcut().toString(QKeySequence::NativeText);
}

std::string item_name(const QMenu& menu, const QAction& action) {
  return "menu \"" + LanguageTexts::comparable(menu.title()).toStdString() + "\", item \"" +
         action.text().toStdString() + "\"";
}

} // namespace

// Goes down from the bar with a stack, so the menus come in no order to rely on. A window without
// a menu bar has none.
std::vector<QMenu*> menus_of(QWidget& window) {
  std::vector<QMenu*> menus;
  QMenuBar* bar = window.findChild<QMenuBar*>();
  if (!bar)
    return menus;
  const QList<QAction*> on_bar = bar->actions();
  std::vector<QAction*> actions(on_bar.begin(), on_bar.end());
  while (!actions.empty()) {
    QAction* action = actions.back();
    actions.pop_back();
    QMenu* menu = action->menu();
    // Plain commands have no menu. One already listed is not opened again, which also ends a loop
    // of menus.
    if (!menu || std::ranges::find(menus, menu) != menus.end())
      continue;
    menus.push_back(menu);
    const QList<QAction*> in_menu = menu->actions();
    actions.insert(actions.end(), in_menu.begin(), in_menu.end());
  }
  return menus;
}

std::vector<std::string> menu_faults(QMenu& menu) {
  // A menu sizes and places its items when it is about to be shown; before that, a pop-up's
  // contents are what a command's update makes of them.
  QMetaObject::invokeMethod(&menu, "aboutToShow");
  // Polishing gives the menu the font of its style, which the size hint depends on. The size then
  // has to be set before the device is made and before actionGeometry is asked.
  menu.ensurePolished();
  menu.resize(menu.sizeHint());
  RecordingPaintDevice<TextRecordingEngine> device(menu.size());
  {
    QPainter painter(&device);
    menu.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  std::vector<std::string> faults;
  // The least distance between text and key text, about one character.
  const int gap = menu.fontMetrics().averageCharWidth();
  for (QAction* action : menu.actions()) {
    const QString key = key_text_of(*action);
    if (!action->isVisible() || action->isSeparator() || key.isEmpty())
      continue;
    const QRect item = menu.actionGeometry(action);
    const DrawnText* key_drawn = nullptr;
    // Starts at the item's left edge, so an item that draws no text still has a defined end.
    qreal text_right = item.left();
    std::vector<const DrawnText*> text_pieces;
    for (const DrawnText& drawn : device.engine().drawn) {
      // A drawn text is an item's if its baseline lies within the item's height. Blank pieces are
      // dropped so that they do not push the text's end to the right.
      if (drawn.baseline < item.top() || drawn.baseline > item.bottom() + 1 || drawn.text.trimmed().isEmpty())
        continue;
      // The first piece equal to the key text is taken for it, and whatever else is drawn in the
      // item is its text. A key text drawn in one piece with the text is therefore reported as not
      // drawn.
      if (drawn.text.trimmed() == key && !key_drawn) {
        key_drawn = &drawn;
      } else {
        text_right = std::max(text_right, drawn.right);
        text_pieces.push_back(&drawn);
      }
    }
    const std::string name = item_name(menu, *action);
    std::ranges::sort(text_pieces, {}, &DrawnText::left);
    QString text_drawn;
    for (const DrawnText* piece : text_pieces)
      text_drawn += piece->text;
    // The drawn text has no mnemonic mark and no key text, so it is held against the comparable
    // form of the action's text.
    if (text_drawn.trimmed() != LanguageTexts::comparable(action->text()))
      faults.push_back(name + ": its text is drawn as \"" + text_drawn.toStdString() + "\"");
    if (!key_drawn) {
      faults.push_back(name + ": its key text \"" + key.toStdString() + "\" is not drawn");
      continue;
    }
    // With a text that ends at 100 and a gap of 7, the key text has to begin at 107 or later.
    if (text_right + gap > key_drawn->left)
      faults.push_back(name + ": its text ends at " + std::to_string(int(text_right)) + ", its key text begins at " +
                       std::to_string(int(key_drawn->left)));
    // QRect::right() is the last pixel inside, so the edge itself is one further.
    if (key_drawn->right > item.right() + 1)
      faults.push_back(name + ": its key text ends at " + std::to_string(int(key_drawn->right)) +
                       ", beyond the item's right edge " + std::to_string(item.right() + 1));
  }
  return faults;
}

} // namespace zov::gui::testing
