"""Everything public in the module has its documentation, with the units in the words. (That the
stub names what the module has, with the same signatures, mypy's stubtest checks.)"""

import inspect
import unittest

import radiata


class StubTest(unittest.TestCase):
    def test_every_public_function_class_and_property_is_documented(self):
        documented = [radiata, radiata.yield_table, radiata.summary, radiata.yield_frame,
                      radiata.yield_arrays, radiata.summary_frame, radiata.summary_arrays,
                      radiata.iter_yield_frames, radiata.Stand,
                      radiata.ModelRangeError, radiata.Stand.__init__]
        documented += [member for name, member in vars(radiata.Stand).items()
                       if not name.startswith("_")]
        for thing in documented:
            with self.subTest(getattr(thing, "__name__", repr(thing))):
                self.assertTrue(inspect.getdoc(thing))
        # The units are in the words.
        for text in (radiata.yield_table.__doc__, radiata.Stand.__init__.__doc__):
            for unit in ("m", "years", "stems/ha", "m2/ha"):
                self.assertIn(unit, text)


if __name__ == "__main__":
    unittest.main()
