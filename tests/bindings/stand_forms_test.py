"""Stands in the forms an analyst holds them: a pandas DataFrame, its itertuples() rows, Series
rows and numpy values give the rows of the same stands given as a list of dicts; names match as a
stand list's header names match, and what cannot be read says why."""

import os
import subprocess
import sys
import unittest

import numpy as np
import pandas as pd

import radiata

# Between them: two of site index, age and top height, and a site index alone; missing values as
# None, which a DataFrame holds as NaN, or as NA once converted.
STANDS = [
    {"stand_id": "north", "site_index_m": 29.3, "age_yr": 12.3, "top_height_m": None,
     "stocking_sph": 800, "ba_m2_ha": 18},
    {"stand_id": "river", "site_index_m": None, "age_yr": 10, "top_height_m": 14.2,
     "stocking_sph": 1100, "ba_m2_ha": 15.5},
    {"stand_id": "new", "site_index_m": 30.5, "age_yr": None, "top_height_m": None,
     "stocking_sph": 1000, "ba_m2_ha": None},
]
REGIMES = [{"name": "thinned", "end_age_yr": 30, "thinning": [{"age_yr": 18, "stocking_sph": 400}]}]

FRAME = pd.DataFrame(STANDS)
CONVERTED = FRAME.convert_dtypes()

# Headers in other cases with blanks around them, and columns no stand list knows.
ODD_HEADERS = FRAME.rename(columns=lambda name: f" {name.upper()}\t").assign(
    planted=[1995, 1998, 2021], notes=["steep", None, "replanted"])

# A column of each kind numpy and pandas give: objects mixing texts, numbers, None and NA,
# single-precision floats, unsigned whole numbers.
MIXED = pd.DataFrame({
    "stand_id": pd.Series(["north", "river", "new"], dtype=object),
    "site_index_m": np.array([29.3, np.nan, 30.5], dtype=np.float32),
    "age_yr": pd.Series([" 12.3 ", np.int64(10), None], dtype=object),
    "top_height_m": pd.Series([pd.NA, 14.2, np.nan], dtype=object),
    "stocking_sph": np.array([800, 1100, 1000], dtype=np.uint16),
    "ba_m2_ha": pd.array([18, 15.5, None], dtype="Float64"),
})

NUMPY_VALUES = [
    {"stand_id": "north", "site_index_m": np.float32(29.3), "age_yr": np.float64(12.3),
     "top_height_m": pd.NA, "stocking_sph": np.int64(800), "ba_m2_ha": np.int32(18)},
    {"stand_id": "river", "site_index_m": np.float32("nan"), "age_yr": np.int16(10),
     "top_height_m": np.float64(14.2), "stocking_sph": 1100, "ba_m2_ha": 15.5},
    {"stand_id": "new", "site_index_m": 30.5, "stocking_sph": np.uint32(1000)},
]

SAME_STANDS = [
    ("frame", FRAME),
    ("converted_frame_with_na", CONVERTED),
    ("odd_headers_and_extra_columns", ODD_HEADERS),
    ("a_column_of_each_kind", MIXED),
    ("itertuples_rows", list(FRAME.itertuples())),
    ("itertuples_rows_of_the_converted_frame", CONVERTED.itertuples(index=False)),
    ("series_rows", [row for _, row in ODD_HEADERS.iterrows()]),
    ("numpy_values_in_dicts", NUMPY_VALUES),
    # An index with a name is read as the column it was; a column of its field comes first.
    ("indexed_by_stand_id", FRAME.set_index("stand_id")),
    ("indexed_by_stand_id_and_age", CONVERTED.set_index(["stand_id", "age_yr"])),
    ("indexed_by_a_column_kept", FRAME.set_index("stand_id", drop=False)),
    ("indexed_by_another_column", FRAME.assign(x=1).set_index("x")),
]


class SameStandsTest(unittest.TestCase):
    def test_the_fixture_holds_na_and_nan(self):
        self.assertIs(CONVERTED.at[2, "age_yr"], pd.NA)
        self.assertTrue(np.isnan(FRAME.at[2, "age_yr"]))

    def test_each_form_gives_the_rows_of_the_list_of_dicts(self):
        expected = radiata.yield_table(STANDS, REGIMES)
        self.assertEqual({row["stand_id"] for row in expected}, {"north", "river", "new"})
        for name, stands in SAME_STANDS:
            with self.subTest(name):
                self.assertEqual(radiata.yield_table(stands, REGIMES), expected)


def with_keys(**changes):
    """The first stand with keys renamed (old="new") or dropped (old=None)."""
    stand = dict(STANDS[0])
    for old, new in changes.items():
        value = stand.pop(old)
        if new:
            stand[new] = value
    return stand


# Each: stands, the error and its whole message.
class RaisingIndex:
    """A value whose own conversion fails: its exception is the one raised."""

    def __index__(self):
        raise OverflowError("no index")


