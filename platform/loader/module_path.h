#pragma once
// Where the running program and its modules lie. Empty strings stand for "unknown".

#include <string>
#include <string_view>

namespace zov {

// The full path of the running executable (/proc/self/exe).
std::string executable_path();

// The program's folder, where its modules lie: $ZOV_PROGRAM_DIR when it names an absolute
// folder (tests run from another folder than the programs), else the executable's folder.
std::string program_folder();

// The full path of the program or library file that contains `address`.
std::string module_path_of(const void* address);

// The folder of that file: where the files that belong next to a module are found.
std::string module_folder_of(const void* address);

bool is_absolute_path(std::string_view path);

// The folder part of a path ("/a/b/c.so" -> "/a/b").
std::string folder_of(const std::string& path);

} // namespace zov
