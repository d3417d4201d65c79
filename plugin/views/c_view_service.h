#pragma once
// c_view_service: the service data of the relay (form 502): its clock, its model text, the
// software versions of its main processor and its signal processor, its software type, and a
// list of service values with separator rows. Its timer reads the relay through
// c_service_data: the first tick 500 ms after the window opens fills everything once the
// relay answers, every tick (5 s apart) shows the clock again. The list follows the window's
// size; its column widths and the frame's size are kept under the key "SERVICE".

#include "plugin/core/c_service_data.h"
#include "plugin/views/c_form_view.h"

class QGroupBox;
class QLabel;

class c_view_service final : public c_form_view {
  Q_OBJECT

public:
  // Control ids of form 502.
  static constexpr int ClockBox = 735;
  static constexpr int DateCaption = 736;
  static constexpr int TimeCaption = 737;
  static constexpr int DateField = 744;
  static constexpr int TimeField = 746;
  static constexpr int VersionBox = 740;
  static constexpr int ModelField = 741;
  static constexpr int MainCaption = 738;
  static constexpr int MainVersionField = 748;
  static constexpr int SignalCaption = 739;
  static constexpr int SignalVersionField = 749;
  static constexpr int SoftwareTypeCaption = 1027;
  static constexpr int SoftwareTypeField = 1028;
  static constexpr int ListBox = 758;
  static constexpr int ListControl = 760;
  static constexpr unsigned ReadTimer = 45;

  c_view_service();

  /// The list: service values and separators.
  TVisualListCtrl& list() const { return *m_list; }
  /// The text of a label or group box of the form by id (empty for another id).
  QString text_of(int id) const;

  /// The clock, the versions and the list through the list output dialog, titled by the
  /// document; nothing without one. The software type is not printed.
  void print() override;

protected:
  void set_captions() override;
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  QLabel* add_label(int id, Qt::Alignment alignment);
  QGroupBox* add_box(int id);
  void show(const c_service_data::tick_result& read);
  void set_row(std::size_t index, const c_service_data::row& row, bool insert);

  c_service_data m_data;
  TVisualListCtrl* m_list;
};
