# Runs inside cpack on the staged tree: compresses the manual pages and the change log
# reproducibly (no name or time stamp in the gzip header), the form Debian expects.
file(GLOB_RECURSE staged LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/orvex/changelog")
find_program(GZIP gzip REQUIRED)
foreach(file ${staged})
  execute_process(COMMAND ${GZIP} -9nf ${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endforeach()
