# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain, POSIX thread model
# (std::thread needs it). The libraries come from the prefix scripts/windows-deps.sh fills.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RITMO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RITMO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RITMO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RITMO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${RITMO_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${RITMO_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT RITMO_WINDOWS_PREFIX)
  set(RITMO_WINDOWS_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps/prefix)
endif()
set(RITMO_WINDOWS_PREFIX ${RITMO_WINDOWS_PREFIX} CACHE PATH "Where the Windows libraries are installed")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RITMO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${RITMO_MINGW_TRIPLE} ${RITMO_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${RITMO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries only, so the game is one ritmo.exe beside its data folder.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ENV{PKG_CONFIG_LIBDIR} ${RITMO_WINDOWS_PREFIX}/lib/pkgconfig)

# The C and C++ runtimes and winpthread go into the exe as well.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR wine CACHE STRING "")
