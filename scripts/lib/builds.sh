# The builds of the tree; sourced by the scripts.
#   native   g++ for Linux: the core, langpack, the wizard's picture code and their tests,
#            and each layer of the core linked alone, to show it calls nothing above it
#   asan     the same with AddressSanitizer and UndefinedBehaviorSanitizer, but for the
#            layers linked alone
#   windows  mingw-w64 for x86-64 Windows: Setup.exe, langpack.exe and their tests
#   release  g++ optimised, for benchmarks
#   fuzz     clang++ with libFuzzer and the sanitizers: only the fuzz targets (scripts/fuzz.sh)

build_root=${LANGPACK_BUILD_ROOT:-$root/build}

build_dir() { echo "$build_root/$1"; }

configure_and_build() {
  local name=$1
  shift
  local dir
  dir=$(build_dir "$name")
  local args=(-G Ninja -S "$root" -B "$dir")
  local targets=()
  case $name in
    native) args+=(-DCMAKE_BUILD_TYPE=Debug) ;;
    asan) args+=(-DCMAKE_BUILD_TYPE=Debug -DLANGPACK_SANITIZE=ON) ;;
    windows) args+=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/mingw-w64-x86_64.cmake") ;;
    release) args+=(-DCMAKE_BUILD_TYPE=Release -DLANGPACK_BENCHMARKS=ON) ;;
    fuzz)
      args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLANGPACK_TESTS=OFF -DLANGPACK_FUZZ=ON)
      targets=(--target langpack_fuzz_targets)
      ;;
  esac
  echo "== build: $name"
  cmake "${args[@]}" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)" ${targets[@]+"${targets[@]}"}
}
