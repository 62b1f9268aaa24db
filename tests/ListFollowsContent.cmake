# Read by ctest as it starts, before the list of dunmere_tests: the list is
# found when ctest runs (PRE_TEST), but CMake keeps it until the test program
# changes, and some suites are made from the content (a level's stored run, a
# kept fuzz input). Any content file or stored run newer than the kept list
# (one added or removed changes its folder's time) makes ctest ask again.
file(GLOB _kept_lists "@LIST_FOLDER@/dunmere_tests*_tests.cmake")
foreach(_kept IN LISTS _kept_lists)
  foreach(_watched IN ITEMS "@DUNMERE_CONTENT_DIR@" "@CMAKE_CURRENT_SOURCE_DIR@/scenarios"
                                 "@CMAKE_CURRENT_SOURCE_DIR@/data")
    file(GLOB_RECURSE _inputs LIST_DIRECTORIES true "${_watched}/*")
    foreach(_input IN LISTS _inputs ITEMS "${_watched}")
      if("${_input}" IS_NEWER_THAN "${_kept}")
        file(REMOVE "${_kept}")
        break()
      endif()
    endforeach()
    if(NOT EXISTS "${_kept}")
      break()
    endif()
  endforeach()
endforeach()
