test_that("the tables are radiata-yield's, cell for cell as single-precision values", {
  cases <- list(agreement = list(agreement_stands, agreement_regimes),
                many_decimals = list(many_decimals(), many_decimals_regimes))
  for (name in names(cases)) {
    stands <- cases[[name]][[1]]
    regimes <- cases[[name]][[2]]
    run <- batch_run(stands, regimes)
    expect_identical(run$status, 0L, label = paste(name, run$err))
    cells <- expect_same_table(yield_table(stands, regimes, jobs = 2), run$yield)
    cells <- cells + expect_same_table(summary_table(stands, regimes), run$summary)
    expect_gt(cells, 1000)
  }
  rows <- unique(yield_table(agreement_stands, agreement_regimes)$row)
  expect_setequal(rows, c("start", "grow", "before", "after"))
})

test_that("a run the model stops keeps its rows before the stop, or is an error", {
  stands <- rbind(agreement_stands[1, ],
                  data.frame(stand_id = "thin", site_index_m = 29, age_yr = 12, top_height_m = NA,
                             stocking_sph = 800, ba_m2_ha = 0.001))
  regimes <- list(list(name = "back", end_age_yr = 1, direction = "back"),
                  list(name = "too many", end_age_yr = 20,
                       thinning = list(list(age_yr = 15, stocking_sph = 5000))))
  run <- batch_run(stands, regimes)
  expect_identical(run$status, 2L)
  expect_same_table(yield_table(stands, regimes, on_stop = "keep"), run$yield)
  expect_same_table(summary_table(stands, regimes), run$summary)
  stop <- tryCatch(yield_table(stands, regimes), radiata_model_range_error = identity)
  expect_s3_class(stop, "error")
  expect_identical(stop$error_number, 5L)
  expect_identical(c(stop$stand_id, stop$regime), c("north", "back"))
  expect_type(stop$age_yr, "double")
  expect_match(conditionMessage(stop), "^stand \"north\", regime \"back\": error 5 \\(outside")
})

test_that("NA, other columns, any order and any case of the names give the same table", {
  plain <- agreement_stands[1:3, ]
  messy <- data.frame(Notes = c("a", "b", "c"), " STOCKING_SPH " = plain$stocking_sph,
                      Stand_ID = factor(plain$stand_id), ba_m2_ha = plain$ba_m2_ha,
                      Age_Yr = as.character(plain$age_yr), site_index_m = plain$site_index_m,
                      top_height_m = plain$top_height_m, check.names = FALSE)
  expect_identical(yield_table(messy, agreement_regimes), yield_table(plain, agreement_regimes))
  factors <- yield_table(plain, agreement_regimes, stringsAsFactors = TRUE)
  expect_s3_class(factors$stand_id, "factor")
  expect_identical(as.character(factors$row), yield_table(plain, agreement_regimes)$row)
  expect_identical(nrow(yield_table(plain[0, ], agreement_regimes)), 0L)
})

test_that("yield_columns lists each table's columns with units", {
  columns <- yield_columns()
  stand <- agreement_stands[1, ]
  expect_identical(columns$name[columns$table == "yield"],
                   names(yield_table(stand, agreement_regimes)))
  expect_identical(columns$name[columns$table == "summary"],
                   names(summary_table(stand, agreement_regimes)))
  expect_identical(columns$unit[columns$name == "ba_m2_ha" & columns$table == "yield"], "m2/ha")
})

test_that("a tibble serves as the stands", {
  skip_if_not_installed("tibble")
  expect_identical(yield_table(tibble::as_tibble(agreement_stands), agreement_regimes),
                   yield_table(agreement_stands, agreement_regimes))
})
