\name{yield_table}
\alias{yield_table}
\alias{summary_table}
\alias{radiata_input_error}
\alias{radiata_model_range_error}
\title{Yield tables and summaries of stands under management regimes}
\description{
Grows every stand under every regime, a row per stand, regime and age, with a \code{before} and
an \code{after} row at each thinning, as the batch program \code{radiata-yield} does.
}
\usage{
yield_table(stands, regimes, jobs = NULL, on_stop = c("error", "keep"),
            stringsAsFactors = FALSE)
summary_table(stands, regimes, jobs = NULL, stringsAsFactors = FALSE)
}
\arguments{
\item{stands}{a data.frame (a tibble serves) with the stand list's columns, in any order:
  \code{stand_id} (text), \code{site_index_m} (m), \code{age_yr} (years), \code{top_height_m} (m),
  \code{stocking_sph} (stems/ha) and \code{ba_m2_ha} (m2/ha). Names match in any case, blanks
  around them allowed; other columns are ignored. \code{NA}, \code{NaN} and a value of zero or
  less are not given. Any two of site index, age and top height give the third; a site index
  alone starts the stand where its top height reaches 7 m, with the basal area of its stocking
  there; a fractional age is moved to the nearest whole year. A number is read as the shortest
  decimal that gives it back, a text as a stand list's cell, a factor by its level. Text is read
  as UTF-8 (a string of no marked encoding too, in a UTF-8 or the C locale); a string that is not
  UTF-8, or is marked as bytes, is refused. A Date, date-time, \code{difftime} or
  \code{integer64} column is refused. A stand id given twice is refused.}
\item{regimes}{a list of regimes, each a named list shaped like a regime file's
  \code{[[regime]]} table: \code{name} (text), \code{end_age_yr} (years), optionally
  \code{direction} (\code{"forward"}, the default, or \code{"back"}: grown back in time, with no
  thinnings) and \code{thinning}, a list of thinnings (or one), each a named list with one trigger,
  \code{age_yr} (years) or \code{top_height_m} (m: the first age that reaches it), its residual,
  \code{stocking_sph} (stems/ha), \code{ba_m2_ha} (m2/ha), both, or \code{remove_ba_pct} (percent
  of the basal area removed), and optionally \code{if_passed} (\code{"skip"}, the default, or
  \code{"apply"}: done at the start when its time lies before it). Or the value of
  \code{\link{read_regimes}}.}
\item{jobs}{the number of threads that grow the runs, from 1 to 1024; \code{NULL}, the number of
  processors the process may use (its affinity's). The tables are the same for every value.}
\item{on_stop}{\code{"error"} signals \code{radiata_model_range_error} for the first run, in
  order, that the model stopped before its end age; \code{"keep"} keeps the rows before the stop,
  as \code{radiata-yield} does (\code{summary_table} says why).}
\item{stringsAsFactors}{\code{TRUE} gives the text columns as factors.}
}
\value{
\code{yield_table}: a data.frame with the columns of \code{YIELD.csv} in order (see
\code{\link{yield_columns}}): \code{stand_id}, \code{regime}, \code{row} and \code{caution} as
character, \code{age_yr} integer, every figure a double holding the single-precision value, and
\code{NA} for an empty cell (the removed figures outside an \code{after} row, the periodic annual
increment at the first age).

\code{summary_table}: a data.frame with the columns of \code{SUMMARY.csv}, a row per stand and
regime: \code{status} (\code{"ok"}, or what stopped the run and where, in words), the ages integer,
\code{mai_culminated} logical, \code{thinnings_done} integer, \code{estimated} and \code{notes}
character. A run the model stopped is a row whose status says why; it signals nothing.
}
\section{Conditions}{
Input the package cannot use signals a condition of class \code{radiata_input_error} (and
\code{error}), its message the place in the input first, as \code{radiata-yield} words it:
\code{stands[7, "stocking_sph"]: "12o0" is not a number}. A stop of the model signals
\code{radiata_model_range_error} (and \code{error}) with the fields \code{error_number} (5, 6 or
11), \code{age_yr}, \code{stand_id} and \code{regime}. An interrupt (Ctrl+C) stops every thread
and returns to the prompt.
}
\examples{
stands <- data.frame(stand_id = c("north", "river"), site_index_m = c(29, NA),
                     age_yr = c(12.3, 10), top_height_m = c(NA, 14.2),
                     stocking_sph = c(800, 1100), ba_m2_ha = c(18, 15))
regimes <- list(
  list(name = "unthinned", end_age_yr = 30),
  list(name = "thinned", end_age_yr = 30,
       thinning = list(list(top_height_m = 18, stocking_sph = 450))))
table <- yield_table(stands, regimes, jobs = 1)
head(table[, c("stand_id", "regime", "age_yr", "row", "volume_m3_ha")])
summary_table(stands, regimes, jobs = 1)[, c("stand_id", "regime", "volume_m3_ha")]

# A figure that cannot be read, caught by its class.
bad <- transform(stands, stocking_sph = c("800", "12o0"))
tryCatch(yield_table(bad, regimes), radiata_input_error = conditionMessage)
}
