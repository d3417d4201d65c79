#include "dispatcher/ui/dispatcher_images.h"

#include <QFile>
#include <QString>

namespace dispatcher::ui {

QIcon resource_icon(int resource) {
  const QString path = QStringLiteral(":/dispatcher_artwork/icon_%1.svg").arg(resource);
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

bool load_image_list(std::span<const int> resources, std::vector<QIcon>& out) {
  std::vector<QIcon> icons;
  for (const int resource : resources) {
    QIcon icon = resource_icon(resource);
    if (icon.isNull()) {
      out.clear();
      return false;
    }
    icons.push_back(std::move(icon));
  }
  out = std::move(icons);
  return true;
}

} // namespace dispatcher::ui
