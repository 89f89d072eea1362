"""Ctrl+C during a long call: KeyboardInterrupt within half a second, the call's threads stopped,
and the interpreter still usable."""

import os
import signal
import subprocess
import sys
import textwrap
import time
import unittest

# The child describes its threads, starts a call that would take minutes, and then says what it
# met: the interrupt, whether its threads are back to those it had, and the result of a small call
# after it.
CHILD = textwrap.dedent("""
    import os, sys
    import radiata

    def threads():
        return len(os.listdir("/proc/self/task"))

    call, jobs = sys.argv[1], int(sys.argv[2])
    stands = [{"stand_id": f"s{i}", "site_index_m": 20 + i % 15, "age_yr": 5 + i % 10,
               "stocking_sph": 600 + i, "ba_m2_ha": 8 + i % 5} for i in range(20000)]
    regimes = [{"name": "long", "end_age_yr": 30000}]
    before = threads()
    print("ready", flush=True)
    try:
        getattr(radiata, call)(stands, regimes, jobs=jobs)
        print("finished")
    except KeyboardInterrupt:
        print("interrupted", flush=True)
    print("threads", threads() - before)
    print(radiata.summary(stands[:1], [{"name": "A", "end_age_yr": 30}])[0]["status"])
""")


class InterruptTest(unittest.TestCase):
    def test_ctrl_c_stops_a_long_call_and_leaves_the_interpreter_usable(self):
        for call, jobs in [("yield_table", 1), ("summary", 4), ("yield_frame", 4)]:
            with self.subTest(call=call, jobs=jobs):
                child = subprocess.Popen([sys.executable, "-c", CHILD, call, str(jobs)],
                                         stdout=subprocess.PIPE, text=True)
                self.assertEqual(child.stdout.readline(), "ready\n")
                time.sleep(0.3)  # well into the call
                os.kill(child.pid, signal.SIGINT)
                sent = time.monotonic()
                answer = child.stdout.readline()
                answered = time.monotonic() - sent
                rest = child.stdout.read()  # through the reader that holds what it read ahead
                child.wait(timeout=60)
                self.assertEqual(answer, "interrupted\n")
                self.assertLess(answered, 0.5)
                self.assertEqual(rest, "threads 0\nok\n")
                self.assertEqual(child.returncode, 0)


if __name__ == "__main__":
    unittest.main()
