#pragma once
// The preferences sheet: four pages (Display, Printing, Snapshoot, Fonts) over the
// preferences. The pages work on a copy; OK takes it over, Cancel leaves the preferences as
// they were.

#include "platform/gui/gdi_types.h"
#include "viewer/core/c_prefs.h"

#include <QDialog>

class QComboBox;
class QCheckBox;
class QLabel;
class CNumSpinCtrl;
class QTabWidget;

namespace viewer {

// The font dialog's id for scripted modal runs (its template number).
inline constexpr int font_dialog_id = 1543;
// The sheet's id for scripted modal runs (a property sheet has no template: its caption's text id).
inline constexpr int preferences_dialog_id = 61475;

// The sizes the Fonts page takes, in whole points (a 32-point font is kept as 43 pixels, 32.25
// points); a font's height is pixels of a 96 dpi screen.
inline constexpr double smallest_font_points = 6;
inline constexpr double largest_font_points = 32;
double font_points(const zov::gui::LogFont& font);
bool font_size_allowed(double points);

class PrefsSheet final : public QDialog {
  Q_OBJECT

public:
  PrefsSheet(const CPrefs& prefs, QWidget* parent = nullptr);

  /// The largest chart height and width the Display page offers at the zoom factor.
  static int display_maximum(double zoom);
  /// The values as the pages hold them now.
  CPrefs edited() const;

  CNumSpinCtrl* spin(int control_id) const;
  QComboBox* snapshot_list(int control_id) const;
  QCheckBox* ask_overwrite() const { return m_ask; }
  /// Sets the font of a Fonts row (1028 header, 1029 display, 1030 footer) as its Select button
  /// would; false, changing nothing, for a size the page does not take.
  bool choose_font(int label_id, const zov::gui::LogFont& font);

private:
  QWidget* display_page();
  QWidget* printing_page();
  QWidget* snapshot_page();
  QWidget* fonts_page();
  QWidget* add_spin(QWidget* page, int control_id, int maximum, int step, int value, unsigned name);
  void show_font(int label_id);

  CPrefs m_values;
  QTabWidget* m_pages = nullptr;
  std::map<int, CNumSpinCtrl*> m_spins;
  std::map<int, QComboBox*> m_lists;
  std::map<int, QLabel*> m_font_labels;
  QCheckBox* m_ask = nullptr;
};

/// Takes over the values the sheet edits; the running state (zoom, fitted width, the
/// switches) stays.
void take_sheet_values(CPrefs& prefs, const CPrefs& edited);
/// Runs the sheet modally; with OK the edited values replace prefs and the answer is true.
bool run_prefs_sheet(CPrefs& prefs, QWidget* parent);

} // namespace viewer
