#!/usr/bin/env python3
"""The set-up's package lists: the run command installs nothing only the tests need, the
test command installs everything, and no name is tied to one Debian release."""
import pathlib
import re
import subprocess
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "install-deps.sh"

# What only the tests, the benchmark or the package check use, and why.
TEST_ONLY = {
    "libgtest-dev": "unit tests", "libgmock-dev": "unit tests",
    "tmux": "end-to-end terminal", "dialog": "start-up peer of the benchmark",
    "lintian": "package check",
    "man-db": "package check", "dpkg-dev": "package dependencies", "file": "package dependencies",
    "time": "benchmark memory", "clang": "fuzz targets", "clang-format": "format check",
}
# What building or running the programs cannot do without.
RUN = {"cmake", "g++", "make", "pkg-config", "python3", "libncurses-dev", "libasound2-dev",
       "libespeak-ng-dev", "espeak-ng-data"}


def listed(which):
    out = subprocess.run(["bash", str(SCRIPT), "--list", which], check=True,
                         capture_output=True, text=True).stdout
    return out.split()


class PackageLists(unittest.TestCase):
    def test_the_run_list_holds_what_the_programs_need_and_no_test_only_package(self):
        run = set(listed("run"))
        self.assertEqual(RUN - run, set())
        for package, why in TEST_ONLY.items():
            self.assertNotIn(package, run, why)
        self.assertFalse([p for p in run if p.startswith("libclang-rt")])

    def test_the_test_list_holds_the_run_list_and_every_test_only_package(self):
        test = listed("test")
        self.assertEqual(len(test), len(set(test)), "a package named twice")
        self.assertEqual(set(listed("run")) - set(test), set())
        self.assertEqual(set(TEST_ONLY) - set(test), set())
        runtimes = [p for p in test if p.startswith("libclang-rt")]
        self.assertEqual(len(runtimes), 1, runtimes)

    def test_no_name_is_tied_to_a_release_but_the_clang_runtime_of_the_installed_clang(self):
        pinned = re.compile(r"-\d+(\.\d+)*(-dev)?$|t64$")
        for package in listed("test"):
            if package.startswith("libclang-rt"):
                continue  # it follows the installed clang: checked below
            self.assertIsNone(pinned.search(package), package)
        try:
            version = subprocess.run(["clang++", "--version"], capture_output=True,
                                     text=True).stdout
        except FileNotFoundError:
            version = ""
        major = re.search(r"clang version (\d+)", version)
        want = f"libclang-rt-{major.group(1)}-dev" if major else "libclang-rt-dev"
        self.assertIn(want, listed("test"))

    def test_an_unknown_need_is_a_usage_error_and_installs_nothing(self):
        for args in (["lint"], ["--list"], ["--list", "all"]):
            done = subprocess.run(["bash", str(SCRIPT), *args], capture_output=True, text=True)
            self.assertEqual(done.returncode, 2, args)
            self.assertIn("usage", done.stderr)


if __name__ == "__main__":
    unittest.main()
