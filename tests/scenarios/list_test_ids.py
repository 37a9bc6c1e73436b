"""Prints the id of every test in the given modules, one a line, so that the
build can register each as a test of its own (each then has its own time
limit and runs beside the others)."""
import sys
import unittest


def ids(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from ids(item)
        else:
            yield item.id()


if __name__ == "__main__":
    for module in sys.argv[1:]:
        for test_id in ids(unittest.defaultTestLoader.loadTestsFromName(module)):
            print(test_id)
