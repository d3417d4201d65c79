// Writes store files with the store's own writer, as seeds of the fuzz target: keys in
// depth, every kind of value, long hex values over several lines, Windows-1252 names.
// Usage: reg_file_fuzz_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/registry/reg_file_format.h"
#include "platform/registry/registry.h"

#include <string>
#include <vector>

namespace {

// Appends the terminating zero, which format_reg_file requires before it writes a REG_SZ as quoted
// text rather than as hex.
std::vector<uint8_t> text(std::string_view value) {
  std::vector<uint8_t> bytes(value.begin(), value.end());
  bytes.push_back(0);
  return bytes;
}

zov::RegKeyNode preferences() {
  zov::RegKeyNode root("HKEY_CURRENT_USER");
  zov::RegKeyNode& prefs = root.add_subkey("Software").add_subkey("ZOV").add_subkey("Halvane").add_subkey("Prefs");
  prefs.set_value("Language", zov::REG_SZ, text("ENG"));
  // The bytes are little-endian: 5e 02 00 00 is 0x25e (606) and is written as dword:0000025e.
  prefs.set_value("KUV_Transmit", zov::REG_DWORD, {0x5e, 0x02, 0, 0});
  prefs.set_value("Vordefinierte_Dir", zov::REG_SZ, text("C:\\Data_Halvane \"quoted\""));
  // An empty name is the key's default value, written as @.
  prefs.set_value("", zov::REG_SZ, text("default"));
  prefs.add_subkey("KUV1_T").set_value("Ger\xE4t", zov::REG_DWORD, {1, 0, 0, 0});
  return root;
}

zov::RegKeyNode every_kind() {
  zov::RegKeyNode root("HKEY_CURRENT_USER");
  // A value directly at the root makes the writer emit a key line for the root itself, which
  // preferences() does not cause.
  root.set_value("at the root", zov::REG_DWORD, {9, 9, 9, 9});
  zov::RegKeyNode& key = root.add_subkey("Kinds \xC4\xD6\xDC");
  std::vector<uint8_t> every_byte(256);
  for (size_t i = 0; i < every_byte.size(); ++i)
    every_byte[i] = uint8_t(i);
  key.set_value("binary", zov::REG_BINARY, every_byte);
  // This and the next two values miss the short forms and are written as hex with a type: control
  // characters in the text, no terminating zero, and a REG_DWORD of two bytes instead of four.
  key.set_value("lines", zov::REG_SZ, text("a\r\nb"));
  key.set_value("unended", zov::REG_SZ, {'a', 'b'});
  key.set_value("short dword", zov::REG_DWORD, {1, 2});
  key.set_value("multi", 7, {'A', 0, 'B', 0, 0});
  key.set_value("odd type", 0x12345678, {1});
  key.set_value("empty", zov::REG_NONE, {});
  key.add_subkey("b").add_subkey("C").add_subkey("a");
  return root;
}

bool write(const std::string& path, const zov::RegKeyNode& root) {
  return zov::fuzz::write_file(path, zov::format_reg_file(root));
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    // File names are appended directly, so folder has to end with a separator. The first failed
    // write skips the rest. The last seed has no keys or values, so its file holds just the header
    // and a blank line.
    return write(folder + "preferences.reg", preferences()) && write(folder + "every_kind.reg", every_kind()) &&
           write(folder + "empty.reg", zov::RegKeyNode("HKEY_CURRENT_USER"));
  });
}
