# Build helpers shared by every subsystem folder.
#
# A subsystem folder needs only these calls; they bring the build settings that
# keep a clean build fast (unity batches, a precompiled header per library, no
# debug information in CI) and the checks that keep the layers apart:
#
#   vls_library(<name> [ENGINE] SOURCES ... DEPS ... [FORBID ...])
#   vls_test(<label> <name> SOURCES ... DEPS ... [SHARDS n] [TIMEOUT s])
#   vls_bench(<name> SOURCES ... DEPS ...)
#   vls_fuzz(<name> SOURCES ... DEPS ...)

# Tables and requests are aggregates whose members have their defaults: a row
# names only what differs, so a member left out is meant, not missed.
set(VLS_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

# Unity builds compile the sources of a library in batches: every header is
# parsed once per batch instead of once per file. A source that cannot share a
# batch (a name clash that a rename cannot solve cleanly) is taken out with
#   set_source_files_properties(x.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
option(VLS_UNITY "Compile libraries and tests in unity batches" ON)
set(VLS_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# Debug information costs most of the compile and link time; CI builds without it.
option(VLS_DEBUG_INFO "Compile with debug information" ON)
if(NOT VLS_DEBUG_INFO)
  foreach(cfg RELWITHDEBINFO DEBUG)
    string(REGEX REPLACE "(^| )-g[0-9a-z-]*" "" CMAKE_CXX_FLAGS_${cfg} "${CMAKE_CXX_FLAGS_${cfg}}")
    string(REGEX REPLACE "(^| )-g[0-9a-z-]*" "" CMAKE_C_FLAGS_${cfg} "${CMAKE_C_FLAGS_${cfg}}")
    string(APPEND CMAKE_CXX_FLAGS_${cfg} " -g0")
    string(APPEND CMAKE_C_FLAGS_${cfg} " -g0")
  endforeach()
endif()

# The optimisation level of the libraries and the program; empty keeps the
# build type's. CI compiles at 1: a third less compile time than 2, and the
# tests run as fast; what ships and what the benchmarks measure keep 2.
set(VLS_OPTIMIZE "" CACHE STRING "Optimisation level of the libraries (0-3, s; empty: the build type's)")
if(VLS_OPTIMIZE)
  foreach(cfg RELEASE RELWITHDEBINFO MINSIZEREL)
    string(REGEX REPLACE "(^| )-O[0-9s]" "" CMAKE_CXX_FLAGS_${cfg} "${CMAKE_CXX_FLAGS_${cfg}}")
    string(REGEX REPLACE "(^| )-O[0-9s]" "" CMAKE_C_FLAGS_${cfg} "${CMAKE_C_FLAGS_${cfg}}")
    string(APPEND CMAKE_CXX_FLAGS_${cfg} " -O${VLS_OPTIMIZE}")
    string(APPEND CMAKE_C_FLAGS_${cfg} " -O${VLS_OPTIMIZE}")
  endforeach()
endif()

# lld links the test programs several times faster than the default linker,
# and the sanitizer-instrumented fuzz targets too.
find_program(VLS_LLD ld.lld)
if(VLS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Headers nearly every library source reads, precompiled once per library when
# VLS_LIBRARY_PCH is ON. Off by default: with unity builds a library is one to
# three translation units, so its precompiled header (about 10 s of compile and
# 100 MB of disk each) saves less than half a second per unit and made the
# precompiling a third of a clean build's compile time.
option(VLS_LIBRARY_PCH "Precompile the common headers of each library" OFF)
set(VLS_LIBRARY_PCH_HEADERS
  <QString> <QStringList> <QList> <QHash> <QVariant> <QByteArray>
  <vector> <string> <memory> <optional> <functional> <algorithm> <cmath>)

function(_vls_speed target)
  if(VLS_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VLS_UNITY_BATCH})
  endif()
endfunction()

# vls_library(<name> [ENGINE] SOURCES ... [DEPS ...] [FORBID ...])
# One static library per folder. ENGINE libraries hold logic only: they must not
# reach Qt6::Widgets through any chain of links, so tests drive them without an
# application window. FORBID names further libraries the library must never
# reach (geometry and construct stay free of devices, network and keyring).
function(vls_library name)
  cmake_parse_arguments(ARG "ENGINE" "" "SOURCES;DEPS;FORBID" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VLS_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY VLS_LIBRARIES ${name})
  if(ARG_ENGINE)
    set_property(TARGET ${name} PROPERTY VLS_ENGINE ON)
  endif()
  _vls_speed(${name})
  if(VLS_LIBRARY_PCH)
    target_precompile_headers(${name} PRIVATE ${VLS_LIBRARY_PCH_HEADERS})
  endif()
  if(ARG_ENGINE)
    set_property(GLOBAL APPEND PROPERTY VLS_ENGINE_LIBS ${name})
    list(APPEND ARG_FORBID Qt6::Widgets)
  endif()
  if(ARG_FORBID)
    set_property(TARGET ${name} PROPERTY VLS_FORBIDDEN_LINKS ${ARG_FORBID})
    set_property(GLOBAL APPEND PROPERTY VLS_CHECKED_LIBS ${name})
  endif()
endfunction()

# The name a link item stands for: aliases resolved, $<LINK_ONLY:x> unwrapped.
function(_vls_link_name item out)
  if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
    set(item ${CMAKE_MATCH_1})
  endif()
  if(TARGET ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
  endif()
  set(${out} ${item} PARENT_SCOPE)
endfunction()

# Every library `target` links, through any number of steps.
function(_vls_all_links target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    set(links)
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(item IN LISTS links)
      _vls_link_name("${item}" dep)
      if(dep IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${dep})
      if(TARGET ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Checked once every folder is configured, so links added later count too.
function(vls_check_links)
  get_property(libs GLOBAL PROPERTY VLS_CHECKED_LIBS)
  list(REMOVE_DUPLICATES libs)
  foreach(lib IN LISTS libs)
    get_target_property(forbidden ${lib} VLS_FORBIDDEN_LINKS)
    _vls_all_links(${lib} reached)
    foreach(f IN LISTS forbidden)
      _vls_link_name(${f} fname)
      if(fname IN_LIST reached OR f IN_LIST reached)
        message(FATAL_ERROR "Library ${lib} must not link ${f}, but reaches it through its links")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vls_check_links)

# The subsystem of VLS_SUBSYSTEMS a library belongs to: the longest entry that
# holds the folder it is declared in (empty when none does).
function(_vls_subsystem_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
  set(best "")
  foreach(entry IN LISTS VLS_SUBSYSTEMS)
    string(LENGTH "${entry}" len)
    string(LENGTH "${best}" best_len)
    if((dir STREQUAL entry OR dir MATCHES "^${entry}/") AND len GREATER best_len)
      set(best ${entry})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The layers of VLS_SUBSYSTEMS: an engine library (vls_library ENGINE) links
# only engine libraries of its own subsystem or of one listed before it. A
# window library links libraries (engine or window) of its own subsystem or of
# one listed before it; where a window of a low subsystem needs one of a higher
# subsystem, the higher one hands it over through the shell (ShellParts and
# its hooks, WindowRegistry) when it registers.

function(vls_check_layers)
  get_property(libs GLOBAL PROPERTY VLS_LIBRARIES)
  set(problems "")
  # What tools/check-includes reads: per library its subsystem, its position
  # in the list, engine or window, its folder and its sources.
  set(manifest "")
  foreach(lib IN LISTS libs)
    _vls_subsystem_of(${lib} sub)
    list(FIND VLS_SUBSYSTEMS "${sub}" pos)
    get_target_property(engine ${lib} VLS_ENGINE)
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(sources ${lib} SOURCES)
    file(RELATIVE_PATH reldir ${PROJECT_SOURCE_DIR} ${dir})
    set(kind window)
    if(engine)
      set(kind engine)
    endif()
    string(APPEND manifest "${lib}\t${sub}\t${pos}\t${kind}\t${reldir}\t${sources}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/vls_layers.txt "${manifest}")
  foreach(lib IN LISTS libs)
    get_target_property(engine ${lib} VLS_ENGINE)
    _vls_subsystem_of(${lib} sub)
    if(sub STREQUAL "")
      if(engine)
        string(APPEND problems "  ${lib} is declared outside every folder of VLS_SUBSYSTEMS\n")
      endif()
      continue()
    endif()
    list(FIND VLS_SUBSYSTEMS ${sub} pos)
    get_target_property(links ${lib} LINK_LIBRARIES)
    foreach(item IN LISTS links)
      _vls_link_name("${item}" dep)
      if(NOT dep IN_LIST libs)
        continue()
      endif()
      get_target_property(dep_engine ${dep} VLS_ENGINE)
      if(engine AND NOT dep_engine)
        string(APPEND problems "  ${lib} (${sub}) links the window library ${dep}\n")
        continue()
      endif()
      _vls_subsystem_of(${dep} dep_sub)
      list(FIND VLS_SUBSYSTEMS "${dep_sub}" dep_pos)
      if(dep_pos GREATER pos)
        string(APPEND problems "  ${lib} (${sub}) links ${dep} (${dep_sub}), which is listed after it\n")
      endif()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Links that run upward against the order of VLS_SUBSYSTEMS (top CMakeLists.txt):\n"
      "${problems}Move the shared part down into a library of an earlier subsystem; for a window, let the "
      "higher subsystem hand it over through the shell (ShellParts, WindowRegistry) when it registers; or "
      "reorder the list if the subsystems' true order has changed.")
  endif()
endfunction()

# Every test links the same Qt modules, so all of them can share one precompiled
# header of GoogleTest and the Qt headers (compiled once instead of per test).
set(VLS_TEST_QT Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::Test)

# The tests' own sources are compiled without optimisation: the code they test
# lives in the libraries, optimised as the program ships it, while optimising
# the test bodies (large functions of GoogleTest macros) was two thirds of their
# compile time. The shared precompiled header is built the same way, since GCC
# refuses a precompiled header made at another optimisation level.
set(VLS_TEST_OPTIONS -O0)

function(_vls_test_pch)
  if(TARGET vls_test_pch)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/vls_test_pch.cpp "// Owner of the tests' shared precompiled header.\n")
  add_library(vls_test_pch OBJECT ${CMAKE_BINARY_DIR}/vls_test_pch.cpp)
  set_target_properties(vls_test_pch PROPERTIES AUTOMOC OFF)
  target_compile_options(vls_test_pch PRIVATE ${VLS_WARNINGS} ${VLS_TEST_OPTIONS})
  # Without Qt6::Test: its per-folder macros would make the header unusable elsewhere.
  target_link_libraries(vls_test_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network GTest::gtest)
  target_precompile_headers(vls_test_pch PRIVATE
    <gtest/gtest.h> <QtCore> <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QWidget>
    <QtSql/QSqlDatabase> <QtSql/QSqlQuery>
    <vector> <string> <memory> <optional> <functional> <cmath>)
endfunction()

# vls_test(<label> <name> SOURCES ... [DEPS ...] [SHARDS n] [TIMEOUT s])
# A GoogleTest executable labelled with its subsystem folder: `ctest -L <label>`.
# A folder keeps few executables (each one links Qt and the libraries again):
# add a test file to the SOURCES of the folder's executable rather than a new
# one. Test files compile in unity batches like the libraries (a batch costs a
# few times less than its files one by one), so file-local helpers of the test
# files of one executable need distinct names. SHARDS n runs the executable as n
# ctest entries, each a slice of its cases, so a large executable still runs in
# parallel. LABELS adds labels beside the folder's.
function(vls_test label name)
  cmake_parse_arguments(ARG "" "TIMEOUT;SHARDS" "SOURCES;DEPS;LABELS" ${ARGN})
  _vls_test_pch()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VLS_WARNINGS} ${VLS_TEST_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${VLS_TEST_QT} GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM vls_test_pch)
  # No test declares a Qt meta-object; moc would only add an empty source per executable.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  _vls_speed(${name})
  # A test fixture of a file's anonymous namespace is the base of GoogleTest's
  # test classes; in a unity batch GCC takes that for a linkage mistake.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;VLS_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(ARG_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${label};${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${env}")
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}_${i} COMMAND ${name})
      set_tests_properties(${name}_${i} PROPERTIES LABELS "${label};${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
    endforeach()
  endif()
endfunction()

# vls_bench(<name> SOURCES ... [DEPS ...]) - a program run by hand, never by ctest.
# Figures are printed with vls::bench::PrintFigure (bench/support/figures.h).
function(vls_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VLS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vls_bench_support)
  # No benchmark declares a Qt meta-object.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# vls_fuzz(<name> SOURCES ... [DEPS ...]) - a libFuzzer target; its seed corpus
# lives in fuzz/corpus/<name>/. Only the fuzz build (-DVLS_FUZZ=ON) has them;
# the libraries they link are instrumented there, nothing else is built.
function(vls_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # No fuzz target declares a Qt meta-object: moc would only add an empty source.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY VLS_FUZZERS ${name})
endfunction()
