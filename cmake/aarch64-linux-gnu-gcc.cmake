# Cross-builds for 64-bit ARM (phones' processors) with Debian's crossbuild-essential-arm64 and
# the arm64 multiarch -dev packages; programs and tests run under qemu-user.
# Use with -DQUIVER_HEADLESS_ONLY=ON: SDL, GL and the fonts are not cross-installed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
