# Build helpers shared by every subsystem.

set(ZOV_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The ThreadSanitizer settings of the tests of a ZOV_TSAN build: a report fails the test;
# the system's Qt, D-Bus and GLib libraries' own accesses are ignored (cmake/tsan.supp).
set(ZOV_TSAN_OPTIONS "halt_on_error=1:second_deadlock_stack=1:suppressions=${ZOV_CMAKE_DIR}/tsan.supp")
# For tests that start programs through QProcess while threads run (the tests on the bus):
# Qt's QProcess starts its child in the parent's memory until the child executes the program
# (vfork semantics), so the mark ThreadSanitizer sets for "forked while threads ran" lands in
# the parent, which then dies at its next new thread. The child executes at once, so nothing
# runs in a forked copy with threads: that refusal is switched off for these tests alone.
set(ZOV_TSAN_QPROCESS_OPTIONS "${ZOV_TSAN_OPTIONS}:die_after_fork=0")
# The build's own tools (generators, the picture renderer) are built with the same flags as
# everything else and run by custom commands: they run under the tests' settings, so a report
# in a system library they call is suppressed there too instead of failing the build.
if(ZOV_TSAN)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env TSAN_OPTIONS=${ZOV_TSAN_OPTIONS}")
endif()

# The time limit of each test program, which CTest runs whole (zov_add_gtest): a guard against a
# program that hangs, not a speed. The longest (Halvane's window walks) take one to two minutes
# on a loaded machine and several times that on two cores; under the sanitizers unoptimised
# code runs several times slower again (Halvane's walks summed to over 11 minutes test by test
# under AddressSanitizer). Test programs registered by hand use it too.
set(ZOV_TEST_TIMEOUT 900)
# A fuzz target's replay runs thousands of inputs in one program: a longer limit in a normal
# build, the sanitizer builds' limit under them.
set(ZOV_FUZZ_REPLAY_TIMEOUT 300)
if(ZOV_SANITIZE OR ZOV_TSAN)
  set(ZOV_TEST_TIMEOUT 3600)
  set(ZOV_FUZZ_REPLAY_TIMEOUT 900)
endif()

# add_subdirectory for each listed folder that has a CMakeLists.txt.
function(zov_add_existing_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# zov_add_build_tool(<name> SOURCES ... [LINK ...])
# A program of the build itself, in build/tools: a generator its custom commands run, or a tool a
# developer runs by hand. The program folder build/bin holds only what a user runs
# (tools/program_folder/user_files.txt lists it).
function(zov_add_build_tool name)
  zov_add_program_in(tools ${name} ${ARGN})
endfunction()

# zov_add_program_in(<folder> <name> SOURCES ... [LINK ...]): a program in build/<folder>.
function(zov_add_program_in folder name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder})
endfunction()

# zov_add_gtest(<name> SOURCES ... [LINK ...] [GUI [PLATFORM <qpa>]])
# A GoogleTest executable in build/tests registered with CTest. GUI tests run on the offscreen
# platform, or on the Qt platform PLATFORM names, which the program chooses itself (a source
# made here names it to platform/core/tests/test_main.cpp), run by CTest or by hand. Every test
# gets its own registry folder, so no test touches the user's store and tests that CTest runs in
# parallel never see each other's keys (platform/core/tests/test_main.cpp).
# CTest runs the program whole, as a developer does, its tests in an order shuffled anew at each
# run (the seed stands at the top of its output; --gtest_random_seed=<seed> repeats the order),
# so that what one test leaves in the process for another fails the run; one process start per
# program instead of one per test also keeps CTest's run short.
function(zov_add_gtest name)
  cmake_parse_arguments(ARG "GUI" "PLATFORM" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM offscreen)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} zov_test_ui_port zov_test_main)
  if(ARG_GUI AND NOT ARG_PLATFORM STREQUAL "offscreen")
    set(platform_source ${CMAKE_CURRENT_BINARY_DIR}/${name}_platform.cpp)
    file(CONFIGURE OUTPUT ${platform_source} CONTENT
      "// Made by zov_add_gtest: the Qt platform this test program runs on (test_main.cpp).\nextern \"C\" const char* const zov_test_platform = \"@ARG_PLATFORM@\";\n"
      @ONLY)
    target_sources(${name} PRIVATE ${platform_source})
  endif()
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE zov_test_canvas zov_test_commands)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Test code is compiled for a short build (cmake/build_speed.cmake), what it tests is not.
  target_compile_options(${name} PRIVATE ${ZOV_TEST_COMPILE_OPTIONS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    ZOV_TEST_PROGRAM TRUE)
  set(cpp_sources ${ARG_SOURCES})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH cpp_sources cpp_count)
  if(ZOV_UNITY_TESTS AND cpp_count GREATER 1)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  set(env "ZOV_PROGRAM_DIR=${ZOV_PROGRAM_DIR}")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=${ARG_PLATFORM}")
  endif()
  if(ZOV_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${ZOV_CMAKE_DIR}/lsan.supp")
  endif()
  if(ZOV_TSAN)
    list(APPEND env "TSAN_OPTIONS=${ZOV_TSAN_OPTIONS}")
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ZOV_TEST_TIMEOUT}
    ENVIRONMENT "ZOV_REGISTRY=${CMAKE_BINARY_DIR}/test-registry/${name};${env}")
