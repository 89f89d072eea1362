"""Input the module cannot use raises ValueError with radiata-yield's own message, or TypeError for
a value of a kind that cannot stand there; a run the model stops raises ModelRangeError; nothing
crashes, whatever the input."""

import re
import unittest

import radiata
from batch_program import Run

STAND = {"stand_id": "a", "site_index_m": 29, "age_yr": 12.3, "stocking_sph": 800, "ba_m2_ha": 18}
REGIME = {"name": "A", "end_age_yr": 25, "thinning": [{"age_yr": 15, "stocking_sph": 500}]}


def with_thinning(**thinning):
    return {"name": "A", "end_age_yr": 25, "thinning": [thinning]}


def stand(**values):
    return {**STAND, **values}


# Each: stands and regimes, the same to both programs, and the message after its place.
BAD_INPUT = [
    ("cell_not_a_number", [STAND, stand(stand_id="b", stocking_sph="12o0")], [REGIME],
     'stocking_sph: "12o0" is not a number'),
    ("infinite_value", [stand(ba_m2_ha=float("inf"))], [REGIME], 'ba_m2_ha: "inf" is not a number'),
    ("no_stocking", [stand(stocking_sph=None)], [REGIME], 'stand "a": no stocking given'),
    ("age_alone", [stand(site_index_m=0)], [REGIME],
     'stand "a": two of site index, age and top height are needed'),
    ("no_basal_area", [stand(ba_m2_ha=-1)], [REGIME], 'stand "a": no basal area given'),
    ("empty_stand_id", [stand(stand_id=" ")], [REGIME], "stand_id is empty"),
    ("unknown_key", [STAND], [{"name": "A", "end_age": 25}], 'unknown key "end_age"'),
    ("unknown_key_of_a_thinning", [STAND], [with_thinning(age_yr=15, stocking=500)],
     'unknown key "stocking"'),
    ("no_name", [STAND], [{"end_age_yr": 25}], "regime with no name"),
    ("name_not_text", [STAND], [{"name": 7, "end_age_yr": 25}], "name: not a string"),
    ("no_end_age", [STAND], [{"name": "A"}], 'regime "A": no end_age_yr'),
    ("end_age_text", [STAND], [{"name": "A", "end_age_yr": "25"}], "end_age_yr: not a number"),
    ("end_age_true", [STAND], [{"name": "A", "end_age_yr": True}], "end_age_yr: not a number"),
    ("end_age_beyond_single", [STAND], [{"name": "A", "end_age_yr": 1e39}],
     "end_age_yr: outside the range of single precision"),
    ("end_age_zero", [STAND], [{"name": "A", "end_age_yr": 0}],
     'regime "A": end_age_yr must be above 0'),
    ("end_age_beyond_the_greatest", [STAND], [{"name": "A", "end_age_yr": 1e30}],
     'regime "A": end_age_yr must be at most 32767'),
    ("thinning_not_tables", [STAND], [{"name": "A", "end_age_yr": 25, "thinning": 15}],
     'regime "A": give each thinning as a [[regime.thinning]] table'),
    ("no_residual", [STAND], [with_thinning(age_yr=15)], 'regime "A": thinning 1: no residual given'),
    ("two_triggers", [STAND], [with_thinning(age_yr=15, top_height_m=20, stocking_sph=500)],
     'regime "A": thinning 1: both age_yr and top_height_m given'),
    ("no_trigger", [STAND], [with_thinning(stocking_sph=500)],
     'regime "A": thinning 1: no age_yr or top_height_m'),
    ("trigger_past_the_end", [STAND], [with_thinning(age_yr=30, stocking_sph=500)],
     'regime "A": thinning 1: age_yr lies past the end age'),
    ("fractional_age", [STAND], [with_thinning(age_yr=15.5, stocking_sph=500)],
     'regime "A": thinning 1: age_yr must be whole'),
    ("percentage_above_100", [STAND], [with_thinning(top_height_m=20, remove_ba_pct=120)],
     'regime "A": thinning 1: remove_ba_pct must be from 0 to below 100'),
    ("percentage_with_a_stocking", [STAND],
     [with_thinning(top_height_m=20, remove_ba_pct=20, stocking_sph=500)],
     'regime "A": thinning 1: remove_ba_pct is given with another residual value'),
    ("two_at_one_age", [STAND],
     [{"name": "A", "end_age_yr": 25, "thinning": [{"age_yr": 15, "stocking_sph": 500},
                                                   {"age_yr": 15, "remove_ba_pct": 10}]}],
     'regime "A": thinning 2: another thinning falls on the same age'),
]

