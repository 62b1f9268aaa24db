# The browser build of the game: dunmere.js and dunmere.wasm, the content packed
# into dunmere.data, our own page, and the font faces fetched when a language
# needs them, all in one static folder a web server can serve as it is.
#   DUNMERE_WEB_OUT        the folder (default: build tree's site/)
#   DUNMERE_WEB_GENERATED  what a native build drew from the content: its
#                          generated/ folder, with resources/ (the level cards),
#                          fonts/ (the font faces cut to the content) and icons/
#                          (the web app's icons, drawn from the emblem)
set(DUNMERE_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "The web build's static folder")
set(DUNMERE_WEB_GENERATED "" CACHE PATH "A native build's generated/ folder")
if(NOT EXISTS "${DUNMERE_WEB_GENERATED}/resources")
  message(FATAL_ERROR "DUNMERE_WEB_GENERATED must name a native build's generated/ folder "
                      "(build the release preset first); got '${DUNMERE_WEB_GENERATED}'")
endif()
if(NOT EXISTS "${DUNMERE_WEB_GENERATED}/icons")
  message(FATAL_ERROR "${DUNMERE_WEB_GENERATED} has no icons/: build the native target web_icons "
                      "first (tools/dev web does)")
endif()

set_target_properties(dunmere PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${DUNMERE_WEB_OUT})
target_link_options(dunmere PRIVATE
  # The page, not Emscripten, makes the canvas and the document: linking to .html
  # runs a minifier that fails with Debian's toolchain.
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -lidbfs.js
  "SHELL:--preload-file ${DUNMERE_CONTENT_SOURCE_DIR}@/content"
  "SHELL:--preload-file ${DUNMERE_WEB_GENERATED}/resources@/generated/resources"
  "SHELL:--preload-file ${DUNMERE_WEB_GENERATED}/fonts/base.otf@/fonts/base.otf")
# Relinked when what it packs changes.
file(GLOB_RECURSE DUNMERE_PACKED_FILES CONFIGURE_DEPENDS ${DUNMERE_CONTENT_SOURCE_DIR}/*
     ${DUNMERE_WEB_GENERATED}/resources/*)
set_property(TARGET dunmere APPEND PROPERTY LINK_DEPENDS ${DUNMERE_PACKED_FILES})

# The page and what it fetches later: the font faces of the CJK languages. The folders are
# put together afresh, so a file the build no longer makes is not kept offline for players.
file(GLOB DUNMERE_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/site/*)
set(DUNMERE_WORKER_SOURCE ${CMAKE_CURRENT_LIST_DIR}/site/service-worker.js)
list(REMOVE_ITEM DUNMERE_PAGE_FILES ${DUNMERE_WORKER_SOURCE})
file(GLOB DUNMERE_WEB_FACES CONFIGURE_DEPENDS ${DUNMERE_WEB_GENERATED}/fonts/*.otf)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DUNMERE_WEB_OUT}/fonts ${DUNMERE_WEB_OUT}/icons
          ${DUNMERE_WEB_OUT}/content
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DUNMERE_WEB_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${DUNMERE_PAGE_FILES} ${DUNMERE_WEB_OUT}/
  COMMAND ${CMAKE_COMMAND} -E copy ${DUNMERE_WEB_FACES} ${DUNMERE_WEB_OUT}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DUNMERE_WEB_GENERATED}/icons ${DUNMERE_WEB_OUT}/icons
  # The help pages, which web views show in a frame of the page, as the game ships them.
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DUNMERE_CONTENT_SOURCE_DIR}/web ${DUNMERE_WEB_OUT}/content/web
  # Last, once every other file is in place: the worker names them and the build's version.
  COMMAND ${CMAKE_COMMAND} -DSITE=${DUNMERE_WEB_OUT} -DSOURCE=${DUNMERE_WORKER_SOURCE}
          -P ${CMAKE_CURRENT_LIST_DIR}/StampSite.cmake
  DEPENDS ${DUNMERE_PAGE_FILES} ${DUNMERE_WORKER_SOURCE}
  COMMENT "Putting the page beside the game"
  VERBATIM)
add_dependencies(web_site dunmere)
