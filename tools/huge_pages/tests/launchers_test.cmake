# cmake -P launchers_test.cmake: the build's own launcher (the huge page settings) keeps the one a
# user gave, inside it, for each language and step, and adds none where the user gave none.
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
