"""radiata.yield_frame, summary_frame, the arrays and the chunked frames give radiata-yield's
tables, cell for cell as single-precision values, with the column kinds a data frame needs."""

import subprocess
import sys
import textwrap
import unittest

import numpy as np
import pandas as pd

import radiata
from batch_program import Run, single
from yield_table_test import REGIMES, STANDS

TEXTS = ("stand_id", "regime", "row", "caution", "status", "estimated", "notes")
CATEGORIES = ("stand_id", "regime", "row", "caution")


def many_decimals():
    """150 stands given with many digits, thinned at a top height: every cell read as a stand
    list's."""
    stands = [{"stand_id": f"s{i}", "site_index_m": 20 + i * 0.0731, "age_yr": 8 + (i % 17) * 0.37,
               "stocking_sph": 500 + i * 7.3, "ba_m2_ha": 6 + (i % 23) * 0.91} for i in range(150)]
    regimes = [{"name": "t", "end_age_yr": 30,
                "thinning": [{"top_height_m": 17.25, "stocking_sph": 401.7}]}]
    return stands, regimes


class FrameAssertions(unittest.TestCase):
    def assertColumnsAreTable(self, columns, csv_rows, names):
        """Each column, by name and in order, holds the CSV's cells: texts the same, each figure the
        very single-precision value of the CSV's text, NaN for an empty cell."""
        self.assertEqual(list(columns), list(names))
        for name in names:
            values = np.asarray(columns[name])
            texts = [row[name] for row in csv_rows]
            self.assertEqual(len(values), len(texts), name)
            if name in TEXTS:
                self.assertEqual([str(v) for v in values], texts, name)
            elif name == "mai_culminated":
                self.assertEqual(values.dtype, np.bool_)
                self.assertEqual(list(values), [t == "true" for t in texts], name)
            elif name in ("age_yr", "thinnings_done"):
                self.assertEqual(values.dtype, np.int64, name)
                self.assertEqual(list(values), [int(t) for t in texts], name)
            else:
                self.assertEqual(values.dtype, np.float64, name)
                expected = np.array([single(t) if t else np.nan for t in texts])
                self.assertTrue(np.array_equal(values, expected, equal_nan=True), name)
                as_single = values.astype(np.float32).astype(np.float64)
                self.assertTrue(np.array_equal(values, as_single, equal_nan=True), name)
        return len(names) * len(csv_rows)

    def assertFrameIsTable(self, frame, csv_rows, names):
        self.assertIsInstance(frame, pd.DataFrame)
        for name in CATEGORIES:
            if name in frame:
                self.assertIsInstance(frame[name].dtype, pd.CategoricalDtype, name)
        return self.assertColumnsAreTable({n: frame[n] for n in frame.columns}, csv_rows, names)


