#pragma once
// A dialog the user sizes freely in both directions by its frame or the size grip in its
// corner. Its controls follow by per-control rules (flex_rule.h); a control without a rule
// keeps its place and size. The dialog never gets smaller than its template.
//
// The template is the layout the dialog has when sizing begins: the positions and the size
// its controls and the dialog were given, or those its Qt layout gave them (the layout is then
// taken down, and the rules move the controls from there). A dialog may keep its window position under a key: given back
// when it opens, stored again when it ends by OK or Cancel.

#include "platform/gui/dialog.h"
#include "plugin/dialogs/flex_rule.h"

#include <QPointer>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QSizeGrip;

class c_sizing_dialog : public zov::gui::Dialog {
  Q_OBJECT

public:
  /// Built inside the plug-in's resource scope (the size grip's name is one of its texts).
  explicit c_sizing_dialog(int dialog_id, QWidget* parent = nullptr);

  QSizeGrip* size_grip() const { return m_grip; }

protected:
  /// Takes the present layout as the template (once; later calls do nothing).
  void begin_sizing();
  /// The control with control_id follows the dialog's size by rule, from its template place.
  /// Begins sizing when that has not happened yet.
  void set_flex(int control_id, c_flex_rule rule);

  /// Gives the dialog the position kept under key, when there is one that lies on a screen,
  /// and keeps the position there again when the dialog ends by OK or Cancel.
  void keep_position(std::string_view key);

  /// Store the kept position first, then end as the base does.
  void on_ok() override;
  void on_cancel() override;

  void resizeEvent(QResizeEvent* event) override;

private:
  struct flexed_control {
    QPointer<QWidget> control;
    c_flex_rule rule;
    QRect start;
  };

  void freeze_layout();
  void place_flexed_controls();
  void store_position() const;

  QSizeGrip* m_grip = nullptr;
  bool m_sizing = false;
  QSize m_template_size;
  std::map<const QWidget*, QRect> m_template_places; // of the dialog's own children
  std::vector<flexed_control> m_flexed;
  std::string m_position_key;
};
