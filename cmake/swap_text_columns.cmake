# Writes OUTPUT: the string source SOURCE with its German and English columns swapped, so that
# the built-in table generator, which takes the German column, makes the English table.
file(READ ${SOURCE} content)
string(REGEX REPLACE "(^|\n)([0-9]+)\t([^\t\n]*)\t([^\t\n]*)" "\\1\\2\t\\4\t\\3" swapped "${content}")
file(WRITE ${OUTPUT} "${swapped}")
