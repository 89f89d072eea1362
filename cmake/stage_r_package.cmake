# Run by `cmake -P` for the target radiata_r: puts the R package together in OUT/radiata and builds
# its source tarball in OUT. ROOT: the project's source folder; SOURCES: the library sources (paths
# under ROOT) that go into the package's src/; R and RSCRIPT: R's programs.
set(stage ${OUT}/radiata)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${ROOT}/r/ DESTINATION ${stage})

# The library sources in their folders under src/, so that each include ("model/projection.h")
# finds its file from src/ as it does from the project's root.
set(objects "")
foreach(source IN LISTS SOURCES)
  file(RELATIVE_PATH relative ${ROOT} ${source})
  get_filename_component(folder ${relative} DIRECTORY)
  file(COPY ${source} DESTINATION ${stage}/src/${folder})
  if(relative MATCHES "\\.cpp$")
    string(REGEX REPLACE "\\.cpp$" ".o" object ${relative})
    list(APPEND objects ${object})
  endif()
endforeach()

# Rcpp's glue for the package's exports: src/RcppExports.cpp and R/RcppExports.R.
execute_process(COMMAND ${RSCRIPT} -e "Rcpp::compileAttributes('${stage}')"
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "Rcpp::compileAttributes failed on ${stage}")
endif()

file(GLOB glue RELATIVE ${stage}/src ${stage}/src/*.cpp)
foreach(file IN LISTS glue)
  string(REGEX REPLACE "\\.cpp$" ".o" object ${file})
  list(APPEND objects ${object})
endforeach()
list(SORT objects)
list(JOIN objects " \\\n  " object_lines)
file(WRITE ${stage}/src/Makevars
"# Made by the build (cmake/stage_r_package.cmake): the project's own C++ in its folders, and the
# package's calls into it.
CXX_STD = CXX20
PKG_CPPFLAGS = -I. -DTOML_HEADER_ONLY=0 -DTOML_SHARED_LIB=1
PKG_LIBS = -ltomlplusplus -lutf8proc
OBJECTS = ${object_lines}
")

execute_process(COMMAND ${R} CMD build --no-build-vignettes --no-manual radiata
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "R CMD build failed on ${stage}")
endif()
