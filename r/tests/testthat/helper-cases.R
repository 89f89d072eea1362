# Between them: each way a stand is described (two of site index, age and top height, all three, a
# site index alone, a fractional age, NA for an empty cell, a name with a comma) and each kind of
# thinning; and a regime whose end lies before some stands' start.
agreement_stands <- data.frame(
  stand_id = c("north", "river", "new planting", "hill, east", "checked", "from a sheet"),
  site_index_m = c(29, NA, 30, 24.7, 31.2, 26),
  age_yr = c(12.3, 10, NA, NA, 17.6, 9),
  top_height_m = c(NA, 14.2, NA, 11.3, 25.1, NaN),
  stocking_sph = c(800, 1100, 1000, 650.5, 900, 1250),
  ba_m2_ha = c(18, 15, NA, 9.81, 30.4, 12.5)
)

agreement_regimes <- list(
  list(name = "unthinned", end_age_yr = 35),
  list(name = "two thinnings", end_age_yr = 35,
       thinning = list(list(top_height_m = 18, stocking_sph = 450),
                       list(age_yr = 24, remove_ba_pct = 35))),
  list(name = "each residual", end_age_yr = 32,
       thinning = list(list(age_yr = 14, ba_m2_ha = 10.5),
                       list(top_height_m = 26.5, stocking_sph = 120, ba_m2_ha = 12),
                       list(age_yr = 30, remove_ba_pct = 0))),
  list(name = "to age 8", end_age_yr = 8)
)

# 150 stands given with many digits, thinned at a top height.
many_decimals <- function() {
  i <- 0:149
  data.frame(stand_id = paste0("s", i),
             site_index_m = as.numeric(sprintf("%.4f", 20 + i * 0.0731)),
             age_yr = as.numeric(sprintf("%.2f", 8 + (i %% 17) * 0.37)),
             stocking_sph = as.numeric(sprintf("%.1f", 500 + i * 7.3)),
             ba_m2_ha = as.numeric(sprintf("%.2f", 6 + (i %% 23) * 0.91)))
}
many_decimals_regimes <- list(list(name = "t", end_age_yr = 30,
                                   thinning = list(list(top_height_m = 17.25, stocking_sph = 401.7))))
