#pragma once
// The record viewer's preferences: the chart's display sizes, three display switches, the
// zoom factor, the print margins and height, the snapshot rules, three fonts and the
// extension of the file opened last. Load reads them from HKEY_LOCAL_MACHINE
// "Software\ZOV\Ombrel\Settings", Save writes all seventeen values back in one write of the
// store (they land together or not at all); a value that is missing or cannot be read leaves
// its field as it was. The zoom factor and the fitted width are never stored.

#include <array>
#include <cstdint>
#include <string>

namespace viewer {

// The system's font record, stored byte for byte in the registry.
#pragma pack(push, 1)
struct LOGFONT {
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char lfFaceName[32];
};
#pragma pack(pop)
static_assert(sizeof(LOGFONT) == 60);

class CPrefs {
public:
  static constexpr char key[] = "Software\\ZOV\\Ombrel\\Settings";
  enum SnapshotRule : int32_t { SnapshotNo = 0, SnapshotAutomatic = 1, SnapshotAsk = 2 };

  // The defaults, then Load.
  CPrefs();
  virtual ~CPrefs() = default;

  void Load();
  void Save() const;

  int GetChannelWidth() const { return m_channel_width; }
  void SetChannelWidth(int width) { m_channel_width = width; }
  int GetFittedWidth() const { return m_fitted_width; }
  void SetFittedWidth(int width) { m_fitted_width = width; }
  /// The row width at the horizontal zoom.
  double GetScaledWidth() { return m_channel_width * GetWidthZoom(); }
  int GetChannelHeight() const { return m_channel_height; }
  void SetChannelHeight(int height) { m_channel_height = height; }
  double GetScaledHeight() { return m_channel_height * GetZoom(); }

  int GetMaxXAxis() const { return m_max_x_axis; }
  void SetMaxXAxis(int on) { m_max_x_axis = on; }
  int GetToolTips() const { return m_tool_tips; }
  void SetToolTips(int on) { m_tool_tips = on; }
  int GetShowRuler() const { return m_show_ruler; }
  void SetShowRuler(int on) { m_show_ruler = on; }

  std::string GetFilterExtension() const { return m_filter_extension; }
  void SetFilterExtension(const std::string& extension) { m_filter_extension = extension; }

  // The zoom factor is never below 1.0. It magnifies the heights; the rows' width has a zoom
  // of its own, which SetZoom and MultiplyZoom set alike: a rubber band sets it apart so that
  // the plot beside the fixed labels grows by the band's factor.
  double GetZoom();
  void SetZoom(double factor);
  void MultiplyZoom(double factor);
  void ResetZoom() { m_zoom = m_width_zoom = 1.0; }
  double GetWidthZoom() const { return m_width_zoom; }
  /// A factor that is not a positive number leaves the width unzoomed.
  void SetWidthZoom(double factor);

  int GetSnapshotLoad() const { return m_snapshot_load; }
  void SetSnapshotLoad(int rule) { m_snapshot_load = rule; }
  int GetSnapshotSave() const { return m_snapshot_save; }
  void SetSnapshotSave(int rule) { m_snapshot_save = rule; }
  int GetAskOverwrite() const { return m_ask_overwrite; }
  void SetAskOverwrite(int on) { m_ask_overwrite = on; }

  // Margins in millimetres: 0 top, 1 left, 2 bottom, 3 right. Another index reads 0 and
  // changes nothing.
  int GetPrintMargin(int index) const;
  void SetPrintMargin(int index, int millimetres);
  int GetPrintChannelHeight() const { return m_print_channel_height; }
  void SetPrintChannelHeight(int millimetres) { m_print_channel_height = millimetres; }

  // The record as stored; answers 1. (Normalising a record through a font object is the
  // business of the windows that make fonts of it.)
  int GetDisplayFont(LOGFONT& font) const { return CopyOut(m_display_font, font); }
  int GetHeadFont(LOGFONT& font) const { return CopyOut(m_head_font, font); }
  int GetFootFont(LOGFONT& font) const { return CopyOut(m_foot_font, font); }
  void SetDisplayFont(const LOGFONT& font) { m_display_font = font; }
  void SetHeadFont(const LOGFONT& font) { m_head_font = font; }
  void SetFootFont(const LOGFONT& font) { m_foot_font = font; }

private:
  static int CopyOut(const LOGFONT& stored, LOGFONT& out) {
    out = stored;
    return 1;
  }

  int32_t m_channel_width = 400;
  int32_t m_fitted_width = 400;
  int32_t m_channel_height = 200;
  int32_t m_max_x_axis = 0;
  int32_t m_tool_tips = 0;
  int32_t m_show_ruler = 0;
  std::string m_filter_extension;
  double m_zoom = 1.0;
  double m_width_zoom = 1.0;
  int32_t m_snapshot_load = SnapshotAutomatic;
  int32_t m_snapshot_save = SnapshotAutomatic;
  std::array<int32_t, 4> m_print_margins = {10, 20, 10, 10};
  int32_t m_ask_overwrite = 1;
  int32_t m_print_channel_height = 50;
  LOGFONT m_display_font;
  LOGFONT m_head_font;
  LOGFONT m_foot_font;
};

} // namespace viewer
