#pragma once
// c_view_stoerfall_data: the data window of one fault record (form 649): five heading lines
// (fault number, date, time, module, code) and the measured values the relay stored with the
// fault, one row each with its name and its value. The record is the device module's current
// fault record when the window first shows; the window keeps showing that record when
// another one is chosen later. The heading is read at once, the values 250 ms later.

#include "plugin/views/c_form_view.h"

#include <array>
#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;

class c_view_stoerfall_data final : public c_form_view {
  Q_OBJECT

public:
  // Control ids on form 649.
  static constexpr int ListControl = 654;
  static constexpr std::array<int, 5> HeadingControls = {656, 658, 660, 662, 664};
  static constexpr int ValuesGroup = 666;
  static constexpr unsigned ValuesTimer = 1;
  static constexpr unsigned ValuesDelayMs = 250;

  c_view_stoerfall_data();

  /// After the common steps: the record's heading lines, when the device gives the record.
  void on_initial_update() override;

  /// The list through the list output dialog, the five heading lines below the printer
  /// header text; nothing without a document.
  void print() override;

  /// The rows anew from the device.
  void show_values();

  TVisualListCtrl& list() const { return *m_list; }
  /// The heading line at index 0 (fault number) to 4 (code).
  std::string heading_line(std::size_t index) const;
  /// The device's index of the record the window shows.
  uint16_t record() const { return m_record; }

protected:
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  void show_heading();

  TVisualListCtrl* m_list;
  std::array<QLabel*, 5> m_heading{};
  QGroupBox* m_values;
  uint16_t m_record = 0;
};
