#!/usr/bin/env python3
"""Reads StackletWidget through AT-SPI as a screen reader does: starts the
host window, finds it on the accessibility bus, checks the names of its
page tabs and buttons and an item's description, presses an item's button
and waits for the host to report the click. Exits 77 when the AT-SPI bus
cannot be reached (the test is skipped), 1 on any failure; every wait is
bounded."""
import os
import subprocess
import sys
import threading
import time

SKIP = 77


def fail(message):
    print("atspi-test: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    try:
        import pyatspi
    except ImportError:
        print("atspi-test: no pyatspi", file=sys.stderr)
        sys.exit(SKIP)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.childCount
    except Exception as error:  # the bus could not start
        print("atspi-test: no AT-SPI bus: %s" % error, file=sys.stderr)
        sys.exit(SKIP)

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    host = subprocess.Popen([sys.argv[1], "25"], stdout=subprocess.PIPE, text=True, env=env)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(iter(host.stdout.readline, "")), daemon=True)
    reader.start()
    try:
        run(pyatspi, desktop, lines)
    finally:
        host.kill()
        host.wait(5)


def wait_for(what, condition, seconds=10):
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        # Events from the bus are handed to listeners from here.
        while context.iteration(False):
            pass
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def descendants(node, depth=0):
    if node is None or depth > 6:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def run(pyatspi, desktop, lines):
    wait_for("the host window", lambda: any(l.strip() == "ready" for l in lines))

    def find_app():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "stacklet-atspi-host":
                return app
        return None

    app = wait_for("the host on the AT-SPI bus", find_app)

    def find_tabs():
        nodes = list(descendants(app))
        tabs = [n for n in nodes if n.getRole() == pyatspi.ROLE_PAGE_TAB]
        return (nodes, tabs) if len(tabs) == 2 else None

    nodes, tabs = wait_for("the page tabs", find_tabs)
    names = [t.name for t in tabs]
    if names != ["Mail", "Notes"]:
        fail("page tab names %r" % names)
    if not tabs[0].getState().contains(pyatspi.STATE_SELECTED):
        fail("Mail is not selected")
    buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    for name in ("Inbox", "Sent", "Drafts", "Scroll up", "Scroll down"):
        if name not in buttons:
            fail("no button %r among %r" % (name, sorted(buttons)))
    if buttons["Sent"].description != "messages sent":
        fail("Sent's description is %r" % buttons["Sent"].description)

    action = buttons["Drafts"].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    press = names.index("Press") if "Press" in names else 0
    action.doAction(press)
    wait_for("the click on Drafts", lambda: any(l.strip() == "click 1 3" for l in lines))

    # Pressing the Notes tab makes it the selected one, and says so.
    announced = []
    listener = lambda event: announced.append((event.type, event.source.name, event.detail1))
    pyatspi.Registry.registerEventListener(listener, "object:state-changed:selected")
    tab_action = tabs[1].queryAction()
    tab_action.doAction(0)
    wait_for("Notes selected", lambda: tabs[1].getState().contains(pyatspi.STATE_SELECTED))
    wait_for("the selection announced",
             lambda: any(name == "Notes" and detail == 1 for _, name, detail in announced))
    print("atspi-test: names read, Drafts pressed, Notes selected and announced")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: atspi-test.py HOST", file=sys.stderr)
        sys.exit(2)
    main()