endfunction()

# zov_add_benchmark(<name> [GUI] SOURCES ... LINK ...)
# A benchmark program in build/bench that measures a speed the code must keep and prints its
# figures; run it by hand. CTest runs it once with --smoke (one short round, no figures
# judged), so that it keeps building and running.
function(zov_add_benchmark name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LINK" ${ARGN})
  zov_add_program_in(bench ${name} SOURCES ${ARG_SOURCES} LINK ${ARG_LINK} zov_test_home)
  add_test(NAME ${name}_smoke COMMAND ${name} --smoke)
  set(env "ZOV_PROGRAM_DIR=${ZOV_PROGRAM_DIR}" "ZOV_REGISTRY=${CMAKE_BINARY_DIR}/test-registry/${name}")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ZOV_TSAN)
    list(APPEND env "TSAN_OPTIONS=${ZOV_TSAN_OPTIONS}")
  endif()
  set_tests_properties(${name}_smoke PROPERTIES TIMEOUT 120 ENVIRONMENT "${env}")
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
  set_target_properties(${target} PROPERTIES ZOV_VERSION_STAMPED TRUE)
endfunction()

# Called once, after every folder has made its targets: every program and library of the
# program folder that its folder did not stamp (zov_stamp_version, zov_add_module) gets the
# build's version record, described by its target's name, so that none can miss it. The test
# program_folder_version_records checks the built files.
function(zov_stamp_program_folder)
  zov_collect_targets(${PROJECT_SOURCE_DIR} targets) # cmake/layers.cmake
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(stamped ${target} ZOV_VERSION_STAMPED)
    if(imported OR stamped)
      continue()
    endif()
    if(type STREQUAL "EXECUTABLE")
      get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    if(folder STREQUAL ZOV_PROGRAM_DIR)
      zov_stamp_version(${target})
    endif()
  endforeach()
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

