#pragma once
// What the interlocking editor and the information sheet's interlocking page share: the
// switchgear choice with its caption, and the ON and OFF grids of the switchgear chosen,
// working on the library's matrix.

#include "devicelib/core/ilock_host.h"
#include "devicelib/interlock_core/interlock_grid.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace devicelib {

class IlockGrid;

class IlockConditionsView : public QWidget {
  Q_OBJECT

public:
  // The control ids and manner of the editor or of the page.
  struct Kind {
    int choice_id;
    int caption_id;
    bool sorted_choice;
    bool read_only;
  };
  static constexpr Kind editor_kind{1011, 1083, true, false};
  static constexpr Kind page_kind{1085, 1084, false, true};

  enum ControlId { IdcOnHeading = 1078, IdcOnGrid = 1072, IdcOffHeading = 1080, IdcOffGrid = 1079 };

  // Fetches the matrix from the editor, clears the codes of the switchgears whose pair wants
  // no interlocking and shows the codes of the first switchgear offered.
  IlockConditionsView(pentrix::dt_binfile_logic& matrix, IlockHost& host, const RowPairs& pairs, Kind kind,
                      QWidget* parent);

  // Stores both grids into the block of the switchgear shown.
  void store_current();

  // The switchgear shown, 1..5.
  int current_switchgear() const { return m_current + 1; }
  QComboBox* choice() const { return m_choice; }
  IlockGrid* grid(Command command) const { return command == Command::on ? m_on_grid : m_off_grid; }

private:
  void fill_choice(const SwitchgearChoice& offered);
  void show_switchgear(int number);
  void set_caption(int number);
  void change_switchgear();

  pentrix::dt_binfile_logic& m_matrix;
  IlockHost& m_host;
  int m_current = 0; // index of the block shown
  QComboBox* m_choice;
  QLabel* m_caption;
  IlockGrid* m_on_grid;
  IlockGrid* m_off_grid;
};

} // namespace devicelib
