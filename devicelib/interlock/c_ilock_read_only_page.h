#pragma once
// The interlocking page of the information sheet: the conditions of the switchgears named by
// the configuration texts, shown without editing. Switching switchgears and store_current
// (the sheet's OK) store the grids of the switchgear shown into the matrix.

#include "devicelib/core/ilock_host.h"

#include <QWidget>

#include <string>
#include <vector>

namespace devicelib {

class IlockConditionsView;

class CilockReadOnlyPage : public QWidget {
  Q_OBJECT

public:
  enum { dialog_id = 239 };

  // texts: the configuration texts of the drawing's switchgears ("SWG...#S1SFCQ0,3"), in
  // the order their row pairs take.
  CilockReadOnlyPage(pentrix::dt_binfile_logic& matrix, IlockHost& host, const std::vector<std::string>& texts,
                     QWidget* parent);

  // Stores the grids of the switchgear shown into the matrix.
  void store_current();

  IlockConditionsView* conditions() const { return m_view; }

private:
  IlockConditionsView* m_view;
};

} // namespace devicelib
