# The application's asset bundle: every file under assets/ is compiled into the resources
# of gd_branding, read at run time as ":/assets/<path>".
file(GLOB_RECURSE GD_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER GD_ASSET_FILES EXCLUDE REGEX "/\\.[^/]*$")
qt_add_resources(gd_branding "assets" PREFIX "/" BASE ${CMAKE_SOURCE_DIR} FILES ${GD_ASSET_FILES})
