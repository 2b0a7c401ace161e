# gd_testcontext: the realistic contexts of tests/data/contexts and their builder. The
# benchmarks read them too (also in a build without tests), so it needs neither Qt Test nor
# the views.
if(NOT TARGET gd_testcontext)
  add_library(gd_testcontext STATIC ${CMAKE_CURRENT_LIST_DIR}/TestContext.cpp ${CMAKE_CURRENT_LIST_DIR}/TestContext.h)
  target_link_libraries(gd_testcontext PUBLIC gd_support)
  target_include_directories(gd_testcontext PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(gd_testcontext PRIVATE GD_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gd_warnings(gd_testcontext)
endif()
