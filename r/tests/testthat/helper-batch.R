# The same stands and regimes given to radiata-yield as a stand list and a regime file, and its
# output read back, for tests that hold the package's tables against the program's. The program is
# the one RADIATA_YIELD_EXECUTABLE names; the tests that need it are skipped without it.

batch_program <- function() {
  path <- Sys.getenv("RADIATA_YIELD_EXECUTABLE")
  if (!nzchar(path)) skip("radiata-yield is not built (RADIATA_YIELD_EXECUTABLE)")
  path
}

stand_columns <- c("stand_id", "site_index_m", "age_yr", "top_height_m", "stocking_sph", "ba_m2_ha")

# A cell of the stand list: empty for NA, else the text the package reads the value as (a number
# given here is written with no more digits than it has).
cell_text <- function(value) {
  if (is.na(value)) return("")
  text <- if (is.numeric(value)) format(value, digits = 15) else as.character(value)
  if (grepl("[,\"]", text)) paste0("\"", gsub("\"", "\"\"", text), "\"") else text
}

stand_list <- function(stands) {
  rows <- vapply(seq_len(nrow(stands)), function(i) {
    paste(vapply(stand_columns, function(column) {
      if (column %in% names(stands)) cell_text(stands[[column]][i]) else ""
    }, ""), collapse = ",")
  }, "")
  c(paste(stand_columns, collapse = ","), rows)
}

toml_value <- function(value) {
  if (is.character(value)) return(paste0("\"", value, "\""))
  format(value, digits = 15)
}

regime_file <- function(regimes) {
  lines <- character()
  for (regime in regimes) {
    lines <- c(lines, "[[regime]]")
    for (key in setdiff(names(regime), "thinning")) {
      lines <- c(lines, paste(key, "=", toml_value(regime[[key]])))
    }
    for (thinning in regime$thinning) {
      lines <- c(lines, "[[regime.thinning]]")
      for (key in names(thinning)) lines <- c(lines, paste(key, "=", toml_value(thinning[[key]])))
    }
  }
  lines
}

read_table <- function(path) {
  if (!file.exists(path)) return(NULL)
  read.csv(path, colClasses = "character", na.strings = character(), check.names = FALSE,
           encoding = "UTF-8")
}

# radiata-yield run on the stands and regimes: its exit status, its tables (all cells as text) and
# its standard error.
batch_run <- function(stands, regimes) {
  program <- batch_program()
  folder <- tempfile("batch")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  paths <- file.path(folder, c("stands.csv", "regimes.toml", "yield.csv", "summary.csv", "err"))
  writeLines(stand_list(stands), paths[1], useBytes = TRUE)
  writeLines(regime_file(regimes), paths[2], useBytes = TRUE)
  status <- system2(program, c("run", shQuote(paths[1]), shQuote(paths[2]), "-o", shQuote(paths[3]),
                               "--summary", shQuote(paths[4]), "--jobs", "1"),
                    stdout = FALSE, stderr = paths[5])
  list(status = status, yield = read_table(paths[3]), summary = read_table(paths[4]),
       err = paste(readLines(paths[5]), collapse = "\n"))
}

# radiata-yield's one line on standard error for a regime file, without the program's name.
batch_regime_message <- function(regime_path) {
  program <- batch_program()
  stands <- tempfile(fileext = ".csv")
  on.exit(unlink(stands))
  writeLines(c(paste(stand_columns, collapse = ","), "a,29,12,,800,18"), stands)
  err <- suppressWarnings(system2(program, c("run", shQuote(stands), shQuote(regime_path), "-o",
                                             "/dev/null"), stdout = FALSE, stderr = TRUE))
  sub("^radiata-yield: ", "", err[1])
}

# The single-precision value nearest to a decimal's text, as a double.
single <- function(text) {
  readBin(writeBin(as.numeric(text), raw(), size = 4), "double", size = 4, n = length(text))
}
is_single <- function(x) {
  isTRUE(all(is.na(x) | single(x) == x))
}

text_columns <- c("stand_id", "regime", "row", "status", "caution", "estimated", "notes")
whole_columns <- c("age_yr", "end_age_yr", "max_mai_age_yr", "start_age_yr", "thinnings_done")

# Every column of the table holds the CSV's cells: the same names in the same order, texts equal,
# whole numbers integers, truth values logicals, each figure the very single-precision value of the
# CSV's text, NA for an empty cell. Gives the number of cells compared.
expect_same_table <- function(table, csv) {
  expect_identical(names(table), names(csv))
  expect_identical(nrow(table), nrow(csv))
  for (column in names(csv)) {
    values <- table[[column]]
    texts <- csv[[column]]
    if (column %in% text_columns) {
      expect_identical(as.character(values), texts, label = column)
    } else if (column == "mai_culminated") {
      expect_identical(values, texts == "true", label = column)
    } else if (column %in% whole_columns) {
      expect_type(values, "integer")
      expect_identical(values, ifelse(texts == "", NA_integer_, as.integer(texts)), label = column)
    } else {
      expect_type(values, "double")
      expected <- ifelse(texts == "", NA_real_, single(texts))
      expect_identical(values, expected, label = column)
      expect_true(is_single(values), label = column)
    }
  }
  length(csv) * nrow(csv)
}
