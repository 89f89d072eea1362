\name{radiata-package}
\alias{radiata-package}
\alias{radiata}
\docType{package}
\title{Growth and yield of even-aged radiata pine plantation stands}
\description{
A state-space growth model of even-aged radiata pine plantation stands. \code{\link{yield_table}}
grows every stand of a data.frame under every management regime, a year at a time, with its
thinnings, and \code{\link{summary_table}} summarises each run; \code{\link{read_regimes}} reads a
regime file; \code{\link{stand}}, \code{\link{grow}} and \code{\link{thin}} work on one stand by
hand. Every value is per hectare on a net stocked area basis, and each figure is the model's own
single-precision value, the same as the interactive program, the batch program
\code{radiata-yield} and the Python module give.

Units are in the column names: m, years (yr), stems/ha (sph), m2/ha, cm, m3/ha, m3/ha/yr; the
site index is the top height (m) at age 20. \code{\link{yield_columns}} lists every column with
its unit and meaning.
}
\keyword{package}
