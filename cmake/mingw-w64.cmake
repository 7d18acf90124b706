# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX
# threads variant: std::thread and std::mutex need it).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DORVEX_MINGW_PREFIX=<prefix> ...
# <prefix> is where scripts/build-windows-libs put the libraries (it prints it); it may
# also come from the environment variable of the same name.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVEX_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVEX_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVEX_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVEX_MINGW_HOST}-windres)

if(NOT ORVEX_MINGW_PREFIX AND DEFINED ENV{ORVEX_MINGW_PREFIX})
  set(ORVEX_MINGW_PREFIX $ENV{ORVEX_MINGW_PREFIX})
endif()
if(NOT ORVEX_MINGW_PREFIX)
  message(FATAL_ERROR "ORVEX_MINGW_PREFIX is not set: run scripts/build-windows-libs and pass "
                      "the folder it prints")
endif()
# The compiler checks run in projects of their own, which see the prefix only if told.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVEX_MINGW_PREFIX)

# Libraries and headers come from the prefix and the cross compiler's own tree, never
# from this machine's; the programs that run during the build are this machine's.
set(CMAKE_FIND_ROOT_PATH ${ORVEX_MINGW_PREFIX} /usr/${ORVEX_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The toolkit's own description of its flags and libraries, run on this machine.
set(wxWidgets_CONFIG_EXECUTABLE ${ORVEX_MINGW_PREFIX}/bin/wx-config)

# Everything linked in: the program file runs with no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs built here run under Wine, in a Wine folder of the build's own (the
# user's stays untouched), with its debug chatter off and without offering to install
# the .NET and browser add-ons that no program here uses.
find_program(ORVEX_WINE NAMES wine64 wine NO_CMAKE_FIND_ROOT_PATH)
if(ORVEX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= ${ORVEX_WINE})
endif()
