# What keeps a fresh build short (tools/build_cost.py shows where the time goes):
# - the linker lld, else mold, where one is installed;
# - line tables for the debug information of RelWithDebInfo builds (ZOV_FULL_DEBUG_INFO);
# - test programs compiled without optimisation or debug information, while the libraries
#   and programs they test keep the build type's flags (ZOV_TEST_COMPILE_OPTIONS);
# - precompiled headers for the heavy headers every target of one kind includes: GoogleTest
#   in the tests, Qt Widgets in whatever uses Qt. One header is compiled per kind and shared by
#   all its targets (ZOV_PCH; a build with -DZOV_PCH=OFF shows an include a file forgot);
# - the Qt code generators only for targets that use Qt, and moc only where a class of the
#   meta-object system asks for it (zov_needs_moc);
# - each test program's sources compiled together, up to 16 files in one translation unit
#   (ZOV_UNITY_TESTS): most of a test file's compile time is the headers and templates all
#   test files share. Helpers in a test file's anonymous namespace therefore need names of
#   their own, and a build with -DZOV_UNITY_TESTS=OFF shows an include a test file forgot;
# - the sources of every other library and program compiled together in batches of a few files
#   (ZOV_UNITY_LIBS), for the same reason: the Qt and platform headers and the templates they
#   instantiate are compiled once per batch instead of once per file. File-local helpers
#   (anonymous namespace, static) need names no other file of the target uses, and a build with
#   -DZOV_PCH=OFF -DZOV_UNITY_TESTS=OFF -DZOV_UNITY_LIBS=OFF shows an include a file forgot.
#   A target that cannot be compiled so yet is named in ZOV_NO_UNITY_TARGETS with the reason.
#   The target zov_programs holds the libraries and programs alone (no test code), whose sources
#   tools/includes/check_includes.py compiles so (`make check-includes`, `make test`).
# zov_add_gtest and the folders' targets need nothing of this: zov_finish_targets() sorts
# every target into its kind once all folders have made theirs.

# lld first: mold 1.10 (Debian 12's) can place a small thread-local section outside every
# loaded segment, and the program then fails to start ("cannot apply additional memory
# protection after relocation").
option(ZOV_FAST_LINKER "Link with lld, else mold, where one is installed" ON)
# Line tables (-g1) are enough for the backtraces of crashes and sanitizer reports and compile
# a quarter faster than full debug information, which stepping through code with its
# variables needs (-DZOV_FULL_DEBUG_INFO=ON).
option(ZOV_FULL_DEBUG_INFO "Full debug information in RelWithDebInfo builds (else line tables)" OFF)
if(NOT ZOV_FULL_DEBUG_INFO)
  foreach(language C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${language}_FLAGS_RELWITHDEBINFO
      "${CMAKE_${language}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()
option(ZOV_PCH "Precompile GoogleTest and Qt Widgets once per kind of target" ON)
option(ZOV_UNITY_TESTS "Compile each test program's sources as few translation units" ON)
option(ZOV_UNITY_LIBS "Compile the libraries' and programs' sources in batches of a few files" ON)
set(ZOV_UNITY_LIBS_BATCH 16 CACHE STRING "Files of a library or program compiled as one translation unit")
set(ZOV_TEST_COMPILE_OPTIONS -O0 -g0 CACHE STRING
  "Compile options of the test programs' own sources, after the build type's (e.g. -O0;-g to debug a test)")

# Transparent huge pages for the compiler's and the linker's memory (ZOV_HUGE_PAGES): where the
# system gives them only when asked ("madvise"), the C library is told to ask for its heap
# (GLIBC_TUNABLES) and tools/huge_pages/huge_pages.c, loaded into each compiler and linker,
# asks for the blocks the compiler's collector maps itself. A compile touches hundreds of
# megabytes once; on virtual machines where a page fault costs some microseconds, faulting
# them in 4 kB at a time was a quarter of the build's time. A launcher the user set (ccache) runs
# inside these settings (cmake/launchers.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/launchers.cmake)
zov_let_ccache_use_precompiled_headers()
option(ZOV_HUGE_PAGES "Compile and link with transparent huge pages where the system has them on request" ON)
set(ZOV_HUGE_PAGES_SETTING /sys/kernel/mm/transparent_hugepage/enabled)
find_program(ZOV_ENV_PROGRAM env)
if(ZOV_HUGE_PAGES AND ZOV_ENV_PROGRAM AND EXISTS ${ZOV_HUGE_PAGES_SETTING})
  file(READ ${ZOV_HUGE_PAGES_SETTING} setting)
  if(setting MATCHES "\\[madvise\\]")
    set(source ${PROJECT_SOURCE_DIR}/tools/huge_pages/huge_pages.c)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    set(shim ${CMAKE_BINARY_DIR}/huge_pages/libzov_huge_pages.so)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/huge_pages)
    execute_process(
      COMMAND ${CMAKE_C_COMPILER} -O2 -shared -fPIC -o ${shim} ${source} -ldl
      RESULT_VARIABLE built OUTPUT_QUIET ERROR_QUIET)
    if(built EQUAL 0)
      zov_launch_through(${ZOV_ENV_PROGRAM} LD_PRELOAD=${shim} GLIBC_TUNABLES=glibc.malloc.hugetlb=1)
    endif()
  endif()
