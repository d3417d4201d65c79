# zov_launch_through(<program> [<argument> ...]): every C and C++ compile and link of the build
# starts through the given command, the step's own command line after it. A launcher the user
# gave (-DCMAKE_CXX_COMPILER_LAUNCHER=ccache, or the environment variable of that name on the
# first configure) is kept: it runs inside the given command, so both apply. Sets the launcher
# variables in the caller's scope; the user's cache entries stay as given, so configuring
# again does not add the command twice.
function(zov_launch_through)
  foreach(language C CXX)
    foreach(step COMPILER LINKER)
      set(variable CMAKE_${language}_${step}_LAUNCHER)
      set(${variable} ${ARGN} ${${variable}} PARENT_SCOPE)
    endforeach()
  endforeach()
endfunction()
