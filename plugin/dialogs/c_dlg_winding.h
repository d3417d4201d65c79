#pragma once
// The choice of the transformer winding on which a protection function measures or trips.
// Each is a group of radio buttons whose positions are the protection trees' location values
// (0 W1, 1 W2, 2 both windings or the tank): the opener sets the choice before the run and
// reads it after OK. A choice outside the buttons shows none checked, and OK without a
// checked button gives -1.
//
// c_dlg_winding_radio is their common part; c_dlg_winding ("Messort", W1 or W2) is set and
// read as a pair of winding flags, c_dlg_winding_both ("Auslöseort": W1, W2, both) and
// c_dlg_winding_tank ("Messort": W1, W2, the tank) by their choice.

#include "platform/gui/dialog.h"

#include <cstdint>
#include <vector>

class QButtonGroup;
class QVBoxLayout;

class c_dlg_winding_radio : public zov::gui::Dialog {
  Q_OBJECT

public:
  struct radio {
    int control_id;
    unsigned text;
  };

  c_dlg_winding_radio(int dialog_id, unsigned caption, const std::vector<radio>& radios, QWidget* parent = nullptr);

  void set_choice(int32_t choice) { m_choice = choice; }
  int32_t choice() const { return m_choice; }

protected:
  void on_init_dialog() override;
  /// Stores the checked button's position (-1 for none) and ends with OK.
  void on_ok() override;
  /// The layout that holds the radio buttons, for what a dialog adds to them.
  QVBoxLayout* rows() const { return m_rows; }

private:
  unsigned m_caption;
  int32_t m_choice = -1;
  QButtonGroup* m_group;
  QVBoxLayout* m_rows;
};

class c_dlg_winding : public c_dlg_winding_radio {
  Q_OBJECT

public:
  static constexpr int IdcRadioW1 = 1223;
  static constexpr int IdcRadioW2 = 1224;
  static constexpr int IdcCheckW1 = 1225;
  static constexpr int IdcCheckW2 = 1226;
  /// The radio form, the one the protection trees use.
  static constexpr int32_t RadioKind = 1;

  explicit c_dlg_winding(QWidget* parent = nullptr);

  /// Before the run: the radio form starts on W1 when w1 is set, else on W2.
  void set_selection(int32_t kind, int32_t w1, int32_t w2);
  /// After OK: the radio form gives (1, 0) for W1 and (0, 1) otherwise; another kind gives
  /// back the flags it was given.
  void get_selection(int32_t& w1, int32_t& w2) const;

private:
  int32_t m_kind = 0;
  int32_t m_w1 = 0;
  int32_t m_w2 = 0;
};

class c_dlg_winding_both : public c_dlg_winding_radio {
  Q_OBJECT

public:
  static constexpr int IdcW1 = 1239;
  static constexpr int IdcW2 = 1224;
  static constexpr int IdcBoth = 1238;

  explicit c_dlg_winding_both(QWidget* parent = nullptr);
};

class c_dlg_winding_tank : public c_dlg_winding_radio {
  Q_OBJECT

public:
  static constexpr int IdcW1 = 1223;
  static constexpr int IdcW2 = 1224;
  static constexpr int IdcTank = 1235;

  explicit c_dlg_winding_tank(QWidget* parent = nullptr);
};
