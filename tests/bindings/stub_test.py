"""The type stubs installed beside the module name what the module has, no more and no less, and
everything public has its documentation."""

import ast
import inspect
import os
import unittest

import radiata

STUB = os.path.join(os.path.dirname(radiata.__file__), "radiata.pyi")


def stub_names():
    """The stub's public top-level names, and the members of each class it declares."""
    tree = ast.parse(open(STUB, encoding="utf-8").read())
    names, members = set(), {}
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            name = node.name
        elif isinstance(node, ast.AnnAssign):
            name = node.target.id
        elif isinstance(node, ast.Assign):
            name = node.targets[0].id
        else:
            continue
        if name.startswith("_") and name != "__version__":
            continue
        names.add(name)
        if isinstance(node, ast.ClassDef):
            members[name] = {
                n.name if isinstance(n, ast.FunctionDef) else n.target.id
                for n in node.body if isinstance(n, (ast.FunctionDef, ast.AnnAssign))}
    return names, members


def public(names):
    return {n for n in names if not n.startswith("_")}


class StubTest(unittest.TestCase):
    def test_the_stub_names_every_public_name_of_the_module(self):
        names, members = stub_names()
        module_names = public(dir(radiata)) | {"__version__"}
        self.assertEqual(names, module_names)
        stand_members = public(vars(radiata.Stand)) | {"__init__"}
        self.assertEqual(members["Stand"], stand_members)
        error = radiata.ModelRangeError("m", 5, 3.0, "s", "r")
        self.assertEqual(members["ModelRangeError"] - {"__init__"},
                         public(vars(error)))

    def test_every_public_function_class_and_property_is_documented(self):
        documented = [radiata, radiata.yield_table, radiata.summary, radiata.Stand,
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
