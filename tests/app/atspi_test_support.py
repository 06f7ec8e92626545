"""What the AT-SPI2 tests of the desktop program share: they skip (exit 77) without an X server,
tell each check as it is made, and wait for the registry while letting its events arrive."""
import os
import sys
import time

if not os.environ.get("DISPLAY"):
    print("no X server (DISPLAY is not set)")
    sys.exit(77)

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        FAILURES.append(what)


def pump(seconds):
    """Lets the registry's events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, predicate, seconds=30):
    """The predicate's first true value within the time; None, and a failed check, after it."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = predicate()
            if value:
                return value
        except Exception:  # the tree may be changing under the question
            pass
        pump(0.1)
    check(False, "in time: " + what)
    return None


def finish():
    """Exits with the outcome: 0 passed, 1 failed."""
    if FAILURES:
        print("%d failed" % len(FAILURES))
        sys.exit(1)
    print("passed")
