test_that("a stand grown and thinned by hand has the yield table's figures", {
  s <- stand(29, 12.3, stocking_sph = 800, ba_m2_ha = 18, stand_id = "north")
  regimes <- list(list(name = "A", end_age_yr = 15, thinning = list(list(age_yr = 15,
                                                                         stocking_sph = 500))))
  table <- yield_table(agreement_stands[1, ], regimes)
  after <- table[table$row == "after", ]
  thinned <- as.data.frame(thin(grow(s, 3), stocking_sph = 500))
  for (column in c("age_yr", "top_height_m", "stocking_sph", "ba_m2_ha", "mean_dbh_cm",
                   "volume_m3_ha", "removed_stocking_sph", "removed_volume_m3_ha")) {
    expect_identical(thinned[[column]], as.numeric(after[[column]]), label = column)
  }
  expect_identical(as.data.frame(s)$top_height_m, table$top_height_m[1])
  expect_output(print(s), "A radiata pine stand \"north\" at age 12 years")
  expect_true(is.na(as.data.frame(s)$removed_volume_m3_ha))
})

test_that("a stand that cannot be made or thinned says why", {
  expect_error(stand(29, 12), class = "radiata_input_error")
  expect_error(grow(stand(29, 12.3, stocking_sph = 800, ba_m2_ha = 18), 40000),
               "the age reached must lie from 1 to 32767", class = "radiata_input_error")
  back <- tryCatch(grow(stand(29, 12.3, stocking_sph = 800, ba_m2_ha = 18), -11),
                   radiata_model_range_error = identity)
  expect_identical(back$error_number, 5L)
  expect_error(thin(stand(29, 12.3, stocking_sph = 800, ba_m2_ha = 18), stocking_sph = 900),
               class = "radiata_input_error")
})
