\name{yield_columns}
\alias{yield_columns}
\title{The columns of the yield table and the summary}
\description{
Every column of \code{\link{yield_table}} and \code{\link{summary_table}}, in order, with its unit
and meaning.
}
\usage{
yield_columns()
}
\value{
A data.frame with the columns \code{table} (\code{"yield"} or \code{"summary"}), \code{name},
\code{unit} (empty for a text or a count) and \code{meaning}.
}
\examples{
columns <- yield_columns()
columns[columns$table == "yield", c("name", "unit")]
}
