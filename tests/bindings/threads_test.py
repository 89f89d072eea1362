"""The interpreter's lock is released while a table grows, and the rows are the same for every
number of jobs."""

import sys
import threading
import time
import unittest

import radiata

STANDS = [{"stand_id": f"s{i}", "site_index_m": 22 + i % 15, "stocking_sph": 600 + 10 * i}
          for i in range(400)]
REGIMES = [{"name": "unthinned", "end_age_yr": 40},
           {"name": "thinned", "end_age_yr": 40,
            "thinning": [{"top_height_m": 16, "stocking_sph": 450}, {"age_yr": 25,
                                                                     "remove_ba_pct": 30}]}]


class LockTest(unittest.TestCase):
    def test_another_thread_runs_python_while_a_table_grows(self):
        # Threads take turns only when one lets the lock go of itself: the counter at each step,
        # this thread only if the module lets it go while the table grows.
        interval = sys.getswitchinterval()
        sys.setswitchinterval(1000)
        counted = 0
        started = threading.Event()
        stop = threading.Event()

        def count():
            nonlocal counted
            started.set()
            while not stop.is_set():
                counted += 1
                time.sleep(0)

        counter = threading.Thread(target=count)
        try:
            counter.start()
            started.wait()
            before = counted
            radiata.yield_table(STANDS, REGIMES, jobs=1)
            after = counted
        finally:
            stop.set()
            counter.join()
            sys.setswitchinterval(interval)
        self.assertGreater(after, before)


class JobsTest(unittest.TestCase):
    def test_every_number_of_jobs_gives_the_same_rows(self):
        one = radiata.yield_table(STANDS, REGIMES, jobs=1)
        self.assertGreater(len(one), 25_000)
        for jobs in (2, 8, None):
            with self.subTest(jobs=jobs):
                self.assertEqual(radiata.yield_table(STANDS, REGIMES, jobs=jobs), one)
        self.assertEqual(radiata.summary(STANDS, REGIMES, jobs=8),
                         radiata.summary(STANDS, REGIMES, jobs=1))


if __name__ == "__main__":
    unittest.main()
