#!/usr/bin/python3
"""The desktop program as a screen reader finds it on Linux: through the accessibility registry
(at-spi2-core) with pyatspi, on a session bus of its own (run under dbus-run-session) and the X
server of DISPLAY.

It turns assistive technology on (org.a11y.Status IsEnabled), starts `albumora --demo`, finds the
program in the registry, reads the window's tree (roles and names), types an account through
EditableText, presses OK through Action, reads the album rows through Table, hears the focus
move, and downloads an album through a row's action.

Usage: atspi_bridge_test.py ALBUMORA_EXECUTABLE. Exit 0: passed; 1: failed; 77: no X server.
"""
import os
import subprocess
import sys
import tempfile

from atspi_test_support import check, finish, wait_for

import dbus  # noqa: E402
import pyatspi  # noqa: E402


def find(root, role, name=None):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and (name is None or a.name == name), True)


def dump(accessible, depth=0, limit=3):
    """The tree as a screen reader reads it, a line per element (a table's rows: the first few)."""
    print("  " * depth + "%s %r%s" % (accessible.getRoleName(), accessible.name,
                                      " [%s]" % ", ".join(sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates()))
                                      if depth > 0 else ""))
    for index, child in enumerate(accessible):
        if child.getRole() == pyatspi.ROLE_TABLE_ROW and index > limit + accessible.queryTable().nColumns:
            print("  " * (depth + 1) + "...")
            break
        dump(child, depth + 1, limit)


def accessibility_line(executable, out):
    """What a run of the program says about assistive technology as it starts (its first such line)."""
    program = subprocess.Popen([executable, "--demo", "--out", out], stderr=subprocess.PIPE, text=True,
                               env=dict(os.environ, ALBUMORA_ACCESSIBILITY_LOG="1"))
    try:
        for line in program.stderr:
            if "accessibility:" in line:
                return line.strip()
        return ""
    finally:
        program.terminate()
        program.wait(30)


def main(executable):
    session = dbus.SessionBus()
    status = session.get_object("org.a11y.Bus", "/org/a11y/bus")  # starts the accessibility bus
    properties = dbus.Interface(status, "org.freedesktop.DBus.Properties")
    properties.Set("org.a11y.Status", "IsEnabled", False)
    out = tempfile.mkdtemp(prefix="albumora_atspi_")
    line = accessibility_line(executable, out)
    check(line.endswith("none (no assistive technology asks (org.a11y.Status))"),
          "while no assistive technology asks, no bridge starts: " + line)
    properties.Set("org.a11y.Status", "IsEnabled", True)

    focused = []
    pyatspi.Registry.registerEventListener(lambda event: event.detail1 and focused.append(event.source), "object:state-changed:focused")

    program = subprocess.Popen([executable, "--demo", "--out", out], env=dict(os.environ, ALBUMORA_ACCESSIBILITY_LOG="1"))
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program in the registry",
                       lambda: next((a for a in desktop if a is not None and a.name == "Albumora"), None))
        if app is None:
            return
        check(app.getRole() == pyatspi.ROLE_APPLICATION, "the program is an application")
        window = wait_for("the main window", lambda: find(app, pyatspi.ROLE_FRAME, "Albumora   [Tessaly]"))
        if window is None:
            return
        for name in ("系统菜单", "最小化", "向上卷拢", "关闭"):
            button = find(window, pyatspi.ROLE_PUSH_BUTTON, name)
            check(button is not None and button.queryAction().getName(0) == "press", "caption button %s presses" % name)
        entry = find(window, pyatspi.ROLE_ENTRY, "输入QQ号码")
        ok = find(window, pyatspi.ROLE_PUSH_BUTTON, "确    定")
        tables = pyatspi.findAllDescendants(window, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
        check(entry is not None, "the account box, an entry named by its label")
        check(ok is not None, "the OK button")
        check(len(tables) == 2, "two tables")
        if entry is None or ok is None or len(tables) != 2:
            return
        albums = tables[0]
        check([table.name for table in tables] == ["相册列表", "相片列表"], "the tables are named")
        check([albums.queryTable().getColumnDescription(c) for c in range(4)] ==
              ["相册名字", "相册简介  [=双击相册  即可下载=]", "相片数量", "相册ID"], "the album table's column headers")
        check(entry.queryText().getText(0, -1) == "10001", "the account box holds the stored account")
        extents = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        frame = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check(extents.width > 0 and frame.x <= extents.x < frame.x + frame.width, "OK lies inside the window on the screen")

        check(entry.queryEditableText().setTextContents("10002"), "the account is typed through EditableText")
        check(entry.queryText().getText(0, -1) == "10002", "the account box reads it back")
        check(ok.queryAction().doAction(0), "OK's action")
        wait_for("the album rows", lambda: albums.queryTable().nRows == 1)
        table = albums.queryTable()
        check(table.getAccessibleAt(0, 0).name == "家人" and table.getAccessibleAt(0, 3).name == "V10002F1",
              "the album row's cells: 家人 ... V10002F1")
        row = next((c for c in albums if c.getRole() == pyatspi.ROLE_TABLE_ROW), None)
        check(row is not None and row.name == "家人", "the row, named by its first cell")

        ok.queryComponent().grabFocus()
        check(wait_for("a focus event from OK", lambda: any(s.name == "确    定" for s in focused), 10) is not None,
              "focus events: OK")
        entry.queryComponent().grabFocus()
        check(wait_for("a focus event from the account box", lambda: any(s.name == "输入QQ号码" for s in focused), 10) is not None,
              "focus events: the account box")
        albums.queryComponent().grabFocus()
        check(wait_for("a focus event from the album table", lambda: any(s.getRole() == pyatspi.ROLE_TABLE for s in focused), 10)
              is not None, "focus events: the album table")
        check(albums.getState().contains(pyatspi.STATE_FOCUSED), "the album table says it has the focus")

        print("--- the tree, as read through the registry")
        dump(app)
        print("---")

        check(row is not None and row.queryAction().doAction(0), "the row's action")
        folder = os.path.join(out, "10002", "V10002F1")
        photos = wait_for("the album's twelve photos", lambda: len([f for f in os.listdir(folder) if f.endswith(".jpg")]) == 12
                          and albums.queryTable() is not None and program.poll() is None, 60)
        check(photos is not None, "the row's action downloaded the album")
    finally:
        program.terminate()
        program.wait(30)


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
