\name{read_regimes}
\alias{read_regimes}
\title{Read a regime file}
\description{
Reads a regime file, a TOML document with one \code{[[regime]]} table per regime, with the reader
and the messages of \code{radiata-yield}.
}
\usage{
read_regimes(file)
}
\arguments{
\item{file}{the path of the regime file.}
}
\value{
The regimes as a list, each a named list (\code{name}, \code{end_age_yr}, \code{direction},
\code{thinning}) as \code{\link{yield_table}} takes it. A regime that is good but likely not
what was meant (a \code{remove_ba_pct} above 0 and below 1) gives a warning.
}
\section{Conditions}{
A regime file that cannot be read or used signals \code{radiata_input_error}, its message the
file, line and column first: \code{regimes.toml:4:1: unknown key "end_age"}.
}
\examples{
file <- tempfile(fileext = ".toml")
writeLines(c("[[regime]]", "name = \"thinned\"", "end_age_yr = 30",
             "[[regime.thinning]]", "top_height_m = 18", "stocking_sph = 450"), file)
regimes <- read_regimes(file)
str(regimes)
unlink(file)
}
