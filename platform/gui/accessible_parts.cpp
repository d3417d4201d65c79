/*
 * Builds the accessibility tree of widgets that paint their own parts. The first AccessibleParts
 * made installs a factory, through which Qt gets an OwnerInterface for such a widget; that one
 * lists the drawn parts first and the remaining child widgets after them. A drawn part gets a
 * PartInterface, which stores only its owner and index and asks the widget again at each query.
 * Both reach the widget's parts through a weak pointer that expires in the AccessibleParts
 * destructor, after which there are no parts.
 */
#include "platform/gui/accessible_parts.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <mutex>
#include <optional>

namespace zov::gui {

namespace {

// What the widget draws now; nothing once its parts are being destroyed.
using PartsSource = std::weak_ptr<const AccessibleParts>;

// Locking shows that the parts still exist but does not prolong their life, since the shared
// pointer behind it owns nothing; the result is for use within the call.
int part_count(const PartsSource& source) {
  const auto parts = source.lock();
  return parts ? parts->accessible_part_count() : 0;
}

std::optional<AccessiblePart> part_drawn_by(const PartsSource& source, int index) {
  const auto parts = source.lock();
  return parts ? parts->accessible_part(index) : std::nullopt;
}

int part_of(const PartsSource& source, const QObject* widget) {
  const auto parts = source.lock();
  const auto* child = qobject_cast<const QWidget*>(widget);
  return parts && child ? parts->accessible_part_of(child) : -1;
}

// One drawn part, answering from what the owner draws at the moment it is asked.
class PartInterface : public QAccessibleInterface {
public:
  PartInterface(QWidget* owner, PartsSource source, int index)
      : m_owner(owner), m_source(std::move(source)), m_index(index) {}

  // A part turns invalid when the widget draws fewer parts than its index needs, and valid again
  // when the count grows back.
  bool isValid() const override { return current().has_value(); }
  QObject* object() const override { return nullptr; }
  // A drawn part has no QObject of its own, so its window is found through the owner's interface.
  QWindow* window() const override {
    QAccessibleInterface* owner = parent();
    return owner ? owner->window() : nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return m_owner ? QAccessible::queryAccessibleInterface(m_owner.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    const std::optional<AccessiblePart> part = current();
    if (!part)
      return {};
    switch (t) {
    case QAccessible::Name: return part->name;
    case QAccessible::Value: return part->value;
    case QAccessible::Description: return part->description;
    default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const std::optional<AccessiblePart> part = current();
    if (!part)
      return {};
    // current() gives a part only while m_owner is set, so the owner can be used here. The part's
    // rectangle is in widget coordinates, while Qt expects screen coordinates.
    return QRect(m_owner->mapToGlobal(part->rect.topLeft()), part->rect.size());
  }
  QAccessible::Role role() const override {
    const std::optional<AccessiblePart> part = current();
    return part ? part->role : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    // Visibility is the owner's alone; a part has no hidden state of its own.
    state.invisible = !m_owner || !m_owner->isVisible();
    state.readOnly = true;
    return state;
  }

  int index() const { return m_index; }
  const QWidget* owner() const { return m_owner.data(); }

private:
  // Two guards, because the widget and its AccessibleParts base are destroyed one after the other:
  // the QPointer tells of the first, the weak pointer of the second.
  std::optional<AccessiblePart> current() const { return m_owner ? part_drawn_by(m_source, m_index) : std::nullopt; }

  QPointer<QWidget> m_owner;
  PartsSource m_source;
  int m_index;
};

// The owner-drawn widget: its parts first, then its child widgets that stand for no part.
class OwnerInterface : public QAccessibleWidget {
public:
  OwnerInterface(QWidget* widget, const AccessibleParts& source)
      : QAccessibleWidget(widget, source.accessible_role()), m_source(source.alive()) {}

  // Part interfaces have no QObject whose end would make Qt drop them, so the owner removes the
  // ones it registered.
  ~OwnerInterface() override {
    for (const QAccessible::Id id : m_part_ids)
      if (id != no_id)
        QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return part_count(m_source) + int(other_children().size()); }

  // With 3 parts and 2 other children, indexes 0 to 2 are parts and index 3 is others[0].
  // childCount and indexOfChild must keep to this same numbering.
  QAccessibleInterface* child(int index) const override {
    if (index < 0)
      return nullptr;
    const int parts = part_count(m_source);
    if (index < parts) {
      const std::optional<AccessiblePart> part = part_drawn_by(m_source, index);
      // A part that a child widget stands for is answered by that widget's own interface, so no
      // PartInterface is made for it.
      if (part && part->widget)
        return QAccessible::queryAccessibleInterface(part->widget);
      return part ? part_interface(index) : nullptr;
    }
    const std::vector<QAccessibleInterface*> others = other_children();
    const std::size_t other = std::size_t(index - parts);
    return other < others.size() ? others[other] : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child)
      return -1;
    // A drawn part knows its index, but one that belongs to another widget is no child here.
    if (const auto* part = dynamic_cast<const PartInterface*>(child))
      return part->owner() == widget() ? part->index() : -1;
    // Asked before the other children, as a widget that stands for a part is left out of that
    // list.
    if (const int index = part_of(m_source, child->object()); index >= 0)
      return index;
    const std::vector<QAccessibleInterface*> others = other_children();
    for (std::size_t i = 0; i < others.size(); ++i)
      if (others[i] == child)
        return part_count(m_source) + int(i);
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto source = m_source.lock();
    const std::vector<AccessiblePart> parts = source ? source->accessible_parts() : std::vector<AccessiblePart>();
    // Where parts overlap, the first in order wins. A point outside every part goes to Qt's search
    // among the child widgets.
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i].rect.contains(local))
        return child(int(i));
    return QAccessibleWidget::childAt(x, y);
  }

private:
  // The widget's own accessible children that no part stands for.
  std::vector<QAccessibleInterface*> other_children() const {
    std::vector<QAccessibleInterface*> others;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* candidate = QAccessibleWidget::child(i);
      // An index of 0 or more means the child already appears among the parts; listing it here
      // would show it twice.
      if (candidate && part_of(m_source, candidate->object()) < 0)
        others.push_back(candidate);
    }
    return others;
  }