class FramesTest(FrameAssertions):
    def test_frames_and_arrays_equal_the_batch_programs_tables(self):
        for name, (stands, regimes) in {"agreement": (STANDS, REGIMES),
                                        "many decimals": many_decimals()}.items():
            with self.subTest(name):
                run = Run(stands, regimes)
                self.assertEqual(run.status, 0, run.err)
                cells = self.assertFrameIsTable(radiata.yield_frame(stands, regimes, jobs=2),
                                                run.yield_rows, radiata.YIELD_COLUMNS)
                self.assertColumnsAreTable(radiata.yield_arrays(stands, regimes), run.yield_rows,
                                           radiata.YIELD_COLUMNS)
                cells += self.assertFrameIsTable(radiata.summary_frame(stands, regimes),
                                                 run.summary_rows, radiata.SUMMARY_COLUMNS)
                self.assertColumnsAreTable(radiata.summary_arrays(stands, regimes),
                                           run.summary_rows, radiata.SUMMARY_COLUMNS)
                print(f"\n{name}: {cells} cells of frames, each radiata-yield's", file=sys.stderr)

    def test_the_frames_of_chunks_make_up_the_whole_frame(self):
        whole = radiata.yield_frame(STANDS, REGIMES)
        frames = list(radiata.iter_yield_frames(iter(STANDS), REGIMES, chunk_stands=3))
        self.assertEqual([f["stand_id"].nunique() for f in frames], [3, 3, 1])
        for frame in frames:
            # The same kinds of column; the stands' categories are each frame's own.
            self.assertEqual(list(frame.dtypes.drop("stand_id")),
                             list(whole.dtypes.drop("stand_id")))
        joined = pd.concat(frames, ignore_index=True)
        joined["stand_id"] = joined["stand_id"].astype(str)
        expected = whole.assign(stand_id=whole["stand_id"].astype(str))
        pd.testing.assert_frame_equal(joined, expected)
        self.assertEqual(list(radiata.iter_yield_frames([], REGIMES)), [])
        # A chunk beyond every count is all the stands in one.
        (one,) = radiata.iter_yield_frames(STANDS, REGIMES, chunk_stands=10**30)
        pd.testing.assert_frame_equal(one, whole)

    def test_a_stopped_run_raises_or_keeps_its_rows(self):
        stands = [STANDS[0], {"stand_id": "thin", "site_index_m": 29, "age_yr": 12,
                              "stocking_sph": 800, "ba_m2_ha": 0.001}]
        regimes = [{"name": "back", "end_age_yr": 1, "direction": "back"}]
        with self.assertRaises(radiata.ModelRangeError) as raised:
            radiata.yield_frame(stands, regimes)
        self.assertEqual((raised.exception.stand_id, raised.exception.regime), ("north", "back"))
        frames = radiata.iter_yield_frames(stands, regimes, chunk_stands=1)
        with self.assertRaises(radiata.ModelRangeError):
            next(frames)
        run = Run(stands, regimes)
        self.assertFrameIsTable(radiata.yield_frame(stands, regimes, on_stop="keep"),
                                run.yield_rows, radiata.YIELD_COLUMNS)

    def test_no_stands_give_an_empty_frame_with_its_columns(self):
        frame = radiata.yield_frame([], REGIMES)
        self.assertEqual(list(frame.columns), list(radiata.YIELD_COLUMNS))
        self.assertEqual(len(frame), 0)
        self.assertEqual(frame["age_yr"].dtype, np.int64)
        self.assertEqual(len(radiata.summary_frame([], REGIMES)), 0)

    def test_bad_arguments(self):
        for kwargs, error in [({"chunk_stands": 0}, ValueError), ({"chunk_stands": 2.5}, TypeError),
                              ({"on_stop": "ignore"}, ValueError)]:
            with self.subTest(kwargs), self.assertRaises(error):
                radiata.iter_yield_frames(STANDS, REGIMES, **kwargs)


class WithoutTheLibrariesTest(unittest.TestCase):
    def run_child(self, missing, code):
        script = f"import sys\nsys.modules[{missing!r}] = None\n" + textwrap.dedent(code)
        return subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                              check=False)

    def test_frames_without_pandas_say_which_package_is_missing(self):
        done = self.run_child("pandas", """
            import radiata
            try:
                radiata.yield_frame([], [])
            except ImportError as e:
                print(e)
            print(len(radiata.yield_arrays([], [])))
        """)
        self.assertEqual(done.stdout, "radiata's tables of columns need pandas, which is not "
                         "installed (on Debian: apt-get install python3-pandas)\n17\n", done.stderr)

    def test_lists_of_dicts_need_no_numpy(self):
        done = self.run_child("numpy", """
            import radiata
            print(len(radiata.yield_table([{"stand_id": "a", "site_index_m": 29, "age_yr": 12,
                                            "stocking_sph": 800, "ba_m2_ha": 18}],
                                          [{"name": "A", "end_age_yr": 14}])))
        """)
        self.assertEqual(done.stdout, "3\n", done.stderr)


if __name__ == "__main__":
    unittest.main()
