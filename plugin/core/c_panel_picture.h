#pragma once
// The transfer of the panel picture: the single-line picture (.sl file of the diagram editor)
// that the relay's control panel shows, kept as a file in the root of its flash disk whose
// extension begins with "SL". Saving copies the device's first picture to a PC file; loading
// writes a PC file into the device, then deletes every other picture, then asks the relay to
// restart its panel. The windows the transfer opens are reached through c_copy_flow_view.

#include "plugin/core/c_copy_flows.h"

#include <cstdint>
#include <string>

namespace panel_picture {

inline constexpr uint16_t PictureBlockType = 13;
inline constexpr uint32_t PictureHeaderLength = 32;
inline constexpr std::size_t NameLength = 8;

/// The device type a picture file is made for (the word at offset 12 of its picture header,
/// block 13/0 of 32 bytes); 0 when the file carries none or cannot be read so.
uint16_t read_device_code(const std::string& pc_path);

/// The 8-character device name (blank-padded, upper case) for the PC file pc_path, whose
/// picture is made for device_code, on a relay with software 3.0.0 or later (new_software)
/// or older; or the id of the text that refuses it (0 when accepted). The file's name must
/// end in ".sl" and its name before that be 1 to 8 characters of a short file name.
unsigned device_name_for(const std::string& pc_path, uint16_t device_code, bool new_software,
                         std::string& device_name);

/// Saves the device's panel picture to a PC file the user chooses.
void save_to_pc(c_copy_flow_view& view);
/// Loads a PC file the user chooses into the device as its panel picture.
void load_into_device(c_copy_flow_view& view);

} // namespace panel_picture
