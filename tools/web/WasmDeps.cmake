# The web build's third-party libraries, found in a prefix made by tools/web/build-deps, under the
# target names the native build uses. Include it from the top-level CMakeLists of a project
# configured with emcmake, before any target links them:
#   emcmake cmake -B build/web -DDUNMERE_WASM_PREFIX="$(tools/web/build-deps -j 8 | tail -n1)"
#   include(tools/web/WasmDeps.cmake)
# DUNMERE_WASM_PREFIX may be left out when CMAKE_PREFIX_PATH names the prefix.
#
# Defines SDL2::SDL2, SDL2_ttf::SDL2_ttf, PkgConfig::SDL2_IMAGE (and SDL2_image::SDL2_image),
# SDL2_mixer::SDL2_mixer, box2d::box2d, SQLite::SQLite3, fmt::fmt, nlohmann_json::nlohmann_json,
# ZLIB::ZLIB, Freetype::Freetype and harfbuzz::harfbuzz. The libraries' exception mode (from the
# prefix's BUILDINFO: -fwasm-exceptions) is added to CMAKE_CXX_FLAGS, since C++ objects of
# emscripten's two modes do not link together: everything the game compiles uses the same.

if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "WasmDeps.cmake is for the web build: configure with emcmake cmake")
endif()

# The prefix: given, or else the entry of CMAKE_PREFIX_PATH that build-deps made (it holds
# BUILDINFO), looked up again at every configure.
set(_dunmere_on_path "")
foreach(_dunmere_dir IN LISTS CMAKE_PREFIX_PATH)
    if(EXISTS "${_dunmere_dir}/BUILDINFO")
        set(_dunmere_on_path "${_dunmere_dir}")
        break()
    endif()
endforeach()
if(NOT DUNMERE_WASM_PREFIX)
    set(DUNMERE_WASM_PREFIX "${_dunmere_on_path}")
elseif(_dunmere_on_path AND NOT _dunmere_on_path STREQUAL DUNMERE_WASM_PREFIX)
    message(FATAL_ERROR "DUNMERE_WASM_PREFIX is ${DUNMERE_WASM_PREFIX} but CMAKE_PREFIX_PATH "
        "names ${_dunmere_on_path}: pass the same prefix to both, or DUNMERE_WASM_PREFIX alone")
endif()
if(NOT DUNMERE_WASM_PREFIX OR NOT EXISTS "${DUNMERE_WASM_PREFIX}/BUILDINFO")
    message(FATAL_ERROR "No prefix of tools/web/build-deps: pass -DDUNMERE_WASM_PREFIX=\"$("
        "tools/web/build-deps | tail -n1)\" (got '${DUNMERE_WASM_PREFIX}')")
endif()

# A build folder configured before with another prefix (another recipe or version): forget what
# the finds below cached from it (SDL2_DIR, ZLIB_LIBRARY_RELEASE, ...), so they look again.
get_cmake_property(_dunmere_cached CACHE_VARIABLES)
set(_dunmere_found "^(SDL2|SDL2_ttf|SDL2_image|SDL2_mixer|box2d|fmt|nlohmann_json|harfbuzz)_DIR$")
foreach(_dunmere_var IN LISTS _dunmere_cached)
    if((_dunmere_var MATCHES "${_dunmere_found}" OR _dunmere_var MATCHES "^(ZLIB|FREETYPE|SQLite3)_")
            AND IS_ABSOLUTE "${${_dunmere_var}}")
        cmake_path(IS_PREFIX DUNMERE_WASM_PREFIX "${${_dunmere_var}}" NORMALIZE _dunmere_inside)
        if(NOT _dunmere_inside)
            unset(${_dunmere_var} CACHE)
        endif()
    endif()
endforeach()

# The emscripten toolchain searches only below CMAKE_FIND_ROOT_PATH, so the prefix goes in both,
# and first: emscripten's own sysroot, also a root, holds an SDL2 config that turns on its SDL2
# port (-sUSE_SDL=2), which fails with "FROZEN_CACHE is set".
list(PREPEND CMAKE_PREFIX_PATH "${DUNMERE_WASM_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${DUNMERE_WASM_PREFIX}")

