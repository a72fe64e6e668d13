# Test helpers shared by every folder. All database tests run against one
# throw-away cluster (fixture "cluster"), each suite in its own database
# copied from the template "velta_template".
string(MD5 _velta_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_velta_hash}" 0 8 _velta_hash)
# /tmp is always traversable by the postgres user; the socket path stays short.
set(VELTA_TEST_CLUSTER_DIR "/tmp/velta-test-${_velta_hash}" CACHE INTERNAL "")
set(VELTA_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "XDG_RUNTIME_DIR=${VELTA_TEST_CLUSTER_DIR}/xdg"
  "PGHOST=${VELTA_TEST_CLUSTER_DIR}/sock"
  "PGPORT=5432"
  "PGUSER=postgres"
  "PGDATABASE=postgres"
  "PGPASSFILE=${VELTA_TEST_CLUSTER_DIR}/pgpass"
  "PGSERVICEFILE=${VELTA_TEST_CLUSTER_DIR}/pg_service.conf"
  "VELTA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "VELTA_BINARY_DIR=${CMAKE_BINARY_DIR}"
  "LC_ALL=C.UTF-8"
  CACHE INTERNAL "")

# velta_add_test(NAME n SOURCES a.cpp ... LIBS x y [NO_DATABASE] [TIMEOUT s])
function(velta_add_test)
  cmake_parse_arguments(T "NO_DATABASE" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${VELTA_TEST_ENV}" TIMEOUT ${T_TIMEOUT})
  if(NOT T_NO_DATABASE)
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED cluster)
  endif()
endfunction()

# velta_add_sql_test(NAME n SCRIPT file.sql): runs the script with psql in a
# fresh database made from the template and compares its output with
# file.out beside it.
function(velta_add_sql_test)
  cmake_parse_arguments(T "" "NAME;SCRIPT" "" ${ARGN})
  add_test(NAME ${T_NAME}
           COMMAND ${CMAKE_SOURCE_DIR}/tools/sqltest ${CMAKE_CURRENT_SOURCE_DIR}/${T_SCRIPT})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${VELTA_TEST_ENV}"
                       FIXTURES_REQUIRED cluster TIMEOUT 300)
endfunction()
