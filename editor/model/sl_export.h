#pragma once
// The panel picture: the drawing reduced to the records the relay's panel draws (lines,
// circles and arcs, rectangles, texts, insertion points, each tagged with its switchgear
// number) and the interlocking matrix, written as nine blocks of type 13 of the block
// container. The relay reads the file itself, so every byte is fixed here.

#include "editor/draw/shapes.h"
#include "editor/model/c_ext_data_model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pentrix {

inline constexpr std::uint16_t sl_block_type = 13;
inline constexpr std::size_t sl_header_size = 32;
using sl_header_bytes = std::array<std::uint8_t, sl_header_size>;

// The device code the relay knows a device type by (0 for a type outside 1..4).
std::uint16_t sl_device_code(std::int32_t device_type);

// The path to write for the name the user chose: ".sl" appended when the file name has no
// extension; nothing when the extension is not "sl" (any case) or the base name is longer
// than 8 bytes.
std::optional<std::string> sl_export_path(std::string_view chosen);

// The record of a text the export writes; nothing for a comment text, which it leaves out.
std::optional<sl_text> sl_text_record(const draw::TextShape& text);
// Where the relay's panel writes a text record: the top-left corner of its one line, which it
// writes horizontally whatever the turn of the text in the drawing, in page units.
draw::Point relay_text_origin(const sl_text& record);

// Empties the model's record lists and fills them from the drawing.
void BuildSlRecords(CExtDataModel& model);

// The header block's 32 bytes from the model's lists and identity.
sl_header_bytes FillSlHeader(const CExtDataModel& model);

// The whole file from the model's lists and matrix.
std::string SlFileBytes(const CExtDataModel& model);

// Writes the file under a temporary name and renames it over path: 0 when all of it was
// written, else the errno of the failing step (path untouched then).
int WriteSlFile(const CExtDataModel& model, const std::string& path);

enum class SlExportResult { written, cancelled, invalid_switchgear, write_failed };

// The export command: asks for the file (again while the name is refused), builds the
// records, gathers the matrix and writes the file, reporting a refusal or failure to the user.
SlExportResult ExportToDeviceFormat(CExtDataModel& model);

} // namespace pentrix
