test_that("every call keeps what it makes from R's collector", {
  # With gctorture, R collects at every allocation, so that a value the package's C++ made but did
  # not keep is gone before it is used: each result must be what it is without it.
  stands <- agreement_stands[1:2, ]
  regimes <- agreement_regimes[1:2]
  regime_path <- tempfile(fileext = ".toml")
  writeLines(c(regime_file(regimes), "[[regime]]", "name = \"light\"", "end_age_yr = 20",
               "[[regime.thinning]]", "age_yr = 15", "remove_ba_pct = 0.5"), regime_path)
  on.exit(unlink(regime_path))
  calls <- list(
    yield = function() yield_table(stands, regimes, jobs = 2),
    factors = function() yield_table(stands, regimes, stringsAsFactors = TRUE),
    summary = function() summary_table(stands, regimes),
    columns = function() yield_columns(),
    regimes = function() suppressWarnings(read_regimes(regime_path)),
    stand = function() as.data.frame(thin(grow(stand(29, 12.3, stocking_sph = 800, ba_m2_ha = 18),
                                               3), stocking_sph = 500)),
    stop = function() tryCatch(yield_table(stands, list(list(name = "b", end_age_yr = 1,
                                                               direction = "back"))),
                               error = function(e) unclass(e)[c("message", "error_number")])
  )
  for (name in names(calls)) {
    expected <- calls[[name]]()
    gctorture(TRUE)
    got <- calls[[name]]()
    gctorture(FALSE)
    expect_identical(got, expected, label = name)
  }
})
