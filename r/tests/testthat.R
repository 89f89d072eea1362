library(testthat)
library(radiata)

test_check("radiata")