endif()

include(CheckLinkerFlag)
if(ZOV_FAST_LINKER)
  foreach(linker lld mold)
    check_linker_flag(CXX -fuse-ld=${linker} ZOV_LINKER_${linker})
    if(ZOV_LINKER_${linker})
      add_link_options(-fuse-ld=${linker})
      break()
    endif()
  endforeach()
endif()

# The headers of each kind. QtTest stays out: its macros name the target's own folders.
set(ZOV_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
set(ZOV_PCH_QT_HEADERS
  <QApplication> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QImage> <QLabel> <QLineEdit>
  <QListWidget> <QPainter> <QPixmap> <QPointer> <QPushButton> <QRadioButton> <QString>
  <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget>)

# Whether target reaches a library whose name matches pattern through what it links, directly
# or not. The answers are kept in ZOV_REACHES_<key>_<target> of the caller's scope.
function(zov_reaches target key pattern out)
  set(known ZOV_REACHES_${key}_${target})
  if(DEFINED ${known})
    set(${out} ${${known}} PARENT_SCOPE)
    return()
  endif()
  set(${known} FALSE) # a cycle of static libraries ends here
  set(answer FALSE)
  if(TARGET ${target})
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
    endif()
    set(links)
    get_target_property(imported ${target} IMPORTED)
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT imported)
      list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(value ${target} ${property})
      if(value)
        list(APPEND links ${value})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "${pattern}")
        set(answer TRUE)
        break()
      endif()
      zov_reaches(${link} ${key} "${pattern}" below)
      if(below)
        set(answer TRUE)
        break()
      endif()
    endforeach()
  endif()
  set(${known} ${answer} PARENT_SCOPE)
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# The target whose precompiled header the targets of one kind share: an object library
# compiled with the flags of those targets (position-independent as an executable or as a
# library, the tests' options), linking what brings the headers' include folders.
function(zov_pch_donor kind)
  set(donor zov_pch_${kind})
  if(TARGET ${donor})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  # Written only when its text changes: a new time on it would make every target of the kind
  # compile again after any change to a CMakeLists.txt.
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header of the ${kind} targets is made here.\n")
  add_library(${donor} OBJECT ${source})
  set_target_properties(${donor} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE OFF)
  set(headers)
  if(kind MATCHES "^test")
    target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(${donor} PRIVATE ${ZOV_TEST_COMPILE_OPTIONS})
    list(APPEND headers ${ZOV_PCH_TEST_HEADERS})
  endif()
  if(kind MATCHES "qt")
    # Widgets alone: a target that also links Qt PrintSupport or Svg defines one more Qt macro,
    # which none of these headers reads, so it may still take the header; one that lacked a
    # macro the header was made with could not.
    target_link_libraries(${donor} PRIVATE Qt6::Widgets)
    list(APPEND headers ${ZOV_PCH_QT_HEADERS})
  endif()
  if(kind MATCHES "^test")
    target_compile_options(${donor} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  else()
    target_compile_options(${donor} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
  endif()
  target_precompile_headers(${donor} PRIVATE ${headers})
endfunction()

# The kind of a target, or "" when it takes no precompiled header: test programs apart from
# libraries, with Qt Widgets or without Qt (a library without Qt includes no heavy header all
# share; a target with Qt Core alone is compiled as one with Qt, and has no Widgets headers).
function(zov_pch_kind target uses_qt uses_widgets out)
  get_target_property(type ${target} TYPE)
  get_target_property(is_test ${target} ZOV_TEST_PROGRAM)
  get_target_property(own ${target} PRECOMPILE_HEADERS)
  get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  set(kind "")
  if(own OR reused)
    # the folder chose its own
  elseif(is_test AND NOT uses_qt)
    set(kind test)
  elseif(is_test AND uses_widgets)
    set(kind test_qt)
  elseif(uses_widgets AND type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$" AND NOT visibility)
    set(kind lib_qt)
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# Targets whose sources stay one translation unit each, with the reason.
set(ZOV_NO_UNITY_TARGETS)

# Turns on the unity build of a library or program that is not a test program (those have
# theirs from zov_add_gtest) and has more than one C++ source of its own.
function(zov_unity_lib target)
  get_target_property(type ${target} TYPE)
  get_target_property(is_test ${target} ZOV_TEST_PROGRAM)
  get_target_property(unity ${target} UNITY_BUILD)
  if(target IN_LIST ZOV_NO_UNITY_TARGETS)
    return()
  endif()
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
     OR is_test OR unity)
    return()
  endif()
  get_target_property(all_sources ${target} SOURCES)
  list(FILTER all_sources INCLUDE REGEX "\\.cpp$")
  # Generated sources (the language tables) are compiled alone: each generator writes the
  # same file-local names.
  set(sources)
  foreach(source IN LISTS all_sources)
    string(FIND "${source}" "${CMAKE_BINARY_DIR}/" at)
    if(at EQUAL 0)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
        SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(APPEND sources ${source})
    endif()
  endforeach()
  list(LENGTH sources count)
  if(count GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${ZOV_UNITY_LIBS_BATCH})
  endif()
endfunction()

# Whether target is shipped code: a library or program, not a test, fixture, fuzz target or
# benchmark (nor a helper whose sources all stand in such a folder).
function(zov_is_shipped target out)
  get_target_property(type ${target} TYPE)
  get_target_property(is_test ${target} ZOV_TEST_PROGRAM)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(shipped FALSE)
  if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$" AND NOT is_test
     AND NOT target MATCHES "^zov_pch_")
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE full)
      if(NOT full MATCHES "/(tests|fuzz|bench)/" AND NOT full MATCHES "^${CMAKE_BINARY_DIR}/")
        set(shipped TRUE)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${shipped} PARENT_SCOPE)
