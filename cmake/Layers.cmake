# The layers' include roots. Every project header is included by its path from src/
# ("support/app/Registry.h"), but a layer's library publishes only its own folder: its root is a
# folder that holds a link named after the layer to src/<layer>, so "app/..." is not found from
# gd_support or gd_branding, and "views/..." is not found from gd_app. The layers above see the
# roots of those below through their links.
#
# Windows cannot always make folder links without extra rights: there the one root src/ serves
# every layer, and the Linux build keeps the rule.
function(gd_layer_include_root target layer)
  if(WIN32)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    return()
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A build check: compiling SOURCE against the layer TARGET must fail, since SOURCE includes a
# header of a higher layer. The object library is not part of the default build; the test
# builds it and expects the build to fail.
function(gd_add_layer_check name target source)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${name} PRIVATE ${target})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
  set_tests_properties(${name} PROPERTIES WILL_FAIL TRUE LABELS unit)
endfunction()
