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

# zov_let_ccache_use_precompiled_headers(): where the user's compiler launcher is ccache, it runs
# with the settings its manual names for precompiled headers (CCACHE_SLOPPINESS with pch_defines
# and time_macros; include_file_mtime and include_file_ctime for the headers the build makes
# anew, such as moc's and the string tables', which a clean rebuild writes again), added to
# those the user's environment gave at configure time. Without them ccache takes every compile
# that uses one of the build's precompiled headers as uncacheable. Call it before
# zov_launch_through, which puts its own command in front.
set(ZOV_CCACHE_SLOPPINESS pch_defines time_macros include_file_mtime include_file_ctime)
function(zov_let_ccache_use_precompiled_headers)
  set(sloppiness $ENV{CCACHE_SLOPPINESS})
  string(REPLACE "," ";" sloppiness "${sloppiness}")
  list(APPEND sloppiness ${ZOV_CCACHE_SLOPPINESS})
  list(REMOVE_DUPLICATES sloppiness)
  list(JOIN sloppiness "," sloppiness)
  foreach(language C CXX)
    set(variable CMAKE_${language}_COMPILER_LAUNCHER)
    if(NOT ${variable})
      continue()
    endif()
    list(GET ${variable} 0 program)
    get_filename_component(program_name "${program}" NAME)
    if(program_name STREQUAL "ccache")
      set(${variable} env CCACHE_SLOPPINESS=${sloppiness} ${${variable}} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
