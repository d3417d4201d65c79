# How our shared libraries are linked for a short program start.
# Each binds the calls of its own functions inside itself (-Bsymbolic-functions): the dynamic
# loader then looks up only what a library takes from others, at every start of every program,
# and its own calls skip the procedure linkage table. Data symbols stay interposable, so the
# state every module shares (one copy of each library's globals) is unchanged; programs are
# position independent, so a function's address is the same seen from a program or a library.
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>")
