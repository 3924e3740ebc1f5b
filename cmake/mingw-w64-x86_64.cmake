# Cross-build for 64-bit Windows with mingw-w64 (posix threads), tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Every .exe carries its own runtime and needs only the DLLs that ship with Windows. Setup.exe
# is downloaded with every pack, so the Windows programs are built for size: each function
# and datum in a section of its own, and what nothing calls left out. Neither IPA-SRA nor
# the decloning of constructors: the clones of the library's inline members (std::string's
# above all) that each makes are private to each object, so every object carried its own
# copy of them, some 55 KB of Setup.exe in all.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections -fno-ipa-sra -fno-declone-ctor-dtor")
# Optimised at link time, as one program: what is inlined, merged or left out is decided with
# every caller in sight, not object by object: Setup.exe is 479 KiB so, 560 KiB without. Set
# as the policies' default too, for the libraries built with the tests ask for older ones.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
set(CMAKE_POLICY_DEFAULT_CMP0069 NEW)
# CMake would append -O3 to a _INIT value: the cache entry, set first, is kept instead. The
# smallest code there is: the Windows programs spend their time in the system's calls, not
# in their own.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "Flags of release builds")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
