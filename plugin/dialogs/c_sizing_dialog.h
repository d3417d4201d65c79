#pragma once
// A dialog the user sizes freely in both directions by its frame or the size grip in its
// corner. Its controls follow by per-control flex constraints (flex_constraint.h); a control
// without one keeps its place and size. The dialog never gets smaller than its template.
//
// The template is taken when the dialog is first shown, so after its initialisation has set
// its texts: the size and control positions its Qt layout asks for (the layout is then taken
// down, and the constraints move the controls from there), or, without a layout, the size and
// positions the dialog and its controls were given. A dialog may keep its window position under
// a key: given back as it is first shown, stored again when it ends by OK or Cancel.

#include "platform/gui/dialog.h"
#include "plugin/dialogs/flex_constraint.h"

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

  /// The first show takes the template and gives back the kept position.
  void setVisible(bool visible) override;

protected:
  /// The control with control_id follows the dialog's size by constraint, from its template
  /// place.
  void add_flex_constraint(int control_id, flex_constraint constraint);

  /// The dialog opens at the position kept under key, when there is one that lies on a screen,
  /// and keeps its position there again when it ends by OK or Cancel.
  void keep_position(std::string_view key);

  /// Store the kept position first, then end as the base does.
  void on_ok() override;
  void on_cancel() override;

  void resizeEvent(QResizeEvent* event) override;

private:
  struct flexed_control {
    QPointer<QWidget> control;
    flex_constraint constraint;
  };

  void take_template();
  void take_layout_down();
  QRect template_place(const QWidget* control) const;
  void place_flexed_controls();
  void store_position() const;

  QSizeGrip* m_grip = nullptr;
  bool m_template_taken = false;
  QSize m_template_size;
  std::map<const QWidget*, QRect> m_template_places; // of the dialog's own children
  std::vector<flexed_control> m_flexed;
  std::string m_position_key;
};
