stand <- function(site_index_m = NULL, age_yr = NULL, top_height_m = NULL, stocking_sph = NULL,
                  ba_m2_ha = NULL, stand_id = NULL) {
  call <- sys.call()
  if (!is.null(stand_id)) {
    stand_id <- as.character(stand_id)
  }
  checked(rcpp_stand(site_index_m, age_yr, top_height_m, stocking_sph, ba_m2_ha, stand_id), call)
}

grow <- function(stand, years = 1) {
  call <- sys.call()
  if (!is.numeric(years) || length(years) != 1L || is.na(years) || years != round(years)) {
    checked(structure(list(kind = "input", fields = list(),
                           message = "years: a whole number of years is needed"),
                      class = "radiata_failure"), call)
  }
  checked(rcpp_grow(stand, years), call)
}

thin <- function(stand, stocking_sph = NULL, ba_m2_ha = NULL, remove_ba_pct = NULL) {
  checked(rcpp_thin(stand, stocking_sph, ba_m2_ha, remove_ba_pct), sys.call())
}

as.data.frame.radiata_stand <- function(x, ...) {
  as.data.frame(checked(rcpp_stand_values(x), sys.call()), stringsAsFactors = FALSE)
}

print.radiata_stand <- function(x, ...) {
  values <- checked(rcpp_stand_values(x), sys.call())
  cat("A radiata pine stand", if (!is.na(values$stand_id)) paste0("\"", values$stand_id, "\""),
      "at age", format(values$age_yr), "years\n")
  figures <- c(
    "site index (m)" = values$site_index_m,
    "top height (m)" = values$top_height_m,
    "stocking (stems/ha)" = values$stocking_sph,
    "basal area (m2/ha)" = values$ba_m2_ha,
    "mean dbh (cm)" = values$mean_dbh_cm,
    "volume (m3/ha)" = values$volume_m3_ha
  )
  if (!is.na(values$removed_volume_m3_ha)) {
    figures <- c(figures,
                 "removed stocking (stems/ha)" = values$removed_stocking_sph,
                 "removed basal area (m2/ha)" = values$removed_ba_m2_ha,
                 "removed mean dbh (cm)" = values$removed_mean_dbh_cm,
                 "removed volume (m3/ha)" = values$removed_volume_m3_ha)
  }
  print(data.frame(value = signif(figures, 8), check.names = FALSE))
  invisible(x)
}