# emcc's JavaScript optimizer, run at every link, imports acorn from Debian's node packages and
# fails with "Cannot find module 'acorn'" unless NODE_PATH names their folder: the link steps get
# it themselves, whatever the shell that runs the build has set.
find_path(DUNMERE_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT DUNMERE_NODE_MODULES)
    message(FATAL_ERROR "Debian's node-acorn is missing (emcc's optimizer needs it)")
endif()
foreach(_dunmere_lang IN ITEMS C CXX)
    set(CMAKE_${_dunmere_lang}_LINKER_LAUNCHER
        "${CMAKE_COMMAND};-E;env;NODE_PATH=${DUNMERE_NODE_MODULES}")
endforeach()

file(STRINGS "${DUNMERE_WASM_PREFIX}/BUILDINFO" _dunmere_wasm_cxx_flags REGEX "^C\\+\\+ flags: ")
string(REGEX REPLACE "^C\\+\\+ flags: " "" DUNMERE_WASM_CXX_FLAGS "${_dunmere_wasm_cxx_flags}")
# CMake passes CMAKE_CXX_FLAGS to C++ link steps too, where emcc picks the matching runtime.
if(NOT " ${CMAKE_CXX_FLAGS} " MATCHES " ${DUNMERE_WASM_CXX_FLAGS} ")
    string(APPEND CMAKE_CXX_FLAGS " ${DUNMERE_WASM_CXX_FLAGS}")
endif()

# SDL2_image's config asks for libjpeg and libpng by name even though its stb_image decodes
# (its CMake does not tell the two apart): empty stand-ins satisfy it and link nothing.
foreach(_dunmere_target IN ITEMS JPEG::JPEG PNG::PNG)
    if(NOT TARGET ${_dunmere_target})
        add_library(${_dunmere_target} INTERFACE IMPORTED)
    endif()
endforeach()

# harfbuzz's exported target names Threads::Threads without finding it. Emscripten's libc holds
# the pthread functions, so this adds no -pthread (which would need SharedArrayBuffer).
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
foreach(_dunmere_package IN ITEMS SDL2 SDL2_ttf SDL2_image SDL2_mixer box2d fmt nlohmann_json harfbuzz)
    cmake_path(IS_PREFIX DUNMERE_WASM_PREFIX "${${_dunmere_package}_DIR}" NORMALIZE _dunmere_inside)
    if(NOT _dunmere_inside)
        message(FATAL_ERROR "${_dunmere_package} came from ${${_dunmere_package}_DIR}, "
            "not from ${DUNMERE_WASM_PREFIX}")
    endif()
endforeach()

# SDL2_ttf finds FreeType through CMake's FindFreetype, whose target knows nothing of zlib.
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

# emscripten's own SDL2 port adds two JavaScript helpers at link time that SDL's audio code calls;
# a self-built SDL2 needs them named (as a file, since CMake would escape the $ in a list).
set_property(TARGET SDL2::SDL2-static APPEND PROPERTY INTERFACE_LINK_OPTIONS
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/js-helpers.json")

# The satellite libraries are built static only and export just their -static targets; give them
# the native build's names (SDL2::SDL2 is already an alias made by SDL2's config). The native build
# takes SDL2_image from pkg-config, hence PkgConfig::SDL2_IMAGE.
foreach(_dunmere_pair IN ITEMS
        "SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static"
        "SDL2_image::SDL2_image=SDL2_image::SDL2_image-static"
        "PkgConfig::SDL2_IMAGE=SDL2_image::SDL2_image-static"
        "SDL2_mixer::SDL2_mixer=SDL2_mixer::SDL2_mixer-static")
    string(REPLACE "=" ";" _dunmere_pair "${_dunmere_pair}")
    list(GET _dunmere_pair 0 _dunmere_name)
    list(GET _dunmere_pair 1 _dunmere_real)
    if(NOT TARGET ${_dunmere_name})
        add_library(${_dunmere_name} INTERFACE IMPORTED)
        set_property(TARGET ${_dunmere_name} PROPERTY INTERFACE_LINK_LIBRARIES ${_dunmere_real})
    endif()
endforeach()

unset(_dunmere_wasm_cxx_flags)
unset(_dunmere_target)
unset(_dunmere_pair)
unset(_dunmere_name)
unset(_dunmere_real)
unset(_dunmere_lang)
unset(_dunmere_package)
unset(_dunmere_inside)
unset(_dunmere_cached)
unset(_dunmere_found)
unset(_dunmere_var)
unset(_dunmere_dir)
unset(_dunmere_on_path)
