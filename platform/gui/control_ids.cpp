#include "platform/gui/control_ids.h"

#include <QVariant>
#include <QWidget>

namespace zov::gui {

namespace {
constexpr const char* IdProperty = "zov_control_id";
}

void set_control_id(QWidget* widget, int id) {
  widget->setProperty(IdProperty, id);
  widget->setObjectName(QStringLiteral("ctl_%1").arg(id));
}

int control_id(const QWidget* widget) {
  const QVariant id = widget ? widget->property(IdProperty) : QVariant();
  return id.isValid() ? id.toInt() : 0;
}

QWidget* find_control(const QWidget* root, int id) {
  if (!root)
    return nullptr;
  if (control_id(root) == id && root->property(IdProperty).isValid())
    return const_cast<QWidget*>(root);
  for (QWidget* child : root->findChildren<QWidget*>())
    if (child->property(IdProperty).isValid() && control_id(child) == id)
      return child;
  return nullptr;
}

} // namespace zov::gui
