#pragma once
// The About dialog (100): the program's icon and a text with the version line, the notice
// and the modules the program uses with their versions.

#include "platform/gui/dialog.h"

#include <QString>

#include <string>
#include <vector>

namespace dispatcher::ui {

struct ModuleVersion {
  std::string file;    // file name
  std::string version; // "1.2.3.4"; empty when the module has none
};

// The text: version line, notice, "Used Modules:", the program's own line, then one line per
// sub-module ("version not available." right after a name without a version).
QString about_text(const std::string& program, const std::string& program_version,
                   const std::vector<ModuleVersion>& modules);

class CAboutDlg : public zov::gui::Dialog {
  Q_OBJECT
public:
  static constexpr int DialogId = 100;
  static constexpr int IdcText = 1006;
  explicit CAboutDlg(QWidget* parent = nullptr);

protected:
  void on_init_dialog() override;
};

} // namespace dispatcher::ui
