# Each: stands and regimes, and the message of the radiata_input_error they give.
bad_input <- list(
  not_a_number = list(transform(agreement_stands[1:2, ], stocking_sph = c("800", "12o0")),
                      agreement_regimes, "stands[2, \"stocking_sph\"]: \"12o0\" is not a number"),
  decimal_comma = list(transform(agreement_stands[1, ], site_index_m = "29,5"), agreement_regimes,
                       paste("stands[1, \"site_index_m\"]: \"29,5\" looks like a number with a",
                             "decimal comma: write 29.5 with a decimal point")),
  no_stocking = list(transform(agreement_stands[1, ], stocking_sph = NA, stockng = 800),
                     agreement_regimes,
                     "stands[1, ]: stand \"north\": no stocking given (unknown columns: stockng)"),
  id_given_again = list(agreement_stands[c(1, 2, 1), ], agreement_regimes,
                        "stands[3, \"stand_id\"]: stand id \"north\" is given again (first in row 1)"),
  truth_value = list(transform(agreement_stands[1, ], ba_m2_ha = TRUE), agreement_regimes,
                     "stands[1, \"ba_m2_ha\"]: a number or text is needed, not a logical value"),
  two_columns = list(cbind(agreement_stands[1, ], STAND_ID = "x"), agreement_regimes,
                     "stands: columns \"stand_id\" and \"STAND_ID\" both name stand_id"),
  unknown_key = list(agreement_stands[1, ], list(list(name = "A", end_age = 25)),
                     "regimes[[1]]: unknown key \"end_age\""),
  no_residual = list(agreement_stands[1, ],
                     list(list(name = "A", end_age_yr = 25, thinning = list(list(age_yr = 15)))),
                     "regimes[[1]]$thinning[[1]]: regime \"A\": thinning 1: no residual given"),
  regime_given_again = list(agreement_stands[1, ], agreement_regimes[c(1, 1)],
                            "regimes[[2]]: regime \"unthinned\" is given again (first at regimes[[1]])"),
  one_regime = list(agreement_stands[1, ], list(name = "A", end_age_yr = 25),
                    "regimes: a list of regimes is needed, not one regime: give list(regime)"),
  not_a_frame = list(list(stand_id = "a"), agreement_regimes,
                     "stands: a data.frame with the stand list's columns is needed"),
  jobs = list(agreement_stands[1, ], agreement_regimes, "jobs: must be a whole number from 1 to 1024")
)

# Text R will not translate, or that is not UTF-8, and numbers that are no quantity.
as_bytes <- function(text) {
  Encoding(text) <- "bytes"
  text
}
bad_input$id_as_bytes <- list(transform(agreement_stands[1, ], stand_id = as_bytes("caf\xe9")),
                              agreement_regimes,
                              "stands[1, \"stand_id\"]: \"caf\\xe9\" is marked as bytes: give it as UTF-8 text")
bad_input$id_not_utf8 <- list(transform(agreement_stands[1, ], stand_id = "caf\xe9"),
                              agreement_regimes,
                              paste("stands[1, \"stand_id\"]: \"caf\\xe9\" is not UTF-8 text: mark its",
                                    "encoding (Encoding(x) <- \"latin1\") or convert it with iconv()"))
bad_input$regime_name_as_bytes <- list(agreement_stands[1, ],
                                       list(list(name = as_bytes("caf\xe9"), end_age_yr = 30)),
                                       "regimes[[1]]$name: \"caf\\xe9\" is marked as bytes: give it as UTF-8 text")
bad_input$date <- list(transform(agreement_stands[1, ], age_yr = as.Date("2012-07-01")),
                       agreement_regimes,
                       "stands[1, \"age_yr\"]: a number or text is needed, not a column of class Date")
bad_input$span_of_time <- list(
  transform(agreement_stands[1, ], age_yr = as.difftime(12, units = "days")), agreement_regimes,
  "stands[1, \"age_yr\"]: a number or text is needed, not a column of class difftime")
# An integer64's doubles hold its bits: 1000 reads as 4.94e-321 if taken for a double.
bad_input$integer64 <- list(
  transform(agreement_stands[1, ], stocking_sph = structure(4.94e-321, class = "integer64")),
  agreement_regimes,
  "stands[1, \"stocking_sph\"]: a number or text is needed, not a column of class integer64")
bad_input$date_in_a_regime <- list(agreement_stands[1, ],
                                   list(list(name = "A", end_age_yr = as.Date("2040-01-01"))),
                                   "regimes[[1]]$end_age_yr: end_age_yr: not a number")

