/*
 * Shows the program's own version and the versions of the modules it has loaded. The constructor
 * lays out the controls with an empty text label; on_init_dialog then gathers the versions and
 * passes them to about_text, whose result fills the label. about_text takes the names and versions
 * as arguments, so its line order and wording do not depend on what is loaded.
 */
#include "dispatcher/ui/c_about_dlg.h"

#include "common/version/version_info.h"
#include "dispatcher/ui/dispatcher_images.h"
#include "dispatcher/ui/ui_texts.h"
#include "platform/gui/texts.h"
#include "platform/loader/module_path.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace dispatcher::ui {

namespace {

// Each result ends in a line break, so about_text can join the lines as they are. No space is put
// before the version mark: spacing there has to come from the mark's own text.
QString module_line(const std::string& file, const std::string& version) {
  const QString name = QString::fromStdString(file);
  if (version.empty())
    return name + QLatin1Char(' ') + zov::gui::text(text::AboutNoVersion) + QLatin1Char('\n');
  return name + zov::gui::text(text::AboutVersionMark) + QString::fromStdString(version) + QLatin1Char('\n');
}

std::vector<ModuleVersion> loaded_modules() {
  CVersionInfo info;
  std::vector<std::string> names;
  info.GetSubModules(static_cast<HINSTANCE>(nullptr), names, false);
  std::vector<ModuleVersion> modules;
  // The version is looked up by the full path, but the file name alone is shown:
  // "/usr/lib/libx.so" is listed as "libx.so".
  for (const std::string& path : names)
    modules.push_back({std::filesystem::path(path).filename().string(), info.GetFileVersionString(path.c_str())});
  return modules;
}

} // namespace

QString about_text(const std::string& program, const std::string& program_version,
                   const std::vector<ModuleVersion>& modules) {
  QString all = zov::gui::text(text::AboutVersionLine) + QLatin1Char('\n') + zov::gui::text(text::AboutNotice) + QStringLiteral("\n\n");
  all += zov::gui::text(text::AboutUsedModules) + QLatin1Char('\n');
  all += module_line(program, program_version);
  for (const ModuleVersion& module : modules)
    all += module_line(module.file, module.version);
  return all;
}

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(DialogId, parent) {
  auto* icon = new QLabel;
  icon->setPixmap(resource_icon(ProgramIcon).pixmap(32, 32));
  icon->setAccessibleName(zov::gui::text(text::Caption));
  auto* text = new QLabel;
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The local variable text does not get in the way of text::Ok: a name before :: is looked up
  // among namespaces and types, not variables.
  auto* ok = new QPushButton(zov::gui::text(text::Ok));
  ok->setDefault(true);
  add_control(IdcText, text);
  add_control(zov::IdOk, ok);
  connect(ok, &QPushButton::clicked, this, [this] { on_ok(); });
  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addWidget(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

void CAboutDlg::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::AboutCaption));
  CVersionInfo info;
  const std::string program = QCoreApplication::applicationName().toStdString();
  // The cast selects the overload for a module handle; GetFileVersionString also takes a path, as
  // in loaded_modules.
  set_item_text(IdcText, about_text(program, info.GetFileVersionString(static_cast<HINSTANCE>(nullptr)), loaded_modules())
                             .toStdString());
}

} // namespace dispatcher::ui
