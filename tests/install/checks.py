"""What the install, package and licence checks share: each check is printed as it is made, and
the run ends with one line saying how many failed."""
import subprocess

failures = []


def check(ok, what, detail=""):
    """Records one check; what went wrong is shown only when it fails."""
    print(("ok    " if ok else "FAIL  ") + what + ("" if ok or not detail else f": {detail}"))
    if not ok:
        failures.append(what)
    return ok


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def finish(name):
    """The closing line and the exit code of the checks called `name`."""
    print(f"{name}: {len(failures)} failed" if failures else f"{name}: all passed")
    return 1 if failures else 0
