#pragma once
// Stand-ins for the framework's string and collection classes and for the system's RECT
// and POINT, as the registry key class and its callers use them.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

using CString = std::string;
using CStringList = std::list<std::string>;
using CStringArray = std::vector<std::string>;
using CByteArray = std::vector<uint8_t>;
using CWordArray = std::vector<uint16_t>;
using CDWordArray = std::vector<uint32_t>;

struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct POINT {
  int32_t x;
  int32_t y;
};
