"""The same stands and regimes given to radiata-yield as a stand list and a regime file, and its
output read back, for tests that hold the module's tables against the program's."""

import csv
import math
import os
import struct
import subprocess
import tempfile
import unittest

STAND_COLUMNS = ("stand_id", "site_index_m", "age_yr", "top_height_m", "stocking_sph", "ba_m2_ha")


def program():
    """The radiata-yield executable, or a skip of the test when it is not built."""
    path = os.environ.get("RADIATA_YIELD_EXECUTABLE")
    if not path:
        raise unittest.SkipTest("radiata-yield is not built")
    return path


def cell(value):
    """The stand list's cell of a value: empty for one not given, else the decimal it prints as."""
    if value is None or (isinstance(value, float) and math.isnan(value)):
        return ""
    return str(value)


def stand_list(stands):
    """The text of a stand list of the stands (mappings with the stand columns' keys)."""
    lines = [",".join(STAND_COLUMNS)]
    for stand in stands:
        row = [cell(stand.get(column)) for column in STAND_COLUMNS]
        lines.append(",".join('"' + c.replace('"', '""') + '"' if "," in c else c for c in row))
    return "\n".join(lines) + "\n"


def toml_value(value):
    if isinstance(value, str):
        return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return repr(value) if math.isfinite(value) else ("nan" if math.isnan(value) else
                                                         ("inf" if value > 0 else "-inf"))
    return str(value)


def regime_file(regimes):
    """The text of a regime file of the regimes (mappings with a [[regime]] table's keys)."""
    lines = []
    for regime in regimes:
        lines.append("[[regime]]")
        thinnings = []
        for key, value in regime.items():
            if key == "thinning" and isinstance(value, list):
                thinnings = value
            else:
                lines.append(f"{key} = {toml_value(value)}")
        for thinning in thinnings:
            lines.append("[[regime.thinning]]")
            lines.extend(f"{key} = {toml_value(value)}" for key, value in thinning.items())
    return "\n".join(lines) + "\n"


class Run:
    """radiata-yield run on the stands and regimes: its exit status, the yield table's and the
    summary's rows (lists of dicts of the CSV's texts) and its standard error."""

    def __init__(self, stands, regimes, jobs=1):
        with tempfile.TemporaryDirectory() as folder:
            paths = {name: os.path.join(folder, name)
                     for name in ("stands.csv", "regimes.toml", "yield.csv", "summary.csv")}
            with open(paths["stands.csv"], "w", encoding="utf-8") as f:
                f.write(stand_list(stands))
            with open(paths["regimes.toml"], "w", encoding="utf-8") as f:
                f.write(regime_file(regimes))
            done = subprocess.run(
                [program(), "run", paths["stands.csv"], paths["regimes.toml"], "-o",
                 paths["yield.csv"], "--summary", paths["summary.csv"], "--jobs", str(jobs)],
                capture_output=True, text=True, check=False)
            self.status = done.returncode
            self.err = done.stderr
            self.files = paths
            self.yield_rows = self._read(paths["yield.csv"])
            self.summary_rows = self._read(paths["summary.csv"])

    @staticmethod
    def _read(path):
        if not os.path.exists(path):
            return None
        with open(path, newline="", encoding="utf-8") as f:
            return list(csv.DictReader(f))

    def message(self):
        """The one line on standard error without the program's name and the file's place:
        `stands.csv:7: stocking_sph: ...` gives `stocking_sph: ...`."""
        line = self.err.strip()
        assert "\n" not in line, self.err
        line = line.removeprefix("radiata-yield: ")
        for name in ("stands.csv", "regimes.toml"):
            path = self.files[name]
            if line.startswith(path):
                line = line[len(path):]
                # ":LINE:" or ":LINE:COLUMN:" or ":" then a blank
                head, _, rest = line.partition(": ")
                assert all(part.isdigit() for part in head.split(":")[1:]), line
                return rest
        return line


def single(text):
    """The single-precision value of the shortest text radiata-yield writes for it."""
    return struct.unpack("f", struct.pack("f", float(text)))[0]


def is_single(value):
    """Whether the float holds a single-precision value exactly."""
    return struct.unpack("f", struct.pack("f", value))[0] == value


class TableAssertions(unittest.TestCase):
    """Holds a module's table against radiata-yield's CSV, cell by cell."""

    TEXT_COLUMNS = ("stand_id", "regime", "row", "status", "caution", "estimated", "notes")

    def assertSameTable(self, rows, csv_rows):
        """Every row has the same columns in the same order, texts equal, empty cells None, and
        each number the very single-precision value of the CSV's. Returns the cells compared."""
        self.assertEqual(len(rows), len(csv_rows))
        cells = 0
        for i, (row, expected) in enumerate(zip(rows, csv_rows)):
            self.assertEqual(list(row), list(expected), f"row {i}: columns")
            for column, text in expected.items():
                value = row[column]
                where = f"row {i}, {column}"
                if column in self.TEXT_COLUMNS:
                    self.assertEqual(value, text, where)
                elif column == "mai_culminated":
                    self.assertIs(value, text == "true", where)
                elif column == "thinnings_done":
                    self.assertIs(type(value), int, where)
                    self.assertEqual(value, int(text), where)
                elif text == "":
                    self.assertIsNone(value, where)
                else:
                    self.assertIs(type(value), float, where)
                    self.assertTrue(is_single(value), where)
                    self.assertEqual(value, single(text), where)
                cells += 1
        return cells