PLACE = re.compile(r"^(stands|regimes)(\[[^]]*\])+: ")


class BadInputTest(unittest.TestCase):
    def test_each_gives_the_batch_programs_message_after_its_place(self):
        for name, stands, regimes, message in BAD_INPUT:
            with self.subTest(name):
                run = Run(stands, regimes)
                self.assertEqual(run.status, 1, run.err)
                self.assertEqual(run.message(), message)
                for call in (radiata.yield_table, radiata.summary):
                    with self.assertRaises(ValueError) as raised:
                        call(stands, regimes)
                    text = str(raised.exception)
                    self.assertRegex(text, PLACE)
                    self.assertEqual(PLACE.sub("", text), message)

    def test_the_place_names_the_stand_or_the_regimes_part(self):
        cases = [
            ([STAND, stand(stocking_sph="x")], [REGIME], 'stands[1]: stocking_sph: "x" is not'),
            ([STAND], [REGIME, {"name": "B"}], 'regimes[1]: regime "B": no end_age_yr'),
            ([STAND], [{"name": "A", "end_age_yr": "x"}], 'regimes[0]["end_age_yr"]: end_age_yr'),
            ([STAND], [with_thinning(top_height_m=20)],
             'regimes[0]["thinning"][0]: regime "A": thinning 1: no residual'),
        ]
        for stands, regimes, start in cases:
            with self.assertRaises(ValueError) as raised:
                radiata.yield_table(stands, regimes)
            self.assertTrue(str(raised.exception).startswith(start), str(raised.exception))


class StoppedRunTest(unittest.TestCase):
    def test_a_projection_out_of_range_raises_with_its_error_number_and_age(self):
        regimes = [{"name": "back", "end_age_yr": 1, "direction": "back"}]
        run = Run([STAND], regimes)
        self.assertEqual(run.status, 2)
        status = run.summary_rows[0]["status"]
        error_number, age = re.fullmatch(r"error (\d+) \(.+?\) in .+? at age (\d+): .+",
                                         status).groups()
        with self.assertRaises(radiata.ModelRangeError) as raised:
            radiata.yield_table([STAND], regimes)
        error = raised.exception
        self.assertIsInstance(error, ArithmeticError)
        self.assertEqual((error.error_number, error.age_yr), (int(error_number), float(age)))
        self.assertEqual((error.stand_id, error.regime), ("a", "back"))
        self.assertEqual(str(error), run.message())
        self.assertEqual(radiata.summary([STAND], regimes)[0]["status"], status)

    def test_a_residual_above_the_stand_is_skipped_with_the_batch_programs_note(self):
        regimes = [with_thinning(age_yr=15, stocking_sph=5000)]
        run = Run([STAND], regimes)
        self.assertEqual(run.status, 0, run.err)
        [summary] = radiata.summary([STAND], regimes)
        self.assertEqual(summary["status"], "ok")
        self.assertEqual(summary["notes"], run.summary_rows[0]["notes"])
        self.assertTrue(summary["notes"].startswith("thinning 1 at age 15 skipped: nothing to remove"),
                        summary["notes"])
        self.assertNotIn("before", [row["row"] for row in radiata.yield_table([STAND], regimes)])

    def test_the_first_stopped_run_in_order_is_raised(self):
        regimes = [{"name": "ok", "end_age_yr": 20},
                   {"name": "back", "end_age_yr": 1, "direction": "back"}]
        stands = [STAND, stand(stand_id="b")]
        for jobs in (1, 4):
            with self.assertRaises(radiata.ModelRangeError) as raised:
                radiata.yield_table(stands, regimes, jobs=jobs)
            self.assertEqual((raised.exception.stand_id, raised.exception.regime), ("a", "back"))


