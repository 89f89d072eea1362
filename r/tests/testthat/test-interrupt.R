test_that("an interrupt stops a long call and its threads, and the session goes on", {
  skip_on_os("windows")
  # The child interrupts itself a second into a call that would take minutes, and says what it met.
  child <- c(
    "library(radiata)",
    "threads <- function() length(list.files('/proc/self/task'))",
    "n <- 20000",
    "stands <- data.frame(stand_id = paste0('s', 1:n), site_index_m = 20 + (1:n) %% 15,",
    "                     age_yr = 5 + (1:n) %% 10, stocking_sph = 600 + 1:n, ba_m2_ha = 8)",
    "before <- threads()",
    "system2('sh', c('-c', shQuote(sprintf('sleep 1; kill -INT %d', Sys.getpid()))), wait = FALSE)",
    "started <- Sys.time()",
    "met <- tryCatch({ summary_table(stands, list(list(name = 'long', end_age_yr = 30000)),",
    "                                jobs = 4); 'finished' }, interrupt = function(e) 'interrupted')",
    "cat(met, as.numeric(Sys.time() - started, units = 'secs') < 3, threads() - before, '\\n')",
    "cat(summary_table(stands[1, ], list(list(name = 'A', end_age_yr = 30)))$status, '\\n')"
  )
  script <- tempfile(fileext = ".R")
  writeLines(child, script)
  on.exit(unlink(script))
  out <- system2(file.path(R.home("bin"), "Rscript"), shQuote(script), stdout = TRUE, stderr = TRUE,
                 env = paste0("R_LIBS=", paste(.libPaths(), collapse = ":")))
  out <- trimws(out)
  expect_identical(out[nzchar(out)], c("interrupted TRUE 0", "ok"))
})
