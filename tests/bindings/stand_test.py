"""radiata.Stand: a stand described, grown and thinned a step at a time has the yield table's
values for the same stand and regime."""

import unittest

import radiata

NORTH = {"site_index_m": 29, "age_yr": 12.3, "stocking_sph": 800, "ba_m2_ha": 18}
STAND_KEYS = ("age_yr", "top_height_m", "stocking_sph", "ba_m2_ha", "mean_dbh_cm", "volume_m3_ha")
REMOVED_KEYS = ("removed_stocking_sph", "removed_ba_m2_ha", "removed_mean_dbh_cm",
                "removed_volume_m3_ha")


def values(row, keys):
    return {key: row[key] for key in keys}


class GrownAndThinnedTest(unittest.TestCase):
    def test_grown_then_thinned_equals_the_yield_rows(self):
        for name, thinning, thin in [
                ("stocking", {"age_yr": 15, "stocking_sph": 500}, {"stocking_sph": 500}),
                ("basal area", {"age_yr": 15, "ba_m2_ha": 19.5}, {"ba_m2_ha": 19.5}),
                ("both", {"age_yr": 15, "stocking_sph": 520, "ba_m2_ha": 21}, {"stocking_sph": 520,
                                                                              "ba_m2_ha": 21}),
                ("percent", {"age_yr": 15, "remove_ba_pct": 35}, {"remove_ba_pct": 35})]:
            with self.subTest(name):
                rows = radiata.yield_table([{"stand_id": "north", **NORTH}],
                                           [{"name": "r", "end_age_yr": 18,
                                             "thinning": [thinning]}])
                stand = radiata.Stand(**NORTH, stand_id="north")
                grown = [stand]
                for _ in range(3):
                    grown.append(grown[-1].grow())
                thinned = grown[-1].thin(**thin)
                later = [thinned.grow(), thinned.grow(2), thinned.grow(3)]
                stands = grown + [thinned] + later
                self.assertEqual([r["row"] for r in rows],
                                 ["start", "grow", "grow", "before", "after", "grow", "grow", "grow"])
                for row, s in zip(rows, stands):
                    self.assertEqual(values(s.as_dict(), STAND_KEYS), values(row, STAND_KEYS))
                    self.assertEqual(s.site_index_m, 29.0)
                self.assertEqual(thinned.removed, values(rows[4], REMOVED_KEYS))
                self.assertEqual(values(thinned.as_dict(), REMOVED_KEYS), values(rows[4],
                                                                                 REMOVED_KEYS))
                self.assertIsNone(later[0].removed)

    def test_grown_back_equals_a_backward_run(self):
        rows = radiata.yield_table([{"stand_id": "north", **NORTH}],
                                   [{"name": "back", "end_age_yr": 7}])
        stand = radiata.Stand(**NORTH)
        for row, years in zip(rows, range(0, -6, -1)):
            self.assertEqual(values(stand.grow(years).as_dict(), STAND_KEYS),
                             values(row, STAND_KEYS))

    def test_the_sample_sessions_stand_and_thinning(self):
        stand = radiata.Stand(29, 12.3, 0, 800, 18)
        self.assertEqual(stand.age_yr, 12.0)
        self.assertEqual(round(stand.top_height_m, 1), 17.0)
        thinned = stand.grow(3).thin(stocking_sph=500)
        self.assertEqual(round(thinned.ba_m2_ha, 1), 19.9)
        removed = thinned.removed
        # Unrounded; rounded as the removal report rounds them, the report's figures.
        self.assertEqual([round(removed[k]) for k in ("removed_stocking_sph",
                                                      "removed_volume_m3_ha")], [276, 51])
        self.assertEqual([round(removed[k], 1) for k in ("removed_ba_m2_ha",
                                                         "removed_mean_dbh_cm")], [7.0, 17.9])
        self.assertEqual(removed["removed_stocking_sph"], 276.23931884765625)
        # Each step gave a new stand: the first is as it was.
        self.assertEqual(stand.age_yr, 12.0)