# Values of kinds no stand list or regime file holds: each raises TypeError or ValueError.
ODD_VALUES = [[], {}, (1,), object(), b"800", True, float("-inf"), 10**400, -(10**400), 1e400,
              "", "nan", complex(1, 2), None]


class OddValueTest(unittest.TestCase):
    def outcome(self, call):
        """"rows", TypeError or ValueError: any other outcome fails the test."""
        try:
            self.assertIsInstance(call(), list)
            return "rows"
        except (TypeError, ValueError) as e:
            return type(e)

    def test_odd_values_anywhere_give_rows_or_raise_type_or_value_errors(self):
        for value in ODD_VALUES:
            for key in ("stand_id", "site_index_m", "age_yr", "stocking_sph", "ba_m2_ha"):
                with self.subTest(stand=key, value=repr(value)[:20]):
                    got = self.outcome(lambda: radiata.yield_table([stand(**{key: value})],
                                                                   [REGIME]))
                    # A number field takes numbers and texts alone.
                    if key != "stand_id" and not isinstance(value, (str, int, float, type(None))):
                        self.assertIs(got, TypeError)
            for key in ("name", "end_age_yr", "thinning"):
                with self.subTest(regime=key, value=repr(value)[:20]):
                    self.outcome(lambda: radiata.yield_table([STAND], [{**REGIME, key: value}]))
            with self.subTest(thinning_value=repr(value)[:20]):
                got = self.outcome(lambda: radiata.yield_table(
                    [STAND], [with_thinning(age_yr=15, stocking_sph=value)]))
                if value is not None:
                    self.assertIs(got, ValueError)

    def test_arguments_of_the_wrong_kind_raise_type_errors(self):
        for stands, regimes in [(5, [REGIME]), ([STAND], 5), ([5], [REGIME]), ([STAND], [5]),
                                ([STAND], ["name"]), ("ab", [REGIME]), ([STAND], [[("name", "A")]])]:
            with self.subTest(stands=repr(stands), regimes=repr(regimes)):
                with self.assertRaises(TypeError):
                    radiata.yield_table(stands, regimes)

    def test_jobs_outside_1_to_1024_or_not_whole_are_refused(self):
        for jobs, error in [(0, ValueError), (-3, ValueError), (1025, ValueError),
                            (2**70, ValueError), (1.5, TypeError), ("4", TypeError),
                            (True, TypeError)]:
            with self.subTest(jobs=jobs):
                with self.assertRaises(error):
                    radiata.yield_table([STAND], [REGIME], jobs=jobs)
        with self.assertRaises(ValueError):
            radiata.yield_table([STAND], [REGIME], on_stop="ignore")

    def test_a_stand_of_nan_values_is_a_stand_with_nothing_given(self):
        nothing = {key: float("nan") for key in STAND} | {"stand_id": "n"}
        with self.assertRaisesRegex(ValueError, 'stand "n": two of site index'):
            radiata.yield_table([nothing], [REGIME])


class HugeInputTest(unittest.TestCase):
    def test_a_hundred_thousand_stands_give_their_rows(self):
        stands = [stand(stand_id=str(i), age_yr=12) for i in range(100_000)]
        rows = radiata.yield_table(stands, [{"name": "now", "end_age_yr": 12}], jobs=4)
        self.assertEqual(len(rows), 100_000)
        self.assertEqual(rows[-1]["stand_id"], "99999")

    def test_a_bad_stand_at_the_end_of_a_long_stream_is_found_before_any_growth(self):
        def stands():
            for i in range(300_000):
                yield stand(stand_id=str(i)) if i < 299_999 else stand(stocking_sph="many")
        with self.assertRaisesRegex(ValueError, r'^stands\[299999\]: stocking_sph: "many"'):
            radiata.yield_table(stands(), [REGIME])

    def test_a_regime_of_ten_thousand_thinnings(self):
        thinnings = [{"top_height_m": 18 + i / 1000, "remove_ba_pct": 1} for i in range(10_000)]
        rows = radiata.yield_table([STAND], [{"name": "many", "end_age_yr": 30,
                                              "thinning": thinnings}])
        # One thinning an age from the first height reached, each a before and an after row.
        self.assertEqual([r["row"] for r in rows[-2:]], ["before", "after"])


if __name__ == "__main__":
    unittest.main()
