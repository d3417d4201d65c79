# The built-in text tables of a library or program.

set(ZOV_SWAP_TEXT_COLUMNS ${CMAKE_CURRENT_LIST_DIR}/swap_text_columns.cmake)

# zov_add_builtin_texts(<target> <table> <function prefix> [PLAIN])
# Adds to target data/language/<table>.tsv as two built-in tables: <prefix>_de, German as
# written, and <prefix>_en, English from the same file with its two text columns swapped.
# Each is a zov::gui::StringTable, or with PLAIN a function `const char* <name>(unsigned id)`
# that needs nothing else, for code without the user interface.
function(zov_add_builtin_texts target table prefix)
  set(mode builtin)
  if(ARGV3 STREQUAL "PLAIN")
    set(mode plain)
  endif()
  set(german ${PROJECT_SOURCE_DIR}/data/language/${table}.tsv)
  set(english ${CMAKE_CURRENT_BINARY_DIR}/${table}_english.tsv)
  add_custom_command(OUTPUT ${english}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${german} -DOUTPUT=${english} -P ${ZOV_SWAP_TEXT_COLUMNS}
    DEPENDS ${german} ${ZOV_SWAP_TEXT_COLUMNS}
    COMMENT "Swapping the text columns of ${table}.tsv"
    VERBATIM)
  foreach(lang de en)
    if(lang STREQUAL "de")
      set(source ${german})
    else()
      set(source ${english})
    endif()
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${prefix}_${lang}.cpp)
    add_custom_command(OUTPUT ${generated}
      COMMAND zov_stringgen ${mode} ${prefix}_${lang} ${source} ${generated}
      DEPENDS zov_stringgen ${source}
      COMMENT "Generating ${prefix}_${lang}.cpp"
      VERBATIM)
    target_sources(${target} PRIVATE ${generated})
  endforeach()
endfunction()
