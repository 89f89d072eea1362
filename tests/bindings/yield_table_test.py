"""radiata.yield_table and radiata.summary give radiata-yield's tables, value for value."""

import csv
import io
import sys
import unittest

import radiata
from batch_program import Run, TableAssertions, stand_list

# Between them: each way a stand is described (two of site index, age and top height, all three, a
# site index alone, a fractional age, text cells, NaN for an empty cell) and each kind of thinning.
STANDS = [
    {"stand_id": "north", "site_index_m": 29, "age_yr": 12.3, "stocking_sph": 800, "ba_m2_ha": 18},
    {"stand_id": "river", "age_yr": 10, "top_height_m": 14.2, "stocking_sph": 1100, "ba_m2_ha": 15},
    {"stand_id": "new planting", "site_index_m": 30.0, "age_yr": None, "stocking_sph": 1000},
    {"stand_id": "hill, east", "site_index_m": 24.7, "top_height_m": 11.3, "stocking_sph": 650.5,
     "ba_m2_ha": 9.81, "planted": 1995},
    {"stand_id": "checked", "site_index_m": 31.2, "age_yr": 17.6, "top_height_m": 25.1,
     "stocking_sph": 900, "ba_m2_ha": 30.4},
    {"stand_id": "cells", "site_index_m": " 27.5 ", "age_yr": "14", "top_height_m": "",
     "stocking_sph": "+1.2e3", "ba_m2_ha": "21"},
    {"stand_id": "from pandas", "site_index_m": 26.0, "age_yr": 9.0, "top_height_m": float("nan"),
     "stocking_sph": 1250.0, "ba_m2_ha": 12.5},
]

REGIMES = [
    {"name": "unthinned", "end_age_yr": 35},
    {"name": "two thinnings", "end_age_yr": 35,
     "thinning": [{"top_height_m": 18, "stocking_sph": 450}, {"age_yr": 24, "remove_ba_pct": 35}]},
    {"name": "each residual", "end_age_yr": 32.0,
     "thinning": [{"age_yr": 14, "ba_m2_ha": 10.5}, {"top_height_m": 26.5, "stocking_sph": 120,
                                                     "ba_m2_ha": 12}, {"age_yr": 30,
                                                                       "remove_ba_pct": 0}]},
    {"name": "back", "end_age_yr": 8},
]


class AgreementTest(TableAssertions):
    def test_rows_and_summaries_equal_the_batch_programs(self):
        run = Run(STANDS, REGIMES)
        self.assertEqual(run.status, 0, run.err)
        rows = radiata.yield_table(STANDS, REGIMES, jobs=1)
        cells = self.assertSameTable(rows, run.yield_rows)
        summaries = radiata.summary(STANDS, REGIMES, jobs=1)
        cells += self.assertSameTable(summaries, run.summary_rows)
        self.assertEqual(tuple(rows[0]), radiata.YIELD_COLUMNS)
        self.assertEqual(tuple(summaries[0]), radiata.SUMMARY_COLUMNS)
        kinds = {row["row"] for row in rows}
        self.assertEqual(kinds, {"start", "grow", "before", "after"})
        print(f"\n{len(rows)} yield rows and {len(summaries)} summary rows, {cells} cells: "
              "each the same as radiata-yield's", file=sys.stderr)

    def test_stands_read_from_a_stand_list_by_csv_give_the_same_rows(self):
        # Every value a text, as csv.DictReader gives it.
        cells = list(csv.DictReader(io.StringIO(stand_list(STANDS))))
        self.assertEqual(radiata.yield_table(cells, REGIMES), radiata.yield_table(STANDS, REGIMES))

    def test_many_decimals_read_as_the_stand_list_reads_them(self):
        # Values of many digits, whose decimals the module must read as the text they print as.
        stands = [{"stand_id": f"s{i}", "site_index_m": 20 + i * 0.0731,
                   "age_yr": 8 + (i % 17) * 0.37, "stocking_sph": 500 + i * 7.3,
                   "ba_m2_ha": 6 + (i % 23) * 0.91} for i in range(150)]
        regimes = [{"name": "t", "end_age_yr": 30,
                    "thinning": [{"top_height_m": 17.25, "stocking_sph": 401.7}]}]
        run = Run(stands, regimes)
        self.assertEqual(run.status, 0, run.err)
        cells = self.assertSameTable(radiata.yield_table(stands, regimes), run.yield_rows)
        print(f"\n{cells} cells of 150 stands: each the same as radiata-yield's", file=sys.stderr)

    def test_runs_the_model_stops_keep_their_rows_before_the_stop(self):
        stands = [STANDS[0], {"stand_id": "thin", "site_index_m": 29, "age_yr": 12,
                              "stocking_sph": 800, "ba_m2_ha": 0.001}, STANDS[1]]
        regimes = [{"name": "back", "end_age_yr": 1, "direction": "back"},
                   {"name": "too many", "end_age_yr": 20,
                    "thinning": [{"age_yr": 15, "stocking_sph": 5000}]}]
        run = Run(stands, regimes)
        self.assertEqual(run.status, 2, run.err)
        self.assertSameTable(radiata.yield_table(stands, regimes, on_stop="keep"), run.yield_rows)
        self.assertSameTable(radiata.summary(stands, regimes), run.summary_rows)
        self.assertTrue(any(s["status"].startswith("error") for s in run.summary_rows))

    def test_no_stands_or_no_regimes_give_an_empty_table(self):
        self.assertEqual(radiata.yield_table([], REGIMES), [])
        self.assertEqual(radiata.yield_table(iter(STANDS), []), [])
        self.assertEqual(radiata.summary((s for s in []), REGIMES), [])


if __name__ == "__main__":
    unittest.main()
