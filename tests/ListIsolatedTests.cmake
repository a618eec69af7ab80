# Run after a test program is built: lists its cases and writes one CTest test per
# case into OUT, each in a home of its own under HOME_ROOT, run through RUNNER.
# Each case is labelled LABEL and LABEL:<suite>, so that a pass can pick suites.
# Inputs: PROGRAM, LABEL, HOME_ROOT, RUNNER, ENVIRONMENT (a list), OUT.
# The listing runs in the environment the cases get.
foreach(setting IN LISTS ENVIRONMENT)
  string(REGEX MATCH "^([^=]+)=(.*)$" matched "${setting}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Parameterised cases carry a "  # GetParam() = ..." comment.
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)$")
    set(suite "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\\.$" "" suite_label "${suite}")
  elseif(line MATCHES "^  (.+)$")
    set(name "${suite}${CMAKE_MATCH_1}")
    if(name MATCHES "(^|\\.|/)DISABLED_")
      continue()
    endif()
    string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" dir "${name}")
    set(home "${HOME_ROOT}/${dir}")
    set(env "KUV_TEST_HOME=${home};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;XDG_RUNTIME_DIR=${home}/runtime;${ENVIRONMENT}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${RUNNER}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${name}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL};${LABEL}:${suite_label}]==] TIMEOUT 300\n"
      "  ENVIRONMENT [==[${env}]==])\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
