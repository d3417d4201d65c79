#pragma once
// Accessible parts of an owner-drawn widget. A widget that paints several things itself (the
// panes of a status bar, a row of slot buttons) derives from AccessibleParts as well and says
// what it draws: a rectangle, a role, a name and a value for each part. Assistive tools then
// see every part as a child of the widget, in the order given, followed by the widget's other
// child widgets. A part may also stand for a child widget that is drawn in its place; that
// widget then answers for the part with its own interface and is not listed twice.

#include <QAccessible>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace zov::gui {

struct AccessiblePart {
  QRect rect; // in the widget's coordinates
  QAccessible::Role role = QAccessible::StaticText;
  QString name;
  QString value;
  QString description;
  QWidget* widget = nullptr; // a child widget that is this part, or null
};

class AccessibleParts {
public:
  /// own_role: the role of the widget itself.
  explicit AccessibleParts(QAccessible::Role own_role);
  virtual ~AccessibleParts();

  /// The parts as the widget draws them now.
  virtual std::vector<AccessiblePart> accessible_parts() const = 0;
  /// How many parts there are now. A widget with many parts answers this, accessible_part
  /// and accessible_part_of without building every part, so that assistive tools reading
  /// each part one by one take time in proportion to the parts (the defaults build them all).
  virtual int accessible_part_count() const;
  /// Part index as the widget draws it now; none when there is no such part.
  virtual std::optional<AccessiblePart> accessible_part(int index) const;
  /// The index of the part that widget stands for; -1 when it stands for none.
  virtual int accessible_part_of(const QWidget* widget) const;

  QAccessible::Role accessible_role() const { return m_role; }

  /// Tells assistive tools that part index of owner changed its name.
  static void notify_part_changed(QWidget* owner, int index);

  /// This object while it lives: assistive tools hold it instead of asking the widget anew
  /// whether it still is one (a dynamic cast, dear when thousands of parts are read).
  std::weak_ptr<const AccessibleParts> alive() const { return m_alive; }

private:
  QAccessible::Role m_role;
  std::shared_ptr<const AccessibleParts> m_alive; // owns nothing; ends first in the destructor
};

} // namespace zov::gui
