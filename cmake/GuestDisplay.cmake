# Shared build helpers.

# Warnings for our own code only.
function(gd_warnings target)
  if(GD_WARNINGS_AS_ERRORS)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
  endif()
  if(MSVC)
    # UTF-8 sources (the Russian texts) and the standard preprocessor.
    target_compile_options(${target} PRIVATE /W4 /utf-8 /Zc:__cplusplus /Zc:preprocessor)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    # GCC 12 reports a false -Wrestrict inside std::string concatenation (GCC bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# Adds every sub-folder of DIR that has its own CMakeLists.txt.
function(gd_add_subdirectories dir)
  file(GLOB children RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()
