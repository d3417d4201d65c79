# cmake -P launchers_test.cmake: the build's own launcher (the huge page settings) keeps the one a
# user gave, inside it, for each language and step, and adds none where the user gave none. Where
# the user gave ccache, it runs with the settings it needs for the precompiled headers.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/launchers.cmake)

set(outer env LD_PRELOAD=/b/libzov_huge_pages.so GLIBC_TUNABLES=glibc.malloc.hugetlb=1)
# Each case: the variable the user set and its value ("," between a launcher's words), or
# nothing set.
set(cases
  "CMAKE_CXX_COMPILER_LAUNCHER=ccache"
  "CMAKE_C_COMPILER_LAUNCHER=/usr/bin/ccache"
  "CMAKE_CXX_LINKER_LAUNCHER=distcc-wrapper,--verbose"
  "none")
set(failures 0)
foreach(case IN LISTS cases)
  set(given "")
  set(value "")
  if(case MATCHES "^([A-Z_]+)=(.*)$")
    set(given ${CMAKE_MATCH_1})
    string(REPLACE "," ";" value "${CMAKE_MATCH_2}")
  endif()
  foreach(language C CXX)
    foreach(step COMPILER LINKER)
      unset(CMAKE_${language}_${step}_LAUNCHER)
    endforeach()
  endforeach()
  if(given)
    set(${given} ${value})
  endif()
  zov_launch_through(${outer})
  foreach(language C CXX)
    foreach(step COMPILER LINKER)
      set(variable CMAKE_${language}_${step}_LAUNCHER)
      set(expected ${outer})
      if(variable STREQUAL given)
        list(APPEND expected ${value})
      endif()
      if(NOT "${${variable}}" STREQUAL "${expected}")
        message(SEND_ERROR "given ${given}=${value}: ${variable} is '${${variable}}', expected '${expected}'")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} launchers wrong")
endif()

# ccache, where the user gave it, runs with the settings it needs for precompiled headers,
# added to the user's own; any other launcher is left as given. Each case: the words given,
# "=>", the words expected (spaces between words).
set(ENV{CCACHE_SLOPPINESS} "locale,time_macros")
set(sloppiness "CCACHE_SLOPPINESS=locale,time_macros,pch_defines,include_file_mtime,include_file_ctime")
set(ccache_cases
  "ccache => env ${sloppiness} ccache"
  "/usr/lib/ccache/ccache -v => env ${sloppiness} /usr/lib/ccache/ccache -v"
  "distcc => distcc"
  " => ")
foreach(case IN LISTS ccache_cases)
  string(REGEX MATCH "^(.*) => (.*)$" ignored "${case}")
  separate_arguments(given UNIX_COMMAND "${CMAKE_MATCH_1}")
  separate_arguments(expected UNIX_COMMAND "${CMAKE_MATCH_2}")
  foreach(language C CXX)
    set(CMAKE_${language}_COMPILER_LAUNCHER ${given})
  endforeach()
  zov_let_ccache_use_precompiled_headers()
  foreach(language C CXX)
    set(variable CMAKE_${language}_COMPILER_LAUNCHER)
    if(NOT "${${variable}}" STREQUAL "${expected}")
      message(SEND_ERROR "given '${given}': ${variable} is '${${variable}}', expected '${expected}'")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} launchers wrong")
endif()
