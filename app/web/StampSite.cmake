# Writes the site's service worker from its source with the files it keeps offline (every file
# of the site) and the build's version: a hash of those files and of the worker's source, so it
# changes whenever anything a player's browser keeps does, and with it the worker's bytes, which
# is what makes a browser install the new build.
#   cmake -DSITE=FOLDER -DSOURCE=app/web/site/service-worker.js -P app/web/StampSite.cmake
# The web build runs it after putting the site together; run it again on a site changed by hand.
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${SOURCE}")
  message(FATAL_ERROR "StampSite: SITE must name the site's folder and SOURCE the worker's "
                      "source; got SITE='${SITE}' SOURCE='${SOURCE}'")
endif()

get_filename_component(SITE "${SITE}" ABSOLUTE)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "StampSite: ${SITE} has no index.html; it is not the web build's site")
endif()
set(listing "")
set(json "")
foreach(file IN LISTS files)
  # The names go into a script and into URLs as they are: plain names only.
  if(NOT file MATCHES "^[A-Za-z0-9_./-]+$" OR file MATCHES "(^|/)\\.")
    message(FATAL_ERROR "StampSite: '${file}' in ${SITE} is not a plain file name; "
                        "the site holds only the build's own files")
  endif()
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND listing "${file} ${hash}\n")
  if(json)
    string(APPEND json ",\n")
  endif()
  string(APPEND json "  \"${file}\"")
endforeach()
file(SHA256 "${SOURCE}" hash)
string(APPEND listing "service-worker.js ${hash}\n")
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)

file(READ "${SOURCE}" worker)
string(REPLACE "@DUNMERE_BUILD@" "${version}" worker "${worker}")
string(REPLACE "@DUNMERE_FILES@" "[\n${json}\n]" worker "${worker}")
file(WRITE "${SITE}/service-worker.js" "${worker}")
list(LENGTH files count)
message(STATUS "Site ${SITE}: build ${version}, ${count} files kept offline")
