# The R package radiata as a source tarball, BUILD/r/radiata_VERSION.tar.gz, the file R CMD check
# and R CMD INSTALL take: the package's own files (r/) with the project's own C++ of the libraries
# it uses put into its src/ in their folders, its Makevars listing them, and Rcpp's glue made from
# the package's exports. What is put there is made anew at each build and never committed.

# The libraries whose sources go into the package, each with the headers it lists.
set(radiata_r_libraries arithmetic model yield_table yield_fields yield_csv ordered_runs
  yield_columns regime_file text_encoding stand_steps)

file(STRINGS ${PROJECT_SOURCE_DIR}/r/DESCRIPTION radiata_r_version REGEX "^Version:")
string(REGEX REPLACE "^Version: *" "" radiata_r_version "${radiata_r_version}")
if(NOT radiata_r_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "r/DESCRIPTION gives version ${radiata_r_version}, the project "
                      "${PROJECT_VERSION}: make them the same")
endif()

set(radiata_r_sources "")
foreach(library IN LISTS radiata_r_libraries)
  get_target_property(sources ${library} SOURCES)
  get_target_property(folder ${library} SOURCE_DIR)
  foreach(source IN LISTS sources)
    list(APPEND radiata_r_sources ${folder}/${source})
  endforeach()
endforeach()
file(GLOB_RECURSE radiata_r_own_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/r/*)

set(RADIATA_R_TARBALL ${PROJECT_BINARY_DIR}/r/radiata_${PROJECT_VERSION}.tar.gz)
add_custom_command(
  OUTPUT ${RADIATA_R_TARBALL}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DOUT=${PROJECT_BINARY_DIR}/r
    "-DSOURCES=${radiata_r_sources}" -DRSCRIPT=${RADIATA_PROGRAM_Rscript} -DR=${RADIATA_PROGRAM_R}
    -P ${PROJECT_SOURCE_DIR}/cmake/stage_r_package.cmake
  DEPENDS ${radiata_r_sources} ${radiata_r_own_files} ${PROJECT_SOURCE_DIR}/cmake/stage_r_package.cmake
  COMMENT "Building the R package radiata_${PROJECT_VERSION}.tar.gz"
  VERBATIM)
add_custom_target(radiata_r ALL DEPENDS ${RADIATA_R_TARBALL})

# The package's own C++ compiled here too, with the project's warnings, so that it is held to them
# as the rest is; R's own build compiles it again for the package.
execute_process(COMMAND ${RADIATA_PROGRAM_R} RHOME OUTPUT_VARIABLE r_home
  OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${RADIATA_PROGRAM_Rscript} -e "cat(system.file('include', package = 'Rcpp'))"
  OUTPUT_VARIABLE rcpp_include OUTPUT_STRIP_TRAILING_WHITESPACE)
find_path(R_INCLUDE_DIR R.h HINTS ${r_home}/include /usr/share/R/include REQUIRED)
file(GLOB radiata_r_glue CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/r/src/*.cpp)
add_library(radiata_r_glue OBJECT ${radiata_r_glue})
target_include_directories(radiata_r_glue SYSTEM PRIVATE ${R_INCLUDE_DIR} ${rcpp_include})
target_link_libraries(radiata_r_glue PRIVATE yield_columns regime_file stand_steps yield_fields)
