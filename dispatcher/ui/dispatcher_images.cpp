/*
 * Finds the dispatcher's pictures among the program's built-in resources and gathers them into
 * image lists.
 */
#include "dispatcher/ui/dispatcher_images.h"

#include "platform/gui/deferred_icon.h"
#include "platform/gui/raw_image.h"

#include <QFile>
#include <QString>

namespace dispatcher::ui {

QIcon resource_icon(int resource) {
  if (resource == ProgramIcon)
    return zov::gui::built_in_raw_icon(QStringLiteral(":/dispatcher_drawn/icon_128_%1.argb"), {16, 32, 64, 128});
  const QString path = QStringLiteral(":/dispatcher_artwork/icon_%1.svg").arg(resource);
  // Checked now because the deferred icon opens the file only later, when a missing picture could
  // no longer be reported as a null icon.
  if (!QFile::exists(path))
    return {};
  return zov::gui::deferred_icon([path] { return QIcon(path); });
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
  // Replaces out only after every icon was found.
  out = std::move(icons);
  return true;
}

} // namespace dispatcher::ui
