# Run by `cmake -P` for the test r.package_check: R CMD check --no-manual on the package's tarball
# in WORK, which fails on any ERROR or WARNING; its NOTEs are printed (README says why each is
# there). R: R's program; TARBALL: the package's source tarball.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${R} CMD check --no-manual ${TARBALL}
  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE log ERROR_VARIABLE errors RESULT_VARIABLE failed)
message("${log}${errors}")
string(REGEX MATCH "Status: [^\n]*" status "${log}")
if(failed OR NOT status OR status MATCHES "ERROR|WARNING")
  file(GLOB test_logs ${WORK}/radiata.Rcheck/tests/*.Rout.fail)
  foreach(test_log IN LISTS test_logs)
    file(READ ${test_log} text)
    message("${test_log}:\n${text}")
  endforeach()
  message(FATAL_ERROR "R CMD check: ${status}")
endif()