class EstimatesTest(unittest.TestCase):
    def test_each_completion_shows_what_it_estimated(self):
        cases = [
            (NORTH, {"top_height_m"}),
            ({"age_yr": 10, "top_height_m": 14.2, "stocking_sph": 1100, "ba_m2_ha": 15},
             {"site_index_m"}),
            ({"site_index_m": 29, "top_height_m": 14.2, "stocking_sph": 1100, "ba_m2_ha": 15},
             {"age_yr"}),
            ({"site_index_m": 30, "stocking_sph": 1000}, {"age_yr", "top_height_m", "ba_m2_ha"}),
            ({"site_index_m": 29, "age_yr": 12, "top_height_m": 17, "stocking_sph": 800,
              "ba_m2_ha": 18}, set()),
        ]
        for given, estimated in cases:
            with self.subTest(given=given):
                stand = radiata.Stand(**given)
                self.assertEqual(set(stand.estimates), estimated)
        self.assertEqual(round(radiata.Stand(**NORTH).estimates["top_height_m"], 5), 17.51862)
        seven = radiata.Stand(site_index_m=30, stocking_sph=1000)
        self.assertEqual(seven.estimates["top_height_m"], 7.0)
        self.assertEqual(seven.top_height_m, seven.grow(0).top_height_m)


class StandErrorsTest(unittest.TestCase):
    def test_input_it_cannot_use(self):
        stand = radiata.Stand(**NORTH)
        cases = [
            (lambda: radiata.Stand(age_yr=12, stocking_sph=800, ba_m2_ha=18), ValueError,
             "two of site index, age and top height are needed"),
            (lambda: radiata.Stand(site_index_m=29, age_yr=12), ValueError, "no stocking given"),
            (lambda: radiata.Stand(**NORTH, stand_id="n", top_height_m="x"), ValueError,
             'top_height_m: "x" is not a number'),
            (lambda: radiata.Stand(site_index_m=[29]), TypeError, "a number or text is needed"),
            (lambda: stand.thin(), ValueError, "no residual given"),
            (lambda: stand.thin(stocking_sph=-5, ba_m2_ha=0), ValueError, "no residual given"),
            (lambda: stand.thin(remove_ba_pct=100), ValueError, "from 0 to below 100"),
            (lambda: stand.thin(stocking_sph=500, remove_ba_pct=10), ValueError,
             "remove_ba_pct is given with another residual value"),
            (lambda: stand.thin(stocking_sph=900), ValueError,
             "thinning at age 12: residual above the stand"),
            (lambda: stand.thin(stocking_sph=float("nan")), ValueError, "not a finite number"),
            (lambda: stand.thin(stocking_sph="500"), ValueError, "stocking_sph: not a number"),
            (lambda: stand.grow(32756), ValueError, "from 1 to 32767"),
            (lambda: stand.grow(-12), ValueError, "from 1 to 32767"),
            (lambda: stand.grow(-(10**30)), ValueError, "from 1 to 32767"),
            (lambda: stand.grow(1.0), TypeError, "an int"),
        ]
        for call, error, message in cases:
            with self.subTest(message):
                with self.assertRaisesRegex(error, message):
                    call()

    def test_grown_out_of_the_models_range(self):
        stand = radiata.Stand(**NORTH, stand_id="north")
        with self.assertRaises(radiata.ModelRangeError) as raised:
            stand.grow(-11)
        error = raised.exception
        self.assertEqual((error.error_number, error.age_yr, error.stand_id), (5, 4.0, "north"))
        self.assertEqual(str(error), 'stand "north": error 5 (outside the model\'s range) in the '
                         'year back at age 4: the stand at age 5: 5.8 m, 832.3 sph, 0 m2/ha')
        self.assertEqual(stand.grow(32755).age_yr, 32767.0)


if __name__ == "__main__":
    unittest.main()
