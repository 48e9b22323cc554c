# One INTERFACE target carries the language standard, the warnings, the code
# page of narrow literals and the Qt safety defines for every Tumbrix target;
# tumbrix_target() links it and sets what a target cannot inherit.
include(CheckCXXSourceCompiles)

add_library(tumbrix_common INTERFACE)
target_compile_features(tumbrix_common INTERFACE cxx_std_20)

# Every text inside Tumbrix is GBK. Sources stay UTF-8; the compiler turns each
# plain "..." literal into GBK bytes, so "开始搜索" in the code is the GBK text.
# u"..." (UTF-16) and u8"..." (UTF-8) literals are left alone. The literal code
# page is GB18030, which writes every GBK character exactly as GBK does and also
# has a form for the few characters of system headers that GBK lacks (libstdc++
# spells "µs" in <chrono>); Tumbrix's own literals use GBK characters only.
if(TUMBRIX_FUZZ)
  target_compile_options(tumbrix_common INTERFACE -finput-charset=UTF-8 -Wall -Wextra)
  # The fuzz build (tools/fuzz.sh) needs clang's libFuzzer, and clang writes
  # narrow literals in UTF-8 only. The code the targets fuzz holds no literal
  # outside ASCII, so only messages differ from the real build; the real
  # build's literals are replayed through the corpora by every test run.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TUMBRIX_FUZZ needs clang (tools/fuzz.sh configures it)")
  endif()
  set(_fuzz_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_compile_options(tumbrix_common INTERFACE ${_fuzz_flags} -fsanitize=fuzzer-no-link)
  target_link_options(tumbrix_common INTERFACE ${_fuzz_flags})
else()
  # Only GCC can do this; configuration stops when the compiler cannot.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(_charset_flags -finput-charset=UTF-8 -fexec-charset=GB18030)
  endif()
  string(REPLACE ";" " " CMAKE_REQUIRED_FLAGS "${_charset_flags}")
  check_cxx_source_compiles([[
  static_assert(sizeof("开") == 3 && "开"[0] == char(0xBF) && "开"[1] == char(0xAA));
  int main() { return 0; }
  ]] TUMBRIX_LITERALS_ARE_GBK)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT TUMBRIX_LITERALS_ARE_GBK)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER_ID} cannot write narrow literals in GBK; build Tumbrix with GCC")
  endif()
  target_compile_options(tumbrix_common INTERFACE ${_charset_flags} -Wall -Wextra)
endif()
if(TUMBRIX_WERROR)
  target_compile_options(tumbrix_common INTERFACE -Werror)
endif()

# No GBK byte string may turn into a QString by accident.
target_compile_definitions(tumbrix_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)

include(TumbrixSanitizers)

# tumbrix_target(target [HEADERS folder])
# Links the common settings, asks for standard C++ (no GNU extensions), gives a
# program of a sanitizer build its sanitizer options and,
# for a library, gives it its include root: a folder in the build tree that
# holds one link, named after `folder`, to that source folder. A library sees
# its own headers through it and the headers of the libraries it links through
# theirs, so a layer that includes a header of a layer above it does not
# compile (the layers test proves it).
function(tumbrix_target target)
  cmake_parse_arguments(T "" "HEADERS" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_libraries(${target} PRIVATE tumbrix_common)
    if(TUMBRIX_SANITIZE)
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_options.cpp)
    endif()
  else()
    target_link_libraries(${target} PUBLIC tumbrix_common)
  endif()
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  if(T_HEADERS)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${T_HEADERS})
    get_filename_component(parent ${root}/${T_HEADERS} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${T_HEADERS} ${root}/${T_HEADERS} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
