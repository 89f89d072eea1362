"""One way of making a yield table in Python, timed in this process: prints its processor time (s),
the peak resident memory of the process (KiB) and the table's rows.

Usage: python_frames.py WAY STANDS.csv REGIMES.toml [RADIATA_YIELD]
  baseline  the interpreter with pandas and radiata imported and the stands read: what the others
            are measured above
  frame     radiata.yield_frame
  dicts     pandas.DataFrame(radiata.yield_table(...))
  csv       radiata-yield writing YIELD.csv, then pandas.read_csv (its processor time included)
  chunks    radiata.iter_yield_frames, 10,000 stands a frame, each frame dropped once summed
Every way uses one job."""

import os
import resource
import subprocess
import sys
import tempfile
import time
import tomllib

import pandas as pd

import radiata


def peak_kib():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss


def children_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def main():
    way, stands_csv, regimes_toml = sys.argv[1:4]
    stands = pd.read_csv(stands_csv)
    with open(regimes_toml, "rb") as file:
        regimes = tomllib.load(file)["regime"]
    start = time.process_time()
    if way == "baseline":
        rows = 0
    elif way == "frame":
        rows = len(radiata.yield_frame(stands, regimes, jobs=1))
    elif way == "dicts":
        rows = len(pd.DataFrame(radiata.yield_table(stands, regimes, jobs=1)))
    elif way == "csv":
        with tempfile.TemporaryDirectory() as work:
            table = os.path.join(work, "YIELD.csv")
            before = children_seconds()
            subprocess.run([sys.argv[4], "run", stands_csv, regimes_toml, "-o", table, "--jobs",
                            "1"], check=True, stderr=subprocess.DEVNULL)
            start -= children_seconds() - before
            rows = len(pd.read_csv(table))
    elif way == "chunks":
        rows = 0
        for frame in radiata.iter_yield_frames(stands, regimes, chunk_stands=10_000, jobs=1):
            rows += len(frame)
            frame["volume_m3_ha"].sum()
    else:
        sys.exit(f"python_frames.py: no way {way!r}")
    print(f"{time.process_time() - start:.3f} {peak_kib()} {rows}")


main()
