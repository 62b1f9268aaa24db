# The engine and the game take their inexact math from engine::Mathf, which calls the
# math library every build links (third_party/musl-math). A std::sin(float) of a
# constant is folded by g++ with its own result, whatever -fno-builtin says, so the
# desktop and the web would part by an ulp; this check finds such a call.
# Included from tests/CMakeLists.txt it adds the test; run with -P it checks SOURCE_DIR.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME SharedMath.EngineAndGameCallOnlyMathf
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

set(names "sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|hypot|cbrt|erf|erfc|tgamma|lgamma")
set(floats "sinf|cosf|sincosf|sincos|tanf|asinf|acosf|atanf|atan2f|expf|exp2f|logf|log2f|log10f|powf|hypotf")
set(qualified "std::(${names})[ \t]*\\(")
set(plain "(^|[^A-Za-z0-9_.>])(::)?(${floats})[ \t]*\\(")
file(GLOB_RECURSE sources ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/engine/*.h
                          ${SOURCE_DIR}/game/*.cpp ${SOURCE_DIR}/game/*.h)
list(FILTER sources EXCLUDE REGEX "/engine/core/Math\\.cpp$")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "${qualified}|${plain}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*//")
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      string(STRIP "${line}" line)
      string(APPEND found "\n  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "calls that bypass engine::Mathf:${found}")
endif()
