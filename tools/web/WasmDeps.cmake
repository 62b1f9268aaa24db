# Finds the web build's libraries in DUNMERE_WASM_PREFIX (made by tools/web/build-deps)
# under the target names the desktop build uses, so the engine's CMake is the same.
if(NOT DUNMERE_WASM_PREFIX OR NOT EXISTS "${DUNMERE_WASM_PREFIX}/lib")
  message(FATAL_ERROR "DUNMERE_WASM_PREFIX must name the prefix tools/web/build-deps prints")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${DUNMERE_WASM_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${DUNMERE_WASM_PREFIX}")

find_package(Threads REQUIRED)
# SDL2_image's config asks for libjpeg and libpng even though it reads both with its
# own stb_image.
foreach(unused JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${unused})
    add_library(${unused} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(ZLIB REQUIRED)
find_package(freetype CONFIG REQUIRED)
# harfbuzz 6.0's own config names its headers "/harfbuzz", outside the prefix.
if(NOT TARGET harfbuzz::harfbuzz)
  add_library(harfbuzz::harfbuzz STATIC IMPORTED)
  set_target_properties(harfbuzz::harfbuzz PROPERTIES
    IMPORTED_LOCATION "${DUNMERE_WASM_PREFIX}/lib/libharfbuzz.a"
    INTERFACE_INCLUDE_DIRECTORIES "${DUNMERE_WASM_PREFIX}/include/harfbuzz"
    INTERFACE_LINK_LIBRARIES "freetype;Threads::Threads")
endif()
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)

function(dunmere_wasm_alias name)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()
dunmere_wasm_alias(SDL2::SDL2 SDL2::SDL2-static)
dunmere_wasm_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static freetype harfbuzz::harfbuzz ZLIB::ZLIB)
dunmere_wasm_alias(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image-static)
dunmere_wasm_alias(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static)

if(NOT TARGET SQLite::SQLite3)
  add_library(SQLite::SQLite3 STATIC IMPORTED)
  set_target_properties(SQLite::SQLite3 PROPERTIES
    IMPORTED_LOCATION "${DUNMERE_WASM_PREFIX}/lib/libsqlite3.a"
    INTERFACE_INCLUDE_DIRECTORIES "${DUNMERE_WASM_PREFIX}/include")
endif()

# nlohmann-json is headers only: Debian's installed ones, seen through a folder of
# their own so that the rest of /usr/include stays out of the web build.
set(DUNMERE_JSON_INCLUDE "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${DUNMERE_JSON_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${DUNMERE_JSON_INCLUDE}/nlohmann" SYMBOLIC)
dunmere_wasm_alias(nlohmann_json::nlohmann_json)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${DUNMERE_JSON_INCLUDE}"
  INTERFACE_INCLUDE_DIRECTORIES "${DUNMERE_JSON_INCLUDE}")

# Every object of the game agrees with the libraries on how exceptions work.
add_compile_options(-fwasm-exceptions)
# Emscripten's libc++ 13 offers coroutines only under their experimental name.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fwasm-exceptions)
