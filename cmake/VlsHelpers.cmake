# Build helpers shared by every subsystem folder.

set(VLS_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# vls_library(<name> [ENGINE] SOURCES ... [DEPS ...])
# One static library per folder. ENGINE libraries hold logic only: they must not
# link Qt6::Widgets, so tests drive them without an application window.
function(vls_library name)
  cmake_parse_arguments(ARG "ENGINE" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VLS_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_ENGINE)
    set_property(GLOBAL APPEND PROPERTY VLS_ENGINE_LIBS ${name})
  endif()
endfunction()

# Engine libraries are checked once every folder is configured.
function(vls_check_engines)
  get_property(engines GLOBAL PROPERTY VLS_ENGINE_LIBS)
  foreach(lib IN LISTS engines)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(dep STREQUAL "Qt6::Widgets" OR dep STREQUAL "Qt::Widgets")
        message(FATAL_ERROR "Engine library ${lib} must not link Qt6::Widgets")
      endif()
      if(TARGET ${dep})
        get_target_property(sub ${dep} LINK_LIBRARIES)
        if(sub AND ("Qt6::Widgets" IN_LIST sub))
          message(FATAL_ERROR "Engine library ${lib} reaches Qt6::Widgets through ${dep}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vls_check_engines)

# Every test links the same Qt modules, so all of them can share one precompiled
# header of GoogleTest and the Qt headers (compiled once instead of per test).
set(VLS_TEST_QT Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::Test)

function(_vls_test_pch)
  if(TARGET vls_test_pch)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/vls_test_pch.cpp "// Owner of the tests' shared precompiled header.\n")
  add_library(vls_test_pch OBJECT ${CMAKE_BINARY_DIR}/vls_test_pch.cpp)
  target_compile_options(vls_test_pch PRIVATE ${VLS_WARNINGS})
  # Without Qt6::Test: its per-folder macros would make the header unusable elsewhere.
  target_link_libraries(vls_test_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network GTest::gtest)
  target_precompile_headers(vls_test_pch PRIVATE
    <gtest/gtest.h> <QtCore> <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QWidget>
    <QtSql/QSqlDatabase> <QtSql/QSqlQuery>
    <vector> <string> <memory> <optional> <functional> <cmath>)
endfunction()

# vls_test(<label> <name> SOURCES ... [DEPS ...])
# A GoogleTest executable labelled with its subsystem folder: `ctest -L <label>`.
function(vls_test label name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  _vls_test_pch()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VLS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${VLS_TEST_QT} GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM vls_test_pch)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS ${label}
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VLS_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# vls_bench(<name> SOURCES ... [DEPS ...]) - a program run by hand, never by ctest.
function(vls_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VLS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# vls_fuzz(<name> SOURCES ... [DEPS ...]) - a libFuzzer target; its seed corpus
# lives in fuzz/corpus/<name>/.
function(vls_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY VLS_FUZZERS ${name})
endfunction()
