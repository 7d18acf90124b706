# `cpack -G DEB` in the build directory makes orvex_<version>_<arch>.deb from what
# cmake/Install.cmake installs, under /usr.
set(ORVEX_PACKAGE_MAINTAINER "Orvex developers <orvex-dev@orvex.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME orvex)
set(CPACK_PACKAGE_VENDOR "Orvex developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "script editor for VARO power analysers")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvex edits the scripts that the VARO19, VARO47 and VARO53 precision power
analysers run. It colours the script language as you type, marks the
instrument's own commands and shows the description and syntax of a command
as soon as its name is complete.

Over a serial line it identifies the instrument, sends the script into it and
reports whether the instrument accepted it or where it found an error, and it
fetches the script stored in the instrument back into the editor.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORVEX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The help window's own texts (buttons, search) come from the toolkit's catalogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wx3.2-i18n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Manual pages and the change log are compressed in a package, as Debian expects;
# `cmake --install` leaves them readable as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_compress.cmake)
include(CPack)
