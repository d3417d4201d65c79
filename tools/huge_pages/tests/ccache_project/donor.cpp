/*
 * Returns 1, the size of a map whose single entry holds generated().
 */
#include "generated.h"

#include <map>
#include <string>

int donor() { return static_cast<int>(std::map<std::string, int>{{"a", generated()}}.size()); }
