#!/usr/bin/env python3
"""Run by ctest (see layering.cmake): the layering kept at link time. A library's code may call
only what it or the libraries it may use define; a call into any other library of src/ (a
function declared by hand instead of through a header the include path would refuse) is
reported with the symbol, the library that defines it and the object file that calls it.

Usage: layering_links.py NM LIBRARY --uses LIB... --others LIB...
"""

import argparse
import subprocess
import sys

# nm's letters for what an object defines for others to link against: code, data, read-only
# data, zeroed data. Weak and inline definitions (W, V, u) are in every object that uses them.
DEFINING = set("TDRB")


def symbols(nm, library):
    """{undefined symbol: first object that refers to it}, and the set of symbols defined."""
    out = subprocess.run([nm, "--print-file-name", library], check=True, capture_output=True,
                         text=True).stdout
    undefined, defined = {}, set()
    # Each line: "LIBRARY:OBJECT:" and the address (none when undefined), the letter, the symbol.
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 3 or len(fields[-2]) != 1:
            continue
        kind, name = fields[-2], fields[-1]
        if kind == "U":
            undefined.setdefault(name, fields[0].split(":")[-2])
        elif kind in DEFINING:
            defined.add(name)
    return undefined, defined


def demangled(name):
    result = subprocess.run(["c++filt", name], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else name


def main():
    parser = argparse.ArgumentParser(usage=__doc__.strip().split("\n")[-1])
    parser.add_argument("nm")
    parser.add_argument("library")
    parser.add_argument("--uses", nargs="*", default=[])
    parser.add_argument("--others", nargs="*", default=[])
    args = parser.parse_args()

    undefined, own = symbols(args.nm, args.library)
    allowed = set(own)
    for library in args.uses:
        allowed |= symbols(args.nm, library)[1]
    failures = []
    for library in args.others:
        for name in sorted(symbols(args.nm, library)[1] & undefined.keys() - allowed):
            failures.append("%s calls %s, defined in %s, a library it may not use"
                            % (undefined[name], demangled(name), library))
    if failures:
        sys.exit("\n".join(failures))
    print("%d symbols referred to, none defined in a library it may not use" % len(undefined))


if __name__ == "__main__":
    main()
