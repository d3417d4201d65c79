#pragma once
// CVersionInfo: the version record of a program or library file, as text or as four
// numbers, compared between files, with the record's language, its name and its legal
// notice, and the modules loaded in this process beside a given one.
//
// The record is read from the file without loading it, so no code of a library that is
// only being examined ever runs. A module is named either by a name (an absolute path,
// or the file name of a module that is loaded or lies in the program's folder; null for
// the program itself) or by an instance (any address inside the loaded module; null for
// the program itself). Every failure gives the operation's empty answer; nothing is shown.

#include <cstdint>
#include <string>
#include <vector>

// The system's module instance: here any address inside the program or library.
using HINSTANCE = const void*;

class CVersionInfo {
public:
  struct FileVersionDigits {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;

    bool operator==(const FileVersionDigits&) const = default;
  };

  CVersionInfo() = default;
  CVersionInfo(const CVersionInfo&) {}
  CVersionInfo& operator=(const CVersionInfo&) { return *this; }
  virtual ~CVersionInfo() = default;

  // "major.minor.release.build"; empty when the version cannot be read.
  std::string GetFileVersionString(const char* module) const;
  std::string GetFileVersionString(HINSTANCE instance) const;
  // "major.minor.release"; empty when the version cannot be read.
  std::string GetFileReleaseString(const char* module) const;
  std::string GetFileReleaseString(HINSTANCE instance) const;
  // Four zeros when the version cannot be read.
  FileVersionDigits GetFileVersionDigits(const char* module) const;

  // 0 when both versions can be read and all four numbers are equal, else -1.
  int CompareFileVersion(const char* module1, const char* module2) const;
  int CompareFileVersion(FileVersionDigits digits, const char* module) const;

  // The language identifier of the record (1031 German, 2057 English ...); 0 when unknown.
  uint32_t GetVersionLanguageID(const char* module) const;
  // The name of that language, at most 40 characters; empty when unknown.
  std::string GetVersionLanguageName(const char* module) const;
  // The record's legal notice; empty when the version cannot be read.
  std::string GetLegalCopyrightText(const char* module) const;

  // The file names of the modules of this process that lie in the given module's folder
  // (all: of every folder), without the given module itself. False with an empty list when
  // the module is not loaded or its path has no folder.
  bool GetSubModules(const char* module, std::vector<std::string>& names, bool all) const;
  bool GetSubModules(HINSTANCE instance, std::vector<std::string>& names, bool all) const;
  // The same answering 1 or 0; only all = 1 selects every folder.
  int GetSubModules(const char* module, std::vector<std::string>& names, int all) const;
  int GetSubModules(HINSTANCE instance, std::vector<std::string>& names, int all) const;

private:
  // The full path of the module that contains instance (null: the program); empty when unknown.
  static std::string GetFileNameFromInstance(HINSTANCE instance);
  static bool ListSubModules(const std::string& module_path, std::vector<std::string>& names, bool all);
};
