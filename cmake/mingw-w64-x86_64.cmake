# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# variant, whose C++ library has std::thread and std::mutex). Programs run here
# through wine when it is installed, so ctest can run the Windows tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VU3_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VU3_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VU3_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VU3_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VU3_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A bare Windows has none of the compiler's DLLs (libstdc++, libgcc,
# winpthread): link them all in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