# zov_add_fuzz_target(<name> SOURCE <file> [LINK <library> ...] [SEED_SOURCES <file> ...]
#                     [SEED_FILES <file> ...] [DEPENDS <target> ...] [TIMEOUT <seconds>]
#                     [MUTATIONS <count>])
# A fuzz target of a reader of outside input: SOURCE defines LLVMFuzzerTestOneInput. Its
# seeds are written at build time into <name>_seeds: by the program <name>_seed_writer built
# from SEED_SOURCES (given the folder; see platform/core/fuzz/fuzz_support.h), and as copies
# of SEED_FILES. Every build makes <name>_replay, which CTest runs over the seeds and
# MUTATIONS (2000) inputs mutated from them, each under a watchdog of TIMEOUT (10) seconds.
# With ZOV_FUZZ and clang it is also the libFuzzer program fuzz/<name>, whose limit for one
# input is TIMEOUT, and the target run_<name> fuzzes it for ZOV_FUZZ_SECONDS with a corpus
# in fuzz/<name>_corpus; findings land beside it.
set(ZOV_FUZZ_SECONDS 600 CACHE STRING "How long each run_<fuzz target> runs, in seconds")
function(zov_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE;TIMEOUT;MUTATIONS" "LINK;SEED_SOURCES;SEED_FILES;DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 10)
  endif()
  if(NOT ARG_MUTATIONS)
    set(ARG_MUTATIONS 2000)
  endif()
  set(seeds ${CMAKE_CURRENT_BINARY_DIR}/${name}_seeds)
  set(write_seeds
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds})
  set(seed_writer)
  if(ARG_SEED_SOURCES)
    set(seed_writer ${name}_seed_writer)
    add_executable(${seed_writer} ${ARG_SEED_SOURCES})
    # Beside the tests: the program folder holds what a user runs.
    set_target_properties(${seed_writer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/seed_writers)
    target_link_libraries(${seed_writer} PRIVATE ${ARG_LINK} zov_fuzz_support)
    target_include_directories(${seed_writer} PRIVATE ${PROJECT_SOURCE_DIR})
    list(APPEND write_seeds COMMAND ${seed_writer} ${seeds})
  endif()
  if(ARG_SEED_FILES)
    list(APPEND write_seeds COMMAND ${CMAKE_COMMAND} -E copy ${ARG_SEED_FILES} ${seeds})
  endif()
  add_custom_command(OUTPUT ${seeds}.stamp ${write_seeds}
    COMMAND ${CMAKE_COMMAND} -E touch ${seeds}.stamp
    DEPENDS ${seed_writer} ${ARG_SEED_FILES} ${ARG_DEPENDS}
    COMMENT "Writing the seeds of ${name}"
    VERBATIM)
  add_custom_target(write_${name}_seeds ALL DEPENDS ${seeds}.stamp)

  add_executable(${name}_replay ${ARG_SOURCE})
  target_link_libraries(${name}_replay PRIVATE ${ARG_LINK} zov_fuzz_support zov_fuzz_replay)
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name}_replay write_${name}_seeds)
  add_test(NAME ${name}_replay
    COMMAND ${name}_replay --mutations ${ARG_MUTATIONS} --watchdog ${ARG_TIMEOUT} ${seeds})
  set(env "ZOV_REGISTRY=${CMAKE_BINARY_DIR}/test-registry/${name}_replay")
  if(ZOV_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${ZOV_CMAKE_DIR}/lsan.supp")
  endif()
  if(ZOV_TSAN)
    list(APPEND env "TSAN_OPTIONS=${ZOV_TSAN_OPTIONS}")
  endif()
  set_tests_properties(${name}_replay PROPERTIES TIMEOUT ${ZOV_FUZZ_REPLAY_TIMEOUT} ENVIRONMENT "${env}")

  if(NOT ZOV_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/platform/core/fuzz/fuzz_timeout.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} zov_fuzz_support)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE ZOV_FUZZ_TIMEOUT=${ARG_TIMEOUT})
  set(flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_compile_options(${name} PRIVATE ${flags})
  target_link_options(${name} PRIVATE ${flags})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(${name} write_${name}_seeds)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/${name}_corpus)
  add_custom_target(run_${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
    COMMAND ${name} -max_total_time=${ZOV_FUZZ_SECONDS} -print_final_stats=1
            -artifact_prefix=${corpus}-finding- ${corpus} ${seeds}
    DEPENDS ${name}
    USES_TERMINAL
    VERBATIM)
endfunction()

# Test files that drive a class of a module loaded at run time (the plug-in, the bus scan)
# through its header alone: UBSan's vptr check of a cast to such a class needs its type
# information, which the module keeps to itself, so these files go without that one check.
function(zov_without_vptr_check)
  if(ZOV_SANITIZE)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)
  endif()
endfunction()
