# Delay-import libraries for mingw-w64, whose linker has no switch for it: a DLL linked
# through one is loaded at the first call into it, not when the program starts. Under
# Wine user32 and comctl32 cost a program tens of milliseconds before its first line, which
# a run that shows no window need not pay.
#
#   delay_import_library(TARGET DLL_NAME)  an INTERFACE target to link in place of DLL_NAME's
#                                          import library, e.g. delay_import_library(delay_user32 user32)
function(delay_import_library target dll)
  find_library(import_library_${dll} ${dll} REQUIRED)
  set(folder ${CMAKE_BINARY_DIR}/delay_import)
  set(def ${folder}/${dll}.def)
  set(library ${folder}/lib${dll}_delay.a)
  add_custom_command(
    OUTPUT ${library}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DIMPORT_LIBRARY=${import_library_${dll}} -DDLL=${dll}.dll
            -DDEF=${def} -P ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname ${dll}.dll --output-delaylib ${library}
    DEPENDS ${import_library_${dll}} ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
    COMMENT "Delay-import library of ${dll}.dll"
    VERBATIM)
  add_custom_target(${target}_library DEPENDS ${library})
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_library)
  target_link_libraries(${target} INTERFACE ${library})
endfunction()
