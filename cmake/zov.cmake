# Build helpers shared by every subsystem.

set(ZOV_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# add_subdirectory for each listed folder that has a CMakeLists.txt.
function(zov_add_existing_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# zov_add_gtest(<name> SOURCES ... [LINK ...] [GUI])
# A GoogleTest executable registered with CTest. GUI tests run on the offscreen platform.
# Every test gets its own registry folder, so no test touches the user's store and tests
# that CTest runs in parallel never see each other's keys.
function(zov_add_gtest name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "ZOV_PROGRAM_DIR=${ZOV_PROGRAM_DIR}")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ZOV_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${ZOV_CMAKE_DIR}/lsan.supp")
  endif()
  # A list passed through gtest_discover_tests' PROPERTIES loses all but its first
  # element, so the environment is set by a file CTest includes after discovery.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_LIST ${name}_TESTS
    PROPERTIES TIMEOUT 120)
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
  file(WRITE ${env_file}
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  string(MAKE_C_IDENTIFIER \"\${test}\" folder)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT\n"
    "    \"ZOV_REGISTRY=${CMAKE_BINARY_DIR}/test-registry/${name}/\${folder};${env}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# zov_stamp_version(<target> [VERSION a.b.c.d] [LANGUAGE <id>] [DESCRIPTION <text>])
# Compiles a version record into the target, readable from the file without loading it.
function(zov_stamp_version target)
  cmake_parse_arguments(ARG "" "VERSION;LANGUAGE;DESCRIPTION" "" ${ARGN})
  if(NOT ARG_VERSION)
    set(ARG_VERSION ${ZOV_VERSION})
  endif()
  if(NOT ARG_LANGUAGE)
    set(ARG_LANGUAGE 1031) # German (Germany), the system's own language
  endif()
  if(NOT ARG_DESCRIPTION)
    set(ARG_DESCRIPTION ${target})
  endif()
  string(REPLACE "." ";" parts ${ARG_VERSION})
  list(LENGTH parts count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "zov_stamp_version: ${ARG_VERSION} must have four numbers")
  endif()
  list(GET parts 0 ZOV_V0)
  list(GET parts 1 ZOV_V1)
  list(GET parts 2 ZOV_V2)
  list(GET parts 3 ZOV_V3)
  set(ZOV_LANG ${ARG_LANGUAGE})
  set(ZOV_DESC ${ARG_DESCRIPTION})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.c)
  configure_file(${ZOV_CMAKE_DIR}/version_record.c.in ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()

# zov_add_module(<target> SOURCES ... [LINK ...] [OUTPUT_NAME <file name without lib/.so>]
#                [PLAIN_EXPORTS <symbol> ...])
# A loadable module (plug-in, communication or language library) in the program folder:
# no "lib" prefix, a version record, and the file name the loader maps the system's name to.
# It exports its table zov_exports and the plain symbols named, nothing else: a module that
# exported symbols of the compiler's "unique" kind (from static C++ code linked into it)
# would stay pinned in the process and never unload.
function(zov_add_module target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;VERSION;LANGUAGE;DESCRIPTION" "SOURCES;LINK;PLAIN_EXPORTS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  set(globals "zov_exports;")
  foreach(symbol IN LISTS ARG_PLAIN_EXPORTS)
    string(APPEND globals " ${symbol};")
  endforeach()
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}_exports.map)
  file(WRITE ${map} "{\n  global: ${globals}\n  local: *;\n};\n")
  target_link_options(${target} PRIVATE -Wl,--version-script=${map})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LINK})
  set_target_properties(${target} PROPERTIES PREFIX "" C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden)
  if(ARG_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
  set(stamp_args)
  foreach(k VERSION LANGUAGE DESCRIPTION)
    if(ARG_${k})
      list(APPEND stamp_args ${k} ${ARG_${k}})
    endif()
  endforeach()
  zov_stamp_version(${target} ${stamp_args})
endfunction()
