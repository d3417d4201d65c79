#pragma once
// What the diagram editor Pentrix and its device library Pentrix_KUV2_F5 exchange: the
// interlocking matrix, the switchgear list and configurations, the editor's seven callbacks
// the library calls (decorated name and type), the drawing the library's panel view shows
// (`PanelDrawing`, which the editor implements over its model), and the library's one object
// through which the editor opens the library's windows. The editor hands the table of its
// callbacks, each bound to the view it acts on, to the library when it initialises it; that
// table stands in for the editor's executable module, which the library would otherwise load by
// its name and search for the exports. Both sides include this header, neither the other's.

#include "platform/core/ui_handle.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pentrix {

// The interlocking matrix: one block for each of the five switchgears, each its power output
// code and five terms of five ON and five terms of five OFF operand codes.
inline constexpr int switchgear_blocks = 5;
inline constexpr int operand_codes = 25; // term t, operand j at 5t + j

struct dt_binfile_logic_block {
  std::uint16_t header = 0; // the switchgear's power output code
  std::uint16_t on[operand_codes] = {};
  std::uint16_t off[operand_codes] = {};
};
static_assert(sizeof(dt_binfile_logic_block) == 102);

struct dt_binfile_logic {
  dt_binfile_logic_block blocks[switchgear_blocks];

  // Every ON and OFF code to 0; the header words stay.
  void clear_codes() {
    for (dt_binfile_logic_block& block : blocks) {
      std::fill(std::begin(block.on), std::end(block.on), 0);
      std::fill(std::begin(block.off), std::end(block.off), 0);
    }
  }
  // Header words and codes to 0.
  void clear() {
    for (dt_binfile_logic_block& block : blocks)
      block = {};
  }
};
static_assert(sizeof(dt_binfile_logic) == 510);

// One switchgear as the device library lists it.
struct dt_swg_objects_info {
  std::string label_name;
  std::string composite_name;
  std::string caption;
  friend bool operator==(const dt_swg_objects_info&, const dt_swg_objects_info&) = default;
};

// A configuration the device library saves for one symbol.
struct swg_config {
  int interlocking = 0; // 1: interlocking conditions wanted
  std::string text;
};

} // namespace pentrix

namespace devicelib {

// The callbacks' decorated names and types.
namespace host_export {
inline constexpr std::string_view get_device_typ = "_GET_DEVICE_TYP@0";
inline constexpr std::string_view get_interlocking_data = "_GET_INTERLOCKING_DATA@4";
inline constexpr std::string_view get_swg_data = "_GET_SWG_DATA@0";
inline constexpr std::string_view save_interlocking_data = "_SAVE_INTERLOCKING_DATA@4";
inline constexpr std::string_view save_swg_config_data = "_SAVE_SWG_CONFIG_DATA@8";
inline constexpr std::string_view select_swg = "_SELECT_SWG@4";
inline constexpr std::string_view select_swg_no = "_SELECT_SWG_NO@8";

using GetDeviceTyp = int();
using GetInterlockingData = void(pentrix::dt_binfile_logic*);
using GetSwgData = int();
using SaveInterlockingData = void(const std::vector<std::string>*);
using SaveSwgConfigData = void(const std::vector<pentrix::swg_config>*, const std::vector<std::string>*);
using SelectSwg = void(std::string);
using SelectSwgNo = void(int, std::string*);
} // namespace host_export

// One entry of a callback table; a table ends with an entry without a name. The function is
// a std::function of the callback's type (host_export), so it may carry what it acts on; an
// entry of another type is not found.
struct HostExport {
  const char* name = nullptr;
  std::any function;
};

template <class Function>
HostExport host_export_entry(std::string_view name, Function function) {
  return {name.data(), std::function(std::move(function))};
}

// The editor's callbacks as it hands them over, ended by an entry without a name (or empty).
using HostExports = std::vector<HostExport>;

// The editor's drawing as the panel view borrows it for its length: the drawing's mode and
// modified flag, which the view sets while it is shown and gives back, its page and shapes,
// and the editor's painter of them as the relay's panel shows them. Geometry is in page units;
// the view shows them 1:1.
class PanelDrawing {
public:
  struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };
  // A shape as assistive tools read it; name and caption in Windows-1252, as the drawing holds them.
  struct Shape {
    Box box;
    std::string name;
    std::string caption;
  };

  virtual bool design_mode() const = 0;
  virtual void set_design_mode(bool on) = 0;
  virtual bool is_modified() const = 0;
  virtual void set_modified_flag(bool modified) = 0;
  // Tells the drawing's observers the notice.
  virtual void notify_observer(int notice) = 0;
  virtual Box page() const = 0;
  // The shapes in drawing order.
  virtual std::vector<Shape> shapes() const = 0;
  // Paints every shape in drawing order at page units with the panel view's painter, without
  // ports, as the relay's panel will show the exported picture: a text as the relay writes its
  // record (one horizontal line from the record's place), the other shapes as the editor paints
  // them.
  virtual void paint_shapes(zov::PainterHandle painter) const = 0;

protected:
  ~PanelDrawing() = default;
};

// The library's one object as the editor drives it. Every member makes the library's resources
// current for its length and lets no exception out.
class CDeviceLibraryInterface {
public:
  // Shows the status dialog with the switchgear list and empties the list.
  virtual int AddStatusInfoOfSwgToViewDlg(std::vector<pentrix::dt_swg_objects_info>& list) = 0;
  // The panel view of the drawing, modal; 1 (OK) or 2 (Cancel, and without a drawing).
  virtual int DoQvdViewDlg(PanelDrawing* drawing) = 0;
  // The read-only information sheet of the configuration texts, modal; always 1.
  virtual int DoReadOnlySheet(std::vector<std::string>& texts) = 0;
  // Shows (show != 0) or hides the status dialog.
  virtual int DoSwgStatusViewDlg(int show) = 0;
  virtual void Exit_KUV2_DLL() = 0;
  // The ON and OFF codes of the library's matrix into matrix; its header words stay.
  virtual int GetDataFromLogicMatrixDialog(pentrix::dt_binfile_logic* matrix) = 0;
  // Forgets the status dialog; the editor's callbacks, bound to its view, become the library's
  // host module unless one is held.
  virtual void Init_KUV2_DLL(HostExports editor) = 0;
  virtual int SelectRowsOfSwgStatusViewDlg(std::string composite_name) = 0;
  virtual void SetSwgDisplayString(std::string composite_name, std::string display_name) = 0;
  // The status dialog's window while it exists, else null (the editor's F6 moves the focus there).
  virtual zov::WindowHandle status_window() const = 0;

protected:
  ~CDeviceLibraryInterface() = default;
};

// The library's object for the editor's run, made at the first call.
CDeviceLibraryInterface& device_library_object();
// The editor's language for the library's texts.
void use_library_language(bool german);

} // namespace devicelib
