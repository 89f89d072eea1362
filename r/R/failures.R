# A failure handed back by the package's C++ (a list of class "radiata_failure") signalled as a
# condition of its own class, also of class "error": radiata_input_error for input the package
# cannot use, radiata_model_range_error for a stop of the model, with its fields.
checked <- function(result, call) {
  if (!inherits(result, "radiata_failure")) {
    return(result)
  }
  condition <- structure(
    c(list(message = result$message, call = call), result$fields),
    class = c(paste0("radiata_", result$kind, "_error"), "error", "condition")
  )
  stop(condition)
}

# The number of threads for `jobs`: 0 for NULL (the processors the process may use), else a whole
# number from 1 to 1024.
jobs_of <- function(jobs, call) {
  if (is.null(jobs)) {
    return(0L)
  }
  if (!is.numeric(jobs) || length(jobs) != 1L || is.na(jobs) || jobs != round(jobs) ||
      jobs < 1 || jobs > 1024) {
    checked(structure(list(kind = "input", message = "jobs: must be a whole number from 1 to 1024",
                           fields = list()), class = "radiata_failure"), call)
  }
  as.integer(jobs)
}

# The stands as a data.frame (a tibble serves): its columns as a list.
stands_of <- function(stands, call) {
  if (!is.data.frame(stands)) {
    checked(structure(list(kind = "input", fields = list(),
                           message = "stands: a data.frame with the stand list's columns is needed"),
                      class = "radiata_failure"), call)
  }
  stands
}

# The regimes: a list of regimes, or what read_regimes() gives.
regimes_of <- function(regimes, call) {
  refused <- function(message) {
    checked(structure(list(kind = "input", fields = list(), message = message),
                      class = "radiata_failure"), call)
  }
  if (!is.list(regimes) || is.data.frame(regimes)) {
    refused("regimes: a list of regimes is needed (see read_regimes())")
  }
  # One regime's own values (list(name = "A", end_age_yr = 30)) in place of a list of regimes.
  if (length(regimes) > 0 && !is.null(names(regimes)) && !is.list(regimes[[1]])) {
    refused("regimes: a list of regimes is needed, not one regime: give list(regime)")
  }
  regimes
}
