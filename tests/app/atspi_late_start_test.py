#!/usr/bin/python3
"""An assistive technology that starts after the program on Linux still finds it: on a session
bus of its own (run under dbus-run-session), with at-spi2-core's registry and the X server of
DISPLAY, read with pyatspi.

1. The accessibility bus is not running as the program starts; then it starts, assistive
   technology is turned on (org.a11y.Status IsEnabled) and a screen reader registers for events:
   the program appears in the registry.
2. The accessibility bus runs and nobody asks as a second program starts: that one does not join
   the registry (it costs nothing); once a screen reader registers for events, it does.

Usage: atspi_late_start_test.py ALBUMORA_EXECUTABLE. Exit 0: passed; 1: failed; 77: no X server.
"""
import os
import subprocess
import sys
import tempfile

from atspi_test_support import check, finish, pump, wait_for

import dbus  # noqa: E402


def start_program(executable, out, log):
    return subprocess.Popen([executable, "--demo", "--out", out], stderr=log,
                            env=dict(os.environ, ALBUMORA_ACCESSIBILITY_LOG="1"))


def registered_programs(pyatspi):
    desktop = pyatspi.Registry.getDesktop(0)
    return sum(1 for a in desktop if a is not None and a.name == "Albumora")


def main(executable):
    session = dbus.SessionBus()
    bus = dbus.Interface(session.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus")
    check(not bus.NameHasOwner("org.a11y.Bus"), "the accessibility bus is not running yet")
    out = tempfile.mkdtemp(prefix="albumora_atspi_late_")
    log = tempfile.TemporaryFile(mode="w+")
    first = start_program(executable, out, log)
    second = None
    try:
        # The main window exists once the program has said what became of the bridge.
        wait_for("the first program to start", lambda: log.seek(0) == 0 and "accessibility:" in log.read())

        # 1. The accessibility bus starts (as a screen reader's start makes it), assistive
        # technology is turned on and a screen reader registers for events.
        status = session.get_object("org.a11y.Bus", "/org/a11y/bus")
        properties = dbus.Interface(status, "org.freedesktop.DBus.Properties")
        properties.Set("org.a11y.Status", "IsEnabled", True)
        import pyatspi  # connects to the accessibility bus, which runs now
        listener = lambda event: None  # noqa: E731
        pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
        check(wait_for("the first program in the registry", lambda: registered_programs(pyatspi) == 1) is not None,
              "the program started before the accessibility bus joins the registry")

        # 2. Nobody asks: assistive technology off and no listener.
        pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")
        for setting in ("IsEnabled", "ScreenReaderEnabled"):
            properties.Set("org.a11y.Status", setting, False)
        log.seek(0)
        log.truncate()
        second = start_program(executable, out, log)
        check(wait_for("the second program to start",
                       lambda: log.seek(0) == 0 and "none (no assistive technology asks" in log.read()) is not None,
              "while nobody asks, the second program starts no bridge")
        pump(2)
        check(registered_programs(pyatspi) == 1, "while nobody asks, the second program does not join the registry")
        pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
        check(wait_for("the second program in the registry", lambda: registered_programs(pyatspi) == 2) is not None,
              "once a screen reader registers for events, the second program joins the registry")
        log.seek(0)
        check("an assistive technology arrived" in log.read(), "the program says an assistive technology arrived")
    finally:
        for program in (first, second):
            if program is not None:
                program.terminate()
                program.wait(30)
        log.seek(0)
        print(log.read())


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
