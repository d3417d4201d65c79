#pragma once
// The two dialogs of the LED routing tree, both inside the parameter mode (they close as
// Cancel once the relay no longer holds the set loaded for editing):
// - c_dlg_led_alloc: what one function slot of an LED shows: nothing, an input function or a
//   message, the function chosen from the list of its kind in numeric or alphabetic order. The
//   opener sets the choice (0, 1, 2) and the function position before the run and reads both
//   after OK; the list remembers the entry chosen for each kind while the user switches kinds.
// - c_dlg_led_funktion: the acknowledgement mode of the LEDs, from the relay's texts, listed
//   at the positions of their raw values. The relay holds one mode for all its LEDs, and the
//   dialog says so. OK without a current entry keeps the value.

// c_sort_tab keeps its list and tabs in guarded pointers, which need the full classes.
#include <QListWidget>
#include <QTabBar>

#include "plugin/dialogs/c_dlg_sizing_base.h"
#include "plugin/dialogs/c_sort_tab.h"

#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidgetItem;

class c_dlg_led_alloc final : public c_dlg_sizing_base, public c_sort_tab {
  Q_OBJECT

public:
  static constexpr int IdcGroup = 850;
  static constexpr int IdcList = 846;
  static constexpr int IdcUnused = 840;
  static constexpr int IdcInput = 837;
  static constexpr int IdcMessage = 839;

  explicit c_dlg_led_alloc(QWidget* parent = nullptr);

  void set_choice(int choice) { m_choice = choice; }
  int choice() const { return m_choice; }
  void set_position(int position) { m_position = position; }
  int position() const { return m_position; }

  QListWidget& list() const { return *m_list; }
  QTabBar& tabs() const { return *m_tabs; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void choice_changed();
  void entry_chosen(QListWidgetItem* entry);
  void order_changed();
  QString& remembered_name();
  void show_remembered();

  int m_choice = -1;
  int m_position = 0;
  QString m_input_name;   // the entry chosen while the choice is 1
  QString m_message_name; // the entry chosen while the choice is 2
  QString m_no_name;      // always empty: the choice 0 has no list
  QButtonGroup* m_choices;
  QGroupBox* m_group;
  QTabBar* m_tabs;
  QListWidget* m_list;
};

class c_dlg_led_funktion final : public c_dlg_sizing_base {
  Q_OBJECT

public:
  static constexpr int IdcList = 846;
  static constexpr int IdcGroup = 848;
  static constexpr int IdcAllLeds = 849;

  explicit c_dlg_led_funktion(QWidget* parent = nullptr);

  void set_value(int value) { m_value = value; }
  int value() const { return m_value; }

  QListWidget& list() const { return *m_list; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  int m_value = 0;
  QLabel* m_all_leds;
  QGroupBox* m_group;
  QListWidget* m_list;
};