# Frames built by hand: columns of other lengths (which would be read past their end), no names.
bad_input$ragged_frame <- list(
  structure(list(stand_id = c("a", "b", "c"), site_index_m = 30, stocking_sph = 1000),
            class = "data.frame", row.names = 1:3),
  agreement_regimes, "stands: column \"site_index_m\" has length 1, the first column 3")
bad_input$frame_without_names <- list(structure(list(1, 2), class = "data.frame"),
                                      agreement_regimes,
                                      "stands: a data.frame with the stand list's columns is needed")

deep_regime <- function(depth) {
  value <- list(x = 1)
  for (i in seq_len(depth)) value <- list(x = list(value))
  c(value, list(name = "A", end_age_yr = 30))
}
bad_input$nested_without_bound <- list(agreement_stands[1, ], list(deep_regime(10000)),
                                       "regimes[[1]]: unknown key \"x\"")

test_that("a UTF-8 stand list read by read.csv gives its text as UTF-8, in the C locale too", {
  path <- tempfile(fileext = ".csv")
  writeLines(c("stand_id,site_index_m,stocking_sph", "caf\xc3\xa9,30,1000"), path, useBytes = TRUE)
  regimes <- list(list(name = "A", end_age_yr = 15))
  expected <- yield_table(data.frame(stand_id = "caf\u00e9", site_index_m = 30, stocking_sph = 1000),
                          regimes)
  locale <- Sys.getlocale("LC_CTYPE")
  on.exit(Sys.setlocale("LC_CTYPE", locale), add = TRUE)
  for (ctype in c(locale, "C")) {
    Sys.setlocale("LC_CTYPE", ctype)
    expect_identical(yield_table(read.csv(path), regimes), expected, label = ctype)
  }
  unlink(path)
})

test_that("input that cannot be used is a radiata_input_error whose message says where", {
  for (name in names(bad_input)) {
    case <- bad_input[[name]]
    jobs <- if (name == "jobs") 0 else NULL
    error <- tryCatch(yield_table(case[[1]], case[[2]], jobs = jobs),
                      radiata_input_error = identity)
    expect_s3_class(error, "error")
    expect_identical(conditionMessage(error), case[[3]], label = name)
  }
})

# Each: a regime file's lines, read by read_regimes and by radiata-yield.
bad_regime_files <- list(
  unknown_key = c("[[regime]]", "name = \"A\"", "end_age = 25"),
  no_end_age = c("[[regime]]", "name = \"A\""),
  not_toml = c("[[regime]", "name = \"A\""),
  past_the_end = c("[[regime]]", "name = \"A\"", "end_age_yr = 20", "[[regime.thinning]]",
                   "age_yr = 30", "stocking_sph = 500"),
  given_again = c("[[regime]]", "name = \"A\"", "end_age_yr = 20", "[[regime]]", "name = \"A\"",
                  "end_age_yr = 30")
)

test_that("read_regimes gives radiata-yield's messages", {
  for (name in names(bad_regime_files)) {
    path <- tempfile(fileext = ".toml")
    writeLines(bad_regime_files[[name]], path)
    error <- tryCatch(read_regimes(path), radiata_input_error = identity)
    expect_identical(conditionMessage(error), batch_regime_message(path), label = name)
    unlink(path)
  }
  expect_match(conditionMessage(tryCatch(read_regimes(tempfile()), error = identity)),
               ": cannot read: No such file or directory$")
})

test_that("read_regimes wants one path, not an empty one", {
  for (file in list("", NA_character_, c("a.toml", "b.toml"), 1)) {
    error <- tryCatch(read_regimes(file), radiata_input_error = identity)
    expect_identical(conditionMessage(error), "file: the path of a regime file is needed")
  }
})

test_that("read_regimes gives regimes that yield_table takes, and warns as radiata-yield does", {
  path <- tempfile(fileext = ".toml")
  writeLines(regime_file(agreement_regimes), path)
  regimes <- read_regimes(path)
  expect_identical(yield_table(agreement_stands, regimes),
                   yield_table(agreement_stands, agreement_regimes))
  writeLines(c("[[regime]]", "name = \"A\"", "end_age_yr = 20", "[[regime.thinning]]",
               "age_yr = 15", "remove_ba_pct = 0.5"), path)
  expect_warning(read_regimes(path), "remove_ba_pct")
  unlink(path)
})
