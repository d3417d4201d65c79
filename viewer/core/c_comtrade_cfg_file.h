#pragma once
// The viewer's parser of a COMTRADE configuration file (CComtradeFile): the file is read whole
// when attached (at most max_file_size bytes) and its lines indexed, so any line is reached
// without reading the lines before it again.

#include "interfaces/c_comtrade_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class CComtradeCfgFile final : public CComtradeFile {
public:
  static constexpr size_t max_file_size = size_t{16} << 20;
  static constexpr size_t max_name_length = 511;

  CComtradeCfgFile() = default;
  ~CComtradeCfgFile();
  CComtradeCfgFile(const CComtradeCfgFile&) = delete;
  CComtradeCfgFile& operator=(const CComtradeCfgFile&) = delete;

  int32_t Attach(dt_file_object* stream) override;
  int32_t SetText(const char* name) override;
  int32_t GetText(char* buffer, int32_t size) override;
  int32_t ReadStationLines(comtrade::station_record* out) override;
  int32_t ReadTimingLines(comtrade::record_information* out, comtrade::station_record station) override;
  int32_t ReadAnalogLine(comtrade::analog_channel_record* out, int32_t line) override;
  int32_t ReadDigitalLine(comtrade::digital_channel_record* out, int32_t line) override;
  int32_t ParseDateTime(const char* date, const char* time, comtrade::date_time_record* out) override;
  int32_t Detach() override;
  int32_t ReadFields(int32_t line, comtrade::field_text* fields, int32_t count) override;
  int32_t GetHostText(uint32_t id, const char* const* values, int32_t count, char* buffer, int32_t size) override;
  int32_t ShowHostMessage(uint32_t id, const char* const* values, int32_t count) override;
  int32_t GetMicroseconds(const char* date, const char* time, int64_t* out) override;

  const std::string& DataFileName() const { return m_data_name; }
  /// Whether the attached file ends its lines with CR alone: it holds a CR and no LF.
  bool EndsLinesWithCrAlone() const;

private:
  // The first count fields of line (missing ones empty) and how many the line holds; false
  // for a line that does not exist, lies behind a line of more than max_line_length
  // characters, or has one of those fields longer than max_field_length.
  bool Fields(int32_t line, size_t count, std::vector<std::string_view>& fields, size_t* held = nullptr) const;
  void IndexLines();

  dt_file_object* m_stream = nullptr;
  std::string m_bytes;
  std::vector<uint32_t> m_line_starts;
  std::vector<uint32_t> m_line_ends; // without the line end
  size_t m_first_long_line = SIZE_MAX;
  std::string m_data_name;
};

} // namespace viewer
