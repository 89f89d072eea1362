\name{stand}
\alias{stand}
\alias{grow}
\alias{thin}
\alias{print.radiata_stand}
\alias{as.data.frame.radiata_stand}
\title{A stand grown and thinned by hand}
\description{
\code{stand} describes a stand once, as a stand list's row is described; \code{grow} and
\code{thin} each give a new stand and leave the one given as it was. The values are the model's
single-precision values, the same as a yield table's rows for the same stand.
}
\usage{
stand(site_index_m = NULL, age_yr = NULL, top_height_m = NULL, stocking_sph = NULL,
      ba_m2_ha = NULL, stand_id = NULL)
grow(stand, years = 1)
thin(stand, stocking_sph = NULL, ba_m2_ha = NULL, remove_ba_pct = NULL)
\method{print}{radiata_stand}(x, ...)
\method{as.data.frame}{radiata_stand}(x, ...)
}
\arguments{
\item{site_index_m, age_yr, top_height_m}{any two of site index (m), age (years) and top height
  (m); the third is estimated. A site index alone starts the stand where its top height reaches
  7 m, with the basal area of its stocking there; a fractional age is moved to the nearest whole
  year. \code{NULL}, \code{NA} or a value of zero or less is not given.}
\item{stocking_sph}{stocking (stems/ha); in \code{thin}, the residual stocking.}
\item{ba_m2_ha}{basal area (m2/ha); in \code{thin}, the residual basal area.}
\item{stand_id}{the stand's name, or \code{NULL}.}
\item{stand, x}{a stand of \code{stand}, \code{grow} or \code{thin}.}
\item{years}{a whole number of years: later, or earlier for fewer than 0. The age reached must lie
  from 1 to 32767.}
\item{remove_ba_pct}{the percentage of the basal area removed, from 0 to below 100, alone.}
\item{...}{not used.}
}
\value{
\code{stand}, \code{grow} and \code{thin}: a stand (class \code{radiata_stand}); a missing value of
\code{thin}'s two residuals is derived as the interactive thinning derives it.
\code{as.data.frame}: a one-row data.frame of its values: \code{stand_id}, \code{site_index_m},
\code{age_yr}, \code{top_height_m}, \code{stocking_sph}, \code{ba_m2_ha}, \code{mean_dbh_cm},
\code{volume_m3_ha}, and what the thinning that left it removed (\code{removed_stocking_sph},
\code{removed_ba_m2_ha}, \code{removed_mean_dbh_cm}, \code{removed_volume_m3_ha}; \code{NA} for a
stand not just thinned). A stand saved and loaded again is empty: make it anew.
}
\section{Conditions}{
A stand that cannot be completed or a residual that cannot be used signals
\code{radiata_input_error}; a projection out of the model's range
\code{radiata_model_range_error} (see \code{\link{yield_table}}).
}
\examples{
s <- stand(29, 12.3, stocking_sph = 800, ba_m2_ha = 18)
s
thinned <- thin(grow(s, 3), stocking_sph = 500)
as.data.frame(thinned)
}
