# Builds every program with the hardening flags the distribution asks of its packages
# (stack protector, checked libc calls, read-only relocations, immediate binding), taken
# from dpkg-buildflags so that they follow the distribution's own choice. The build type
# keeps choosing optimisation and debug information, so -O and -g are left out, and so is
# the file prefix map, which only serves reproducible package builds.
option(ORVEX_HARDENING "Build with the distribution's hardening flags" ON)

function(orvex_debian_flags variable result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ORVEX_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

if(ORVEX_HARDENING AND UNIX)
  find_program(ORVEX_DPKG_BUILDFLAGS dpkg-buildflags)
  if(ORVEX_DPKG_BUILDFLAGS)
    orvex_debian_flags(CPPFLAGS cpp_flags)
    orvex_debian_flags(CFLAGS c_flags)
    orvex_debian_flags(CXXFLAGS cxx_flags)
    orvex_debian_flags(LDFLAGS link_flags)
    # CMake has no place for preprocessor flags of their own, so they go with the
    # compiler's. Checked libc calls need optimisation and only warn without it.
    set(optimised "$<NOT:$<CONFIG:Debug>>")
    add_compile_options("$<$<COMPILE_LANGUAGE:C>:${c_flags}>"
                        "$<$<COMPILE_LANGUAGE:CXX>:${cxx_flags}>"
                        "$<${optimised}:${cpp_flags}>")
    add_link_options(${link_flags})
    string(JOIN " " shown ${cpp_flags} ${cxx_flags} ${link_flags})
    message(STATUS "Hardening: ${shown}")
  else()
    message(STATUS "Hardening: dpkg-buildflags not found; the compiler's defaults apply")
  endif()
endif()