  QAccessibleInterface* part_interface(int index) const {
    // The list grows only as far as asked: a first request for index 4 makes five entries, of
    // which 0 to 3 stay no_id until they are wanted.
    if (std::size_t(index) >= m_part_ids.size())
      m_part_ids.resize(std::size_t(index) + 1, no_id);
    // The same index gives the same interface each time, so a tool can hold on to it. Reuse is
    // right even after a repaint, because a PartInterface stores none of the part's content.
    QAccessible::Id& id = m_part_ids[std::size_t(index)];
    if (id == no_id)
      id = QAccessible::registerAccessibleInterface(new PartInterface(widget(), m_source, index));
    return QAccessible::accessibleInterface(id);
  }

  static constexpr QAccessible::Id no_id = 0; // Qt gives none such
  PartsSource m_source;
  // Mutable because child() is const in Qt's interface yet registers parts on first request.
  mutable std::vector<QAccessible::Id> m_part_ids; // by part index, once asked for

};

// A null result leaves the object to the other factories and to Qt's own interfaces.
QAccessibleInterface* parts_factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const auto* source = dynamic_cast<const AccessibleParts*>(object);
  return widget && source ? new OwnerInterface(widget, *source) : nullptr;
}

} // namespace

// The deleter does nothing, since the object's life is not the pointer's to end; m_alive exists
// only so that weak pointers can expire.
AccessibleParts::AccessibleParts(QAccessible::Role own_role)
    : m_role(own_role), m_alive(this, [](const AccessibleParts*) {}) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&parts_factory); });
}

// Before anything else: from here on the widget has no parts to tell of.
AccessibleParts::~AccessibleParts() { m_alive.reset(); }

int AccessibleParts::accessible_part_count() const { return int(accessible_parts().size()); }

std::optional<AccessiblePart> AccessibleParts::accessible_part(int index) const {
  std::vector<AccessiblePart> parts = accessible_parts();
  if (index < 0 || index >= int(parts.size()))
    return std::nullopt;
  return std::move(parts[std::size_t(index)]);
}

int AccessibleParts::accessible_part_of(const QWidget* widget) const {
  const std::vector<AccessiblePart> parts = accessible_parts();
  // Drawn parts have a null widget, so without the null test a null argument would match the first
  // of them.
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (widget && parts[i].widget == widget)
      return int(i);
  return -1;
}

void AccessibleParts::notify_part_changed(QWidget* owner, int index) {
  // With no assistive tool listening, return before any interface is created.
  if (!owner || !QAccessible::isActive())
    return;
  QAccessibleInterface* owner_interface = QAccessible::queryAccessibleInterface(owner);
  QAccessibleInterface* part = owner_interface ? owner_interface->child(index) : nullptr;
  if (!part)
    return;
  // The event is made from the interface, not from an object, because a drawn part has none.
  QAccessibleEvent name_changed(part, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name_changed);
}

} // namespace zov::gui
