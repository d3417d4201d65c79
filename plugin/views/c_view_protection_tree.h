#pragma once
// The internal and external protection trees (form 914): each protection function or trip
// with the winding on which it measures or trips, read from the device 500 ms after the window
// opens and built in slices. In the parameter mode a double click on a location, or the
// command "Ort" of its context menu, changes the winding with a winding dialog; the item then
// shows what the device holds. The print lists every location, "---" where it cannot be read.

#include "plugin/views/c_view_para_tree.h"

#include <span>
#include <string>
#include <vector>

class c_view_protection_tree : public c_view_para_tree {
  Q_OBJECT

public:
  // The command opens the dialog after this delay, once the context menu has closed.
  static constexpr unsigned LocationDelay = 100; // ms
  static constexpr unsigned BuildDelay = 500;    // ms

  ~c_view_protection_tree() override;

  /// Columns and rows through the list output, titled by the document; nothing without one.
  void print() override;

  /// The double click (operation 1): edits the selected location at once, in the parameter
  /// mode (or without a device module) only.
  void on_tree_operation(int operation) override;

  /// The selected item's location: read it, run its winding dialog, write a changed choice
  /// and show what the device then holds. A failed read shows no dialog.
  void edit_location();

  unsigned build_timer() const { return m_build_timer; }
  unsigned location_timer() const { return m_location_timer; }

protected:
  struct tree_setup {
    std::string_view key;
    para_tree_kind kind;
    unsigned build_timer;
    unsigned location_timer;
    std::span<const protection_location> locations;
    protection_tree_images images;
    std::vector<int> icon_ids; // in image order
  };

  explicit c_view_protection_tree(const tree_setup& setup);

  virtual std::vector<c_sliced_build::slice> build_slices() = 0;
  virtual std::vector<std::string> print_columns() const = 0;
  virtual std::vector<std::vector<std::string>> print_rows() = 0;
  /// Runs the dialog of location from value; the value to write, or nothing to write.
  virtual std::optional<int32_t> choose_value(const protection_location& location, double value);

  void on_timer(unsigned id) override;
  c_location_access& access() { return m_access; }

private:
  void refresh_selected(const protection_location& location);

  unsigned m_build_timer;
  unsigned m_location_timer;
  std::span<const protection_location> m_locations;
  protection_tree_images m_images;
  c_device_location_access m_access;
};

class c_view_para_interneSchutz_tree final : public c_view_protection_tree {
  Q_OBJECT

public:
  static constexpr unsigned BuildTimer = 1021;
  static constexpr unsigned LocationTimer = 1022;

  c_view_para_interneSchutz_tree();

protected:
  std::vector<c_sliced_build::slice> build_slices() override;
  std::vector<std::string> print_columns() const override;
  std::vector<std::vector<std::string>> print_rows() override;
  std::optional<int32_t> choose_value(const protection_location& location, double value) override;
};

class c_view_para_externeSchutz_tree final : public c_view_protection_tree {
  Q_OBJECT

public:
  static constexpr unsigned BuildTimer = 1023;
  static constexpr unsigned LocationTimer = 1024;

  c_view_para_externeSchutz_tree();

protected:
  std::vector<c_sliced_build::slice> build_slices() override;
  std::vector<std::string> print_columns() const override;
  std::vector<std::vector<std::string>> print_rows() override;
};
