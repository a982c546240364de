# 32-bit ARM (armhf) cross build against Debian's multiarch packages (libfoo-dev:armhf).
#
# Libraries for the target live in /usr/lib/arm-linux-gnueabihf, the target's C library in
# /usr/arm-linux-gnueabihf; headers of arch-independent and multiarch packages live in the
# shared /usr/include (bullet, recastnavigation, nlohmann, tweeny). Binaries run through
# qemu-arm, so CTest and gtest_discover_tests can execute tests at build and test time.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# Everything here is built by the same GCC, so the note that GCC 7.1 changed how some
# arguments are passed on ARM only floods the log.
set(CMAKE_C_FLAGS_INIT -Wno-psabi)
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# "/" is a root too: searches are re-rooted onto the host's /usr, where CMake's library
# architecture picks lib/arm-linux-gnueabihf; host programs (qemu, pkg-config) stay reachable.
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Never fall back on the host's own libraries (x86-64) when a target library is missing.
list(APPEND CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
set(CMAKE_LIBRARY_PATH /usr/lib/arm-linux-gnueabihf)

# pkg-config must read the target's .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Programs run with the target's own multiarch loader and C library (libc6:armhf, which every
# :armhf package brings), found through the host's ld.so.cache like every other armhf library.
# The cross compiler's copy in /usr/arm-linux-gnueabihf is for linking only: its loader may be an
# older build than the multiarch C library it would then load, and the two must match (threads
# started by SDL crash when they do not).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