REFUSED = [
    ("iterrows_pairs", FRAME.iterrows(), TypeError,
     "stands[0]: a mapping is needed, not an (index, Series) pair of DataFrame.iterrows(): "
     "pass the DataFrame itself as stands"),
    ("misspelt_key", [STANDS[1], {**with_keys(stocking_sph="stockng_sph"), "planted": 1995}],
     ValueError,
     'stands[1]: stand "north": no stocking given (unknown keys: stockng_sph, planted)'),
    ("misspelt_column", ODD_HEADERS.rename(columns={" STOCKING_SPH\t": "stocking"}), ValueError,
     'stands[0]: stand "north": no stocking given (unknown columns: stocking, planted, notes)'),
    ("misspelt_stand_id", [with_keys(stand_id="standid")], ValueError,
     "stands[0]: stand_id is empty (unknown keys: standid)"),
    ("misspelt_itertuples_field", FRAME.rename(columns={"ba_m2_ha": "ba"}).itertuples(), ValueError,
     'stands[0]: stand "north": no basal area given (unknown keys: Index, ba)'),
    ("two_keys_name_one_field", [{**STANDS[0], "Stocking_SPH ": 900}], ValueError,
     'stands[0]: keys "stocking_sph" and "Stocking_SPH " both name stocking_sph'),
    ("two_columns_name_one_field", FRAME.assign(STAND_ID=1), ValueError,
     'stands: columns "stand_id" and "STAND_ID" both name stand_id'),
    ("na_stand_id", CONVERTED.assign(stand_id=pd.Series(["a", pd.NA, "c"], dtype="string")),
     ValueError, "stands[1]: stand_id is empty"),
    # A cell that cannot be read says so alone, whatever other columns there are.
    ("bad_cell_at_its_row", ODD_HEADERS.assign(**{" AGE_YR\t": [12, 10, "x"]}), ValueError,
     'stands[2]: age_yr: "x" is not a number'),
    ("truth_values", FRAME.assign(ba_m2_ha=True), TypeError,
     "stands[0]: ba_m2_ha: a number or text is needed, not bool_"),
    ("dates", FRAME.assign(age_yr=pd.Timestamp("2020-07-01")), TypeError,
     "stands[0]: age_yr: a number or text is needed, not datetime64"),
    ("stand_id_given_again", [STANDS[0], STANDS[1], {**STANDS[2], "stand_id": " north "}],
     ValueError, 'stands[2]: stand id "north" is given again (first at stands[0])'),
    ("spans_of_time", [{**STANDS[0], "age_yr": np.timedelta64(12, "D")}], TypeError,
     "stands[0]: age_yr: a number or text is needed, not timedelta64"),
    ("bytes_for_a_stand_id", [{**STANDS[0], "stand_id": b"north"}], TypeError,
     "stands[0]: stand_id: a text (bytes decoded) or a number is needed, not bytes"),
    ("index_that_raises", [{**STANDS[0], "stocking_sph": RaisingIndex()}], OverflowError,
     "no index"),
]


class RefusedTest(unittest.TestCase):
    def test_each_is_refused_with_its_message(self):
        for name, stands, error, message in REFUSED:
            with self.subTest(name):
                with self.assertRaises(error) as raised:
                    radiata.yield_table(stands, REGIMES)
                self.assertEqual(str(raised.exception), message)


    def test_one_stand_or_regime_or_a_path_in_place_of_all_is_refused(self):
        for stands, regimes, message in [
                (STANDS[0], REGIMES,
                 "stands: an iterable of stands is needed, not one mapping: put it in a list"),
                (FRAME.iloc[0], REGIMES,
                 "stands: an iterable of stands is needed, not one Series: give a DataFrame or a"
                 " list"),
                ("stands.csv", REGIMES, "stands: an iterable of stands is needed, not a text (a"
                 " file's path? read the file first)"),
                (None, REGIMES, "stands: an iterable of stands is needed, not NoneType"),
                (STANDS, REGIMES[0],
                 "regimes: an iterable of regimes is needed, not one mapping: put it in a list"),
                (STANDS, "regimes.toml", "regimes: an iterable of regimes is needed, not a text (a"
                 " file's path? read the file first)"),
                (STANDS, 5, "regimes: an iterable of regimes is needed, not int")]:
            with self.subTest(message), self.assertRaises(TypeError) as raised:
                radiata.yield_table(stands, regimes)
            self.assertEqual(str(raised.exception), message)

    def test_a_regime_name_given_again_is_refused(self):
        with self.assertRaises(ValueError) as raised:
            radiata.yield_table(STANDS, REGIMES + [{"name": "thinned", "end_age_yr": 40}])
        self.assertEqual(str(raised.exception),
                         'regimes[1]: regime "thinned" is given again (first at regimes[0])')


    def test_regimes_that_nest_without_bound_or_give_no_pairs_are_refused(self):
        deep = {"x": 1}
        for _ in range(10_000):
            deep = {"x": [deep]}
        deep.update(name="A", end_age_yr=30)

        class Odd(dict):
            def items(self):
                return [("name", "A", 3)]

        for regime, error, message in [
                (deep, ValueError, 'regimes[0]: unknown key "x"'),
                (Odd(), TypeError, "regimes[0]: a (key, value) pair of items() is needed, not tuple"),
                ({"name": "A", "end_age_yr": RaisingIndex()}, OverflowError, "no index")]:
            with self.subTest(message), self.assertRaises(error) as raised:
                radiata.yield_table(STANDS, [regime])
            self.assertEqual(str(raised.exception), message)


class WithoutNumpyTest(unittest.TestCase):
    def test_dicts_are_read_where_numpy_and_pandas_cannot_be_imported(self):
        script = (
            "import sys\n"
            "sys.modules['numpy'] = sys.modules['pandas'] = None\n"
            "import radiata\n"
            f"rows = radiata.yield_table({STANDS!r}, {REGIMES!r})\n"
            "print(len(rows))\n"
        )
        done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                              env=os.environ, check=False)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(int(done.stdout), len(radiata.yield_table(STANDS, REGIMES)))


if __name__ == "__main__":
    unittest.main()
