# Writes DesignKeys.h: the union of the text style and colour names of the three preset
# tables, each name once, as X-macro lists. Design declares one typed QML property per name
# from these lists, so a key added to a preset table reaches QML without being written twice.
function(gd_generate_design_keys out_dir)
  set(tables
    ${CMAKE_SOURCE_DIR}/src/branding/models/DesignConfigBasicOptional.h
    ${CMAKE_SOURCE_DIR}/src/branding/models/DesignConfigClassicOptional.h
    ${CMAKE_SOURCE_DIR}/src/branding/models/DesignConfigModernOptional.h)
  set(styles "")
  set(colors "")
  foreach(table IN LISTS tables)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    # Rows end in a backslash, which would escape a list separator: match the heads only.
    file(READ ${table} content)
    string(REGEX MATCHALL "X\\(\"[^\"]*\", [A-Za-z0-9_]+," rows "${content}")
    foreach(row IN LISTS rows)
      string(REGEX REPLACE "^X\\(\"[^\"]*\", ([A-Za-z0-9_]+),$" "\\1" field "${row}")
      if(field MATCHES "^style")
        list(APPEND styles ${field})
      elseif(field MATCHES "^color")
        list(APPEND colors ${field})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES styles)
  list(REMOVE_DUPLICATES colors)
  list(SORT styles)
  list(SORT colors)
  set(text "#pragma once\n\n// Generated from the preset tables by cmake/DesignKeys.cmake; do not edit.\n")
  string(APPEND text "#define GD_DESIGN_STYLE_KEYS(X)")
  foreach(field IN LISTS styles)
    string(APPEND text " \\\n  X(${field})")
  endforeach()
  string(APPEND text "\n\n#define GD_DESIGN_COLOR_KEYS(X)")
  foreach(field IN LISTS colors)
    string(APPEND text " \\\n  X(${field})")
  endforeach()
  string(APPEND text "\n")
  # Written only when it changes, so a reconfigure does not rebuild every user.
  file(CONFIGURE OUTPUT ${out_dir}/branding/design/DesignKeys.h CONTENT "${text}")
endfunction()
