#pragma once
// Where loading a module stands and, after a failure, why: what the person who fixes an
// installation needs to tell a missing file from a missing dependency, a module of the wrong
// version or one that lacks an entry point.

#include <string>

namespace zov {

enum class LoadState {
  NotLoaded,       // nothing was asked yet, or the module was freed
  Loaded,
  FileMissing,     // no file of that name in the folder; detail: the file and the folder
  LoaderRefused,   // the dynamic loader would not open it; detail: the loader's own message
  VersionMismatch, // the module answers a version the caller does not accept; detail: the version
  ExportMissing,   // an entry point is missing; detail: its name
  LogInRefused,    // the module refused to hand over its interface
  InvalidRequest,  // no name, a name too long or no host given; detail: what was wrong
};

struct LoadStatus {
  LoadState state = LoadState::NotLoaded;
  std::string detail;

  bool failed() const { return state != LoadState::NotLoaded && state != LoadState::Loaded; }
  friend bool operator==(const LoadStatus&, const LoadStatus&) = default;
};

} // namespace zov
