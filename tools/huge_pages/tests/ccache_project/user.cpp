/*
 * Returns 2, the size of a vector built from two strings.
 */
#include <string>
#include <vector>

int user() { return static_cast<int>(std::vector<std::string>{"a", "b"}.size()); }
