#pragma once
// The files behind the system's library names. The system names its libraries as Windows
// does ("KUVx_T_V002.DLL", "RPC_KUV_002", "Halvane_L_*.dll"); here they are ".so" files
// whose names match without regard to case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The file name of a library name: ".dll" (any case) is replaced by ".so", and ".so" is
// added where no extension is given ("RPC_KUV_002" -> "RPC_KUV_002.so").
std::string module_file_name(std::string_view system_name);

// The absolute path of the library `system_name` in the absolute `folder`; nothing when the
// folder is not absolute, the name holds a folder part, or no such file exists there.
std::optional<std::string> find_module_file(const std::string& folder, std::string_view system_name);

// The absolute paths of the files in the absolute `folder` that match a pattern of library
// names ("Halvane_L_*.dll" -> "Halvane_L_*.so"), sorted by name.
std::vector<std::string> find_module_files(const std::string& folder, std::string_view system_pattern);

} // namespace zov
