/*
 * Checks picture files and moves them between the PC and the root of the relay's disk, leaving the
 * transfer itself to c_para_file. Loading reads the device code from the chosen file, turns it and
 * the relay's software version into a device name or a refusal, copies the file, deletes the other
 * pictures and only then asks for the panel reset. Saving takes the first listed picture and
 * proposes a PC name made from its record. The view's animation is switched on before each copy
 * and off after it.
 */
#include "plugin/core/c_panel_picture.h"

#include "binfile/dt_block_reader.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

namespace panel_picture {
namespace {

namespace text = plugin_ids::text;

constexpr std::size_t DeviceCodeOffset = 12;
constexpr uint16_t ModelT = 6;
constexpr std::string_view OldSoftwareName = "VORNA";
constexpr std::string_view SpecialCharacters = "!#$%&'()-@^_`{}~";

void tell(unsigned id) { zov::message_box(zov::load_string(id), "", zov::mb::Ok | zov::mb::IconWarning); }

// The cast keeps a negative char from reaching isalnum, and the limit of 0x80 keeps letters beyond
// ASCII out whatever the locale.
bool is_short_name_character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x80 && std::isalnum(byte) != 0) || SpecialCharacters.find(c) != std::string_view::npos;
}

std::string upper_padded(std::string_view name) {
  std::string padded(name.substr(0, NameLength));
  std::transform(padded.begin(), padded.end(), padded.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  padded.resize(NameLength, ' ');
  return padded;
}

// The record of a picture: the name, then "SL" and a blank.
std::string picture_record(const std::string& device_name) { return c_para_file::root_record(device_name, "SL"); }

} // namespace

uint16_t read_device_code(const std::string& pc_path) {
  dt_file_object_pc file;
  if (file.set_path(pc_path.c_str()) != 0)
    return 0;
  dt_block_reader reader;
  if (reader.attach(&file) != 0)
    return 0;
  std::array<unsigned char, PictureHeaderLength> header{};
  const bool read = reader.read_block(PictureBlockType, 0, PictureHeaderLength, header.data()) == 0;
  reader.detach();
  // The low byte comes first: 06 00 gives 6. A failed read gives 0, which device_name_for treats
  // like a picture that carries no code.
  return read ? uint16_t(header[DeviceCodeOffset] | (header[DeviceCodeOffset + 1] << 8)) : 0;
}

unsigned device_name_for(const std::string& pc_path, uint16_t device_code, bool new_software,
                         std::string& device_name) {
  const std::size_t slash = pc_path.find_last_of("/\\");
  const std::string file_name = pc_path.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string extension = file_name.size() > 3 ? file_name.substr(file_name.size() - 3) : std::string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // feeder1.SL splits into feeder1 and .sl; a file name of three characters or fewer has no
  // extension here and is refused below.
  const std::string name = file_name.substr(0, file_name.size() - std::min<std::size_t>(3, file_name.size()));
  if (extension != ".sl" || name.empty() || name.size() > NameLength ||
      !std::all_of(name.begin(), name.end(), is_short_name_character))
    return text::InvalidFileName;
  // A code of 0 passes for either software; newer software also takes ModelT, older software takes
  // no other code.
  if (new_software && device_code != 0 && device_code != ModelT)
    return text::PictureForOtherType;
  if (!new_software && device_code != 0)
    return text::PictureFormatNotAllowed;
  // Older software gets the fixed name whatever the PC file is called; feeder1 on newer software
  // becomes FEEDER1 and one blank.
  device_name = upper_padded(new_software ? std::string_view(name) : OldSoftwareName);
  return 0;
}

void save_to_pc(c_copy_flow_view& view) {
  const std::string folder = copy_flows::data_folder();
  std::vector<std::string> entries;
  c_para_file file;
  if (!file.list_panel_pictures(entries))
    return;
  if (entries.empty())
    return tell(text::NoPanelPicture);
  zov::FileChoice choice;
  choice.folder = folder;
  choice.file_name = c_para_file::without_padding(std::string_view(entries.front()).substr(0, NameLength)) + ".sl";
  choice.default_ext = "sl";
  const std::optional<std::string> path = zov::ui_port().choose_save_file(choice);
  if (!path)
    return;
  view.animate(true, false);
  // A listed entry has 11 characters and no terminator, so the zero that records carry is added.
  // The huge size only scales the progress: 1,000,000 bytes read still show 0 percent.
  file.copy_device_to_pc(entries.front() + std::string(1, '\0'), *path, 0, 1000000000);
  view.animate(false, false);
}

void load_into_device(c_copy_flow_view& view) {
  if (zov::message_box(zov::load_string(text::ReplacePanelPicture), "", zov::mb::YesNo | zov::mb::IconQuestion) !=
      zov::IdYes)
    return;
  zov::FileChoice choice;
  choice.folder = copy_flows::data_folder();
  choice.file_name = "vorna.sl";
  choice.default_ext = "sl";
  choice.filter = zov::load_string(text::PanelPictureFilter);
  const std::optional<std::string> path = zov::ui_port().choose_open_file(choice);
  if (!path)
    return;
  std::string device_name;
  const unsigned refusal =
      device_name_for(*path, read_device_code(*path), c_version_test().is_at_least(3, 0, 0) == 1, device_name);
  if (refusal != 0)
    return tell(refusal);
  // The new picture is in place before the old ones go, so a failed copy leaves them.
  c_para_file file;
  const std::string record = picture_record(device_name);
  view.animate(true, true);
  const bool copied = file.copy_pc_to_device(*path, record);
  view.animate(false, true);
  if (!copied)
    return;
  // c_str() drops the record's closing zero; with it the name would equal no listed entry, and the
  // new picture would be deleted with the others.
  if (!file.delete_panel_pictures(std::string_view(record.c_str())))
    return tell(text::PictureNotDeleted);
  if (view.run_device_reset(copy_flows::ResetPanel))
    return view.run_restart();
  zov::message_box(zov::load_string(text::Attention) + " \n " + zov::load_string(text::RestartPanelByHand), "",
                   zov::mb::Ok | zov::mb::IconWarning);
}

} // namespace panel_picture