endfunction()

# Whether moc has anything to do in target: a class macro of Qt's meta-object system in one of
# its C++ sources or headers, or in a header beside a source with the source's name (the headers
# AUTOMOC looks at). A source not there yet (generated) counts as needing it. A Qt target
# without any keeps no code generator step and no empty moc file to compile.
function(zov_needs_moc target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx|h|hh|hpp)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE path)
    if(NOT EXISTS ${path})
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
    foreach(file IN ITEMS ${path} ${stem}.h ${stem}.hh ${stem}.hpp ${stem}_p.h)
      if(EXISTS ${file})
        file(STRINGS ${file} macros REGEX "Q_(OBJECT|GADGET|NAMESPACE|NAMESPACE_EXPORT)" LIMIT_COUNT 1)
        if(macros)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Called once, after every folder has made its targets.
function(zov_finish_targets)
  zov_collect_targets(${PROJECT_SOURCE_DIR} targets) # cmake/layers.cmake
  set(shipped_targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    zov_is_shipped(${target} shipped)
    if(shipped)
      list(APPEND shipped_targets ${target})
    endif()
    zov_reaches(${target} qt "^Qt[56]?::" uses_qt)
    if(NOT uses_qt)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    else()
      zov_needs_moc(${target} needs_moc)
      if(NOT needs_moc)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      endif()
    endif()
    if(ZOV_UNITY_LIBS)
      zov_unity_lib(${target})
    endif()
    if(NOT ZOV_PCH)
      continue()
    endif()
    zov_reaches(${target} widgets "^Qt[56]?::Widgets$" uses_widgets)
    zov_pch_kind(${target} ${uses_qt} ${uses_widgets} kind)
    if(kind)
      zov_pch_donor(${kind})
      set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM zov_pch_${kind})
      # The header is C++; C sources (version records) go without, and outside the unity
      # files, whose C file would ask the shared header's donor for a C header.
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.c$")
      if(sources)
        set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES
          SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
      # Generated sources other than moc's (the string tables) include no heavy header:
      # loading the shared header costs them more than all they include.
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "^${CMAKE_BINARY_DIR}/.*\\.cpp$")
      list(FILTER sources EXCLUDE REGEX "_autogen/")
      if(sources)
        set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES
          SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
  endforeach()
  add_custom_target(zov_programs DEPENDS ${shipped_targets})
endfunction()
