#pragma once
// Folders of the user and the system's Windows paths on this system. The program's own
// folder is platform/loader/module_path.h.

#include <optional>
#include <string>
#include <string_view>

namespace zov {

// $HOME, else the home folder of the user's account, else "/tmp".
std::string home_folder();

// Where the programs keep files they write for the user: $XDG_DATA_HOME/zov, or
// ~/.local/share/zov. Not created here.
std::string data_folder();

// Where the programs keep caches: $XDG_CACHE_HOME/zov, or ~/.cache/zov. Not created here.
std::string cache_folder();

// Where the programs keep their settings: $XDG_CONFIG_HOME/zov, or ~/.config/zov. Not
// created here.
std::string config_folder();

// A path of the system in native form: backslashes become '/', and a path beginning with
// a drive ("C:\Data_Halvane") becomes the same folder under the user's home
// (~/Data_Halvane).
std::string native_path(std::string_view system_path);

// Resolves a relative path of the system ("\Kelvara\Kelvara.exe") below `base`, matching
// each component without regard to case. A last component ending in ".exe" names a program,
// which here has no extension; the name as given is tried when no such program exists.
// Nothing when a component is missing or the path leaves `base` ("..").
std::optional<std::string> resolve_below(const std::string& base, std::string_view system_path);

// True when the last part of path holds a pattern of the file dialogs ('*' or '?'), as the
// proposed name "*.dra" does: a filter for a dialog's list of files, never a file to write.
bool names_a_pattern(std::string_view path);

} // namespace zov
