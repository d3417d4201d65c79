#pragma once
// The editor's drawing model: the drawing model with the editor's rules on top. It fixes the
// page to the panel's display, creates the simple shapes with their defaults and names,
// checks every shape that enters (switchgear count, protections), keeps dropped and pasted
// symbols inside the usable area, adds the information shapes of a new drawing, carries the
// drawing's identity and the interlocking matrix, and holds the panel export's record lists.

#include "editor/draw/draw_model.h"
#include "editor/draw/serializer.h"
#include "interfaces/device_library.h"
#include "editor/model/sl_records.h"
#include "editor/model/switchgear.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pentrix {

// Shape types of the editor's drawing tools.
namespace tool_type {
inline constexpr std::int32_t circle = 101;
inline constexpr std::int32_t rectangle = 102;
inline constexpr std::int32_t line = 103;
inline constexpr std::int32_t semicircle = 104;
inline constexpr std::int32_t text = 105;
} // namespace tool_type

inline constexpr std::string_view comment_text_name = "PLONDER_COMMENT";
inline constexpr std::string_view protect_rotate_name = "PROTECT_ROTATE";

// What the model asks of the view and the device library; every operation may do nothing.
class EditorHost {
public:
  virtual ~EditorHost() = default;
  // Ends any in-place text editing.
  virtual void end_text_editing() {}
  // A switchgear symbol entered: the status view is to be shown.
  virtual void switchgear_accepted() {}
  // Hands the switchgear list to the device library's status view (lent for the call).
  virtual void AddStatusInfoOfSwgToViewDlg(const std::vector<dt_swg_objects_info>&) {}
};

// The form of new ports, as the port dialog leaves it.
struct PortDefaults {
  std::int32_t height = 8;
  std::int32_t width = 8;
  std::int32_t type = 1;
  bool set = false; // "Default for New Shape" was ticked
};

class CExtDataModel : public draw::DrawModel {
public:
  static constexpr std::int32_t page_width = draw::page_width;
  static constexpr std::int32_t page_height = draw::page_height;
  static constexpr std::int32_t bottom_reserve = 35; // below the usable area
  static constexpr std::int32_t usable_top = 40;

  CExtDataModel();

  // The classes a drawing of the editor holds (the kit's and the semicircle).
  static const draw::ShapeClasses& shape_classes();

  void set_host(EditorHost* host) { m_host = host; }
  void set_port_defaults(const PortDefaults& defaults) { m_port_defaults = defaults; }

  // Page initialisation: snap to grid on, the page at (0, 0)-(128, 240).
  void InitPage();

  // The shape factory of the tools 101 to 105; answers the new shape's id, 0 for another type.
  draw::ShapeId DoCreateShapeByType(std::int32_t type, const draw::Rect& rect);
  // A line (polyline) through the points, line width 2, named and captioned as a line; the
  // tool's type is not kept (the line's type id is the line's).
  draw::ShapeId CreateLine(std::int32_t type, const std::vector<draw::Point>& points);
  // A dimension line from one point to the other: the line with a mark across each end and
  // its length in page units written above its middle, one group; 0 when the points are one.
  draw::ShapeId CreateDimensionLine(draw::Point from, draw::Point to);
  std::string CreateBaseName(std::int32_t type) const;
  std::string CreateBaseCaption(std::int32_t type) const;

  // Keeps composites that are dropped or pasted at the offsets inside the usable area;
  // false when they cannot fit.
  bool PlacementCheck(const std::vector<const draw::Shape*>& shapes, std::int32_t& dx, std::int32_t& dy);

  // The four information composites of a new drawing.
  void AddInformationShapes();

  // Switchgears.
  int CollectSwgObjects(std::vector<std::string>& label_names, std::vector<std::string>& captions);
  // Rebuilds the switchgear list with the extra switchgears and hands it to the device
  // library; false (after the message) when the count would exceed the maximum.
  bool UpdateSwgStatusView(const std::vector<dt_swg_objects_info>& extra = {});
  void SaveSwgConfigData(const std::vector<swg_config>& configs, const std::vector<std::string>& composite_names);
  // edited: the device library's matrix, whose codes replace the model's.
  void SaveInterlockingData(const std::vector<std::string>& composite_names, const dt_binfile_logic& edited);
  bool GatherInterlockingData();
  bool switchgear_refused() const { return m_swg_refused; }
  const std::string& swg_label_name() const { return m_swg_label_name; }
  const std::string& swg_label_caption() const { return m_swg_label_caption; }

  dt_binfile_logic& interlocking() { return m_interlocking; }
  const dt_binfile_logic& interlocking() const { return m_interlocking; }

  // Identity of the drawing.
  std::int32_t device_type() const { return m_device_type; }
  void set_device_type(std::int32_t type) { m_device_type = type; }
  std::int32_t max_switchgears() const { return m_max_switchgears; }
  void set_max_switchgears(std::int32_t count) { m_max_switchgears = count; }
  const std::string& device_name() const { return m_device_name; }
  void set_device_name(std::string name) { m_device_name = std::move(name); }
  const std::string& device_version() const { return m_device_version; }
  void set_device_version(std::string version) { m_device_version = std::move(version); }
  const std::string& format_version() const { return m_format_version; }
  void set_format_version(std::string version) { m_format_version = std::move(version); }
  std::int32_t protect_flag() const { return m_protect_flag; }
  std::int32_t check_value() const { return m_check_value; }
  void set_protection(std::int32_t flag, std::int32_t check_value);

  struct VersionInfo {
    std::string saved_by, date, time, comment;
    friend bool operator==(const VersionInfo&, const VersionInfo&) = default;
  };
  const VersionInfo& version_info() const { return m_version_info; }
  void set_version_info(VersionInfo info) { m_version_info = std::move(info); }
  // The interlocking codes to 0 and the version information emptied.
  void ClearInterlockingAndVersionInfo();

  SlLists& export_lists() { return m_export; }
  const SlLists& export_lists() const { return m_export; }
  void ClearExportLists() { m_export = {}; }

protected:
  bool accept_new_shape(draw::Shape& shape, const std::vector<draw::Shape*>& batch) override;

private:
  bool accept_switchgear(draw::Shape& symbol, const std::vector<draw::Shape*>& batch);
  draw::ShapeId insert_named(std::unique_ptr<draw::Shape> shape, bool give_caption);
  std::vector<draw::Shape*> top_composites() const;

  EditorHost* m_host = nullptr;
  PortDefaults m_port_defaults;
  std::string m_swg_label_name;
  std::string m_swg_label_caption;
  std::string m_format_version = "01.00.00";
  std::int32_t m_protect_flag = 0;
  std::int32_t m_check_value = 0;
  std::int32_t m_device_type = 0;
  std::int32_t m_max_switchgears = 5;
  std::string m_device_name;
  bool m_swg_refused = false;
  std::string m_device_version;
  VersionInfo m_version_info;
  dt_binfile_logic m_interlocking;
  SlLists m_export;
};

} // namespace pentrix
