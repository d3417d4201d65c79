# The layer checks of `make test` (the rules are in cmake/layers.txt):
#   layer_includes  every #include of the tree against the layer table;
#   layer_links     every target's links, from the link graph written here at configure time.
# zov_layer_checks() is called once, after every folder has made its targets.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZOV_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set(ZOV_LAYER_CHECKER ${PROJECT_SOURCE_DIR}/tools/layers/check_layers.py)
set(ZOV_LAYER_GRAPH ${CMAKE_BINARY_DIR}/layers/link_graph.txt)
# A change of the table re-runs the configure step, which writes the graph again.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZOV_LAYER_TABLE})

# The targets made in folder and below it.
function(zov_collect_targets folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    zov_collect_targets(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# One line per target that is built from sources: name, folder, sources and everything it
# links or hands on to whoever links it (tab-separated; lists ';'-separated).
function(zov_write_link_graph)
  zov_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(lines "binary\t${CMAKE_BINARY_DIR}\n")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    set(sources)
    set(links)
    foreach(property SOURCES LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(value ${target} ${property})
      if(value)
        if(property STREQUAL "SOURCES")
          list(APPEND sources ${value})
        else()
          list(APPEND links ${value})
        endif()
      endif()
    endforeach()
    string(APPEND lines "${target}\t${folder}\t${sources}\t${links}\n")
  endforeach()
  file(WRITE ${ZOV_LAYER_GRAPH} "${lines}")
endfunction()

function(zov_layer_checks)
  zov_write_link_graph()
  add_test(NAME layer_includes
    COMMAND ${Python3_EXECUTABLE} ${ZOV_LAYER_CHECKER} includes ${PROJECT_SOURCE_DIR} ${ZOV_LAYER_TABLE})
  add_test(NAME layer_links
    COMMAND ${Python3_EXECUTABLE} ${ZOV_LAYER_CHECKER} links ${PROJECT_SOURCE_DIR} ${ZOV_LAYER_TABLE} ${ZOV_LAYER_GRAPH})
endfunction()
