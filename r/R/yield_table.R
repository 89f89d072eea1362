yield_table <- function(stands, regimes, jobs = NULL, on_stop = c("error", "keep"),
                        stringsAsFactors = FALSE) {
  call <- sys.call()
  on_stop <- match.arg(on_stop)
  checked(rcpp_yield_table(stands_of(stands, call), regimes_of(regimes, call),
                           jobs_of(jobs, call), on_stop == "keep", isTRUE(stringsAsFactors)),
          call)
}

summary_table <- function(stands, regimes, jobs = NULL, stringsAsFactors = FALSE) {
  call <- sys.call()
  checked(rcpp_summary_table(stands_of(stands, call), regimes_of(regimes, call),
                             jobs_of(jobs, call), isTRUE(stringsAsFactors)),
          call)
}

yield_columns <- function() {
  rcpp_yield_columns()
}

read_regimes <- function(file) {
  call <- sys.call()
  if (!is.character(file) || length(file) != 1L || is.na(file) || !nzchar(file)) {
    checked(structure(list(kind = "input", fields = list(),
                           message = "file: the path of a regime file is needed"),
                      class = "radiata_failure"), call)
  }
  read <- checked(rcpp_read_regimes(path.expand(file)), call)
  for (message in read$warnings) {
    warning(message, call. = FALSE)
  }
  read$regimes
}
