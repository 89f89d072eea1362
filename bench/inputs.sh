# The inputs the benchmarks share, sourced by them.

# A stand list of N stands on standard output, the same every time: site index 20 to 34.9 m, age 5
# to 10 years, 600 to 1,499 stems/ha and 8 to 17 m²/ha, the top height left to the model.
stands() {
  awk -v n="$1" 'BEGIN {
    print "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha"
    for (i = 0; i < n; i++)
      printf "s%d,%.1f,%d,,%d,%d\n", i, 20 + (i * 7 % 150) / 10, 5 + i % 6, 600 + i * 37 % 900, 8 + i % 10
  }'
}

# Two regimes to age 45, one unthinned, one thinned twice, on standard output.
regimes() {
  cat <<'TOML'
[[regime]]
name = "unthinned"
end_age_yr = 45

[[regime]]
name = "thinned"
end_age_yr = 45
[[regime.thinning]]
top_height_m = 12
stocking_sph = 500
[[regime.thinning]]
age_yr = 25
remove_ba_pct = 30
TOML
}

# Four regimes to age 45, on standard output: the two above, one thinned to 400 stems/ha at a top
# height of 9 m and one to 350 stems/ha at age 20. The plot's benchmark grows 1,000 stands under them.
four_regimes() {
  regimes
  cat <<'TOML'

[[regime]]
name = "early"
end_age_yr = 45
[[regime.thinning]]
top_height_m = 9
stocking_sph = 400

[[regime]]
name = "late"
end_age_yr = 45
[[regime.thinning]]
age_yr = 20
stocking_sph = 350
TOML
}

# The replies of the interactive long run: site index 30 from age 5 to age 32767, 32,763 rows,
# ending at the default target's failure.
long_run() { printf '30,5,0\n800\n5\n32767\nn\n'; }
