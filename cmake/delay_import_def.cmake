# Writes a module-definition file of every function an import library imports, the input
# from which dlltool makes a delay-import library of the same DLL (delay_import.cmake).
#   cmake -DNM=nm -DIMPORT_LIBRARY=libuser32.a -DDLL=user32.dll -DDEF=user32.def -P delay_import_def.cmake
execute_process(COMMAND ${NM} ${IMPORT_LIBRARY} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL " I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
list(TRANSFORM imports REPLACE " I __imp_" "")
list(REMOVE_DUPLICATES imports)
list(JOIN imports "\n" exports)
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")
