#pragma once
// What the fuzz targets share: a finding for a broken promise, a file of the process's own
// for readers that take a path, and the frame of the programs that write their seeds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::fuzz {

// A reader broke a promise: the fuzzer reports the input (an illegal instruction).
inline void require(bool condition) {
  if (!condition)
    __builtin_trap();
}

// A command line from the input: the program's name (empty), then the arguments, NUL apart.
std::vector<std::string> arguments_of(const std::uint8_t* data, std::size_t size);

// Puts the input into a temporary file made for this process (unique, removed when the
// process ends; in memory, /dev/shm, where the system has it) and answers its path; empty
// when it cannot be written.
std::string store_input(const std::uint8_t* data, std::size_t size);

// A folder made for this process (its path without a final '/'; in memory where the system
// has it, as store_input's file), removed with what it holds when the process ends; empty
// when it cannot be made.
const std::string& scratch_folder();

// Points the environment variable at scratch_folder() (a store or cache folder of the
// process's own); false when it cannot.
bool point_at_scratch_folder(const char* variable);

// For readers of the registry store: makes scratch_folder() the store's folder (once, with
// quiet_ui) and puts the input there as the file of one root ("HKEY_CURRENT_USER.reg"); false
// when it cannot.
bool store_registry_file(const char* root_file, const std::uint8_t* data, std::size_t size);

// For fuzz targets that write the registry store themselves: the same store folder as
// store_registry_file, with the file of one root ("HKEY_CURRENT_USER.reg") removed, so each
// input starts from an empty root; false when it cannot.
bool empty_registry_file(const char* root_file);

// For the seed writers of readers of the registry store that write it in scratch_folder()
// (point_at_scratch_folder("ZOV_REGISTRY")): copies the file of one root ("HKEY_CURRENT_USER.reg")
// to the seed file at path; false when it cannot.
bool write_registry_seed(const char* root_file, const std::string& path);

// Installs, for the rest of the process, a user-interaction port that shows nothing and
// answers every box with its default button (message boxes of a reader would otherwise go
// to standard error for every input).
void quiet_ui();

// Installs, for the rest of the process, a resource port that finds every text: "#<id>" for
// string id, so a reader's refusal text is never empty.
void numbered_texts();

// The main function of a seed-writing program "<program> <folder>": runs write with the
// folder (its path ends with '/') and answers the program's exit status.
int write_seeds(int argc, char** argv, const std::function<bool(const std::string& folder)>& write);

// Writes a seed file; false when it cannot.
bool write_file(const std::string& path, std::string_view bytes);

} // namespace zov::fuzz
