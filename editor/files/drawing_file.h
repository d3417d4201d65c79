#pragma once
// The drawing file (.dra): the drawing as the serializer writes it, then the editor's tail of
// nine fields in the framework's archive form (counted texts, 32-bit little-endian numbers):
// format version, write-lock flag, the password's check value, saved-by name, date, time,
// comment, device type and device software version.
//
// Loading checks everything before it touches the model: a foreign file, a damaged drawing,
// a tail that ends inside a field or inside the group of fields 4 to 7, a cancelled password
// prompt each leave the model as it was.

#include "editor/model/c_ext_data_model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pentrix {

inline constexpr std::string_view drawing_format_version = "01.00.00";
inline constexpr std::string_view oldest_device_version = "03.00.01";
// Larger files are refused before they are read.
inline constexpr std::size_t max_drawing_file_size = 64u << 20;

// What the model's observers hear when a drawing opened read-only.
inline constexpr int read_only_notice = 1000;

// Asks for the password of a write-locked drawing (the write-lock password dialog).
class WriteLockPrompt {
public:
  enum Answer : int { cancelled = -1, unlocked = 0, read_only = 1 };
  virtual ~WriteLockPrompt() = default;
  virtual Answer ask(std::uint32_t check_value) = 0;
};

// The tail as it stands in a file; fields a file does not hold keep their defaults.
struct DrawingTail {
  std::string format_version;
  std::uint32_t write_lock = 0;
  std::uint32_t check_value = 0;
  std::optional<CExtDataModel::VersionInfo> version_info; // fields 4 to 7, all or none
  std::uint32_t device_type = 0;
  std::string device_version{oldest_device_version};
};

// The file's bytes. The model's format version becomes the current one; afterwards its
// write-lock flag and check value are cleared and its export lists emptied.
std::vector<std::uint8_t> DrawingFileBytes(CExtDataModel& model);

// Writes the file in one step (temporary file, then rename): 0, or the errno of the failing
// step with the old file untouched.
int SaveDrawing(CExtDataModel& model, const std::string& path);

// Tells the user that path could not be written, with the system's reason (error: an errno).
void report_unwritable(const std::string& path, int error);

enum class LoadStatus { opened, opened_read_only, cancelled, refused };
struct LoadOutcome {
  LoadStatus status = LoadStatus::refused;
  std::string message; // why a file was refused, for the user
};

// Reads a drawing file's bytes into the model; a locked drawing asks the prompt.
LoadOutcome LoadDrawing(CExtDataModel& model, std::span<const std::uint8_t> bytes, WriteLockPrompt& prompt);

// Reads the file at path and loads it; a refusal is shown to the user.
LoadOutcome OpenDrawing(CExtDataModel& model, const std::string& path, WriteLockPrompt& prompt);

} // namespace pentrix
