#!/usr/bin/python3
"""The financial calculator as a screen reader meets it over the AT-SPI bus.

Run inside a session bus of its own (dbus-run-session) with the program as
the only argument; it starts an X server on a display the server picks
itself, so suites running side by side never race for one. The menu's button
is pressed through
the bus, the boxes are found by the names spoken for them, Solve PMT and
Amortize are pressed, and the figures are read back as the reader reads them.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi


def wait_for(find, what, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes under the walk
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit("not found over the bus: " + what)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name):
    for child in descendants(node):
        if child.getRoleName() == role and child.name == name:
            return child
    return None


def labelled_figure(node, caption):
    """The result box the caption labels (not the caption itself)."""
    for child in descendants(node):
        if child.getRoleName() != "label" or child.name != caption:
            continue
        relations = [r.getRelationType() for r in child.getRelationSet()]
        if pyatspi.RELATION_LABELLED_BY in relations:
            return child
    return None


def program_app():
    if program.poll() is not None:
        sys.exit("the program ended before it was found (status %d)" % program.returncode)
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kavanth-mortgage":
            return app
    return None


def press(button):
    action = button.queryAction()
    names = [action.getName(k) for k in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount).strip()


def expect(actual, expected, what):
    if actual != expected:
        sys.exit("%s: %r, expected %r" % (what, actual, expected))


def start_display():
    """An X server on the first free display, and that display's name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        sys.exit("the X server did not start")
    return server, ":" + number


def main():
    server, display = start_display()
    try:
        run(display)
    finally:
        server.terminate()
        server.wait(10)


def run(display):
    with tempfile.TemporaryDirectory() as config:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                   DISPLAY=display)
        # Under the sanitizers: the X keyboard library copies the server's
        # keymap names with strndup, bounded by their length and not ended by
        # a NUL, which strict string checks take for an overflow.
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
        global program
        program = subprocess.Popen([sys.argv[1], "--config-dir", config], env=env)
        try:
            app = wait_for(program_app, "the program")
            press(wait_for(lambda: find(app, "push button", "Financial Calculator"), "the menu button"))
            wait_for(lambda: find(app, "frame", "Financial Calculator"), "the container captioned for the window")
            boxes = {}
            for name in ("N Number of payments", "I/Y Annual interest rate (%)", "PV Present value",
                         "PMT Payment", "FV Future value", "P/Y Payments a year", "C/Y Compoundings a year",
                         "P1 First payment", "P2 Last payment", "Loan principal", "Prepaid fees"):
                boxes[name] = wait_for(lambda: find(app, "text", name), "the box " + name)
            expect(text_of(boxes["PV Present value"]), "200,000.00", "PV read out")

            press(wait_for(lambda: find(app, "push button", "Solve PMT"), "Solve PMT"))
            wait_for(lambda: text_of(boxes["PMT Payment"]) == "-1,264.14" or None, "the solved payment")

            press(wait_for(lambda: find(app, "push button", "Amortize"), "Amortize"))
            balance = wait_for(lambda: labelled_figure(app, "Balance after P2"), "the balance result")
            wait_for(lambda: text_of(balance) == "197,764.55" or None, "the balance after payment 12")
            grid = wait_for(lambda: find(app, "table", "Payments amortized"), "the grid")
            expect(grid.queryTable().nRows, 12, "grid rows")

            press(wait_for(lambda: find(app, "push button", "Exit"), "Exit"))
            wait_for(lambda: find(app, "frame", "Kavanth Mortgage Menu"), "the menu back")
        finally:
            program.terminate()
            program.wait(10)
    print("financial calculator read over AT-SPI")


if __name__ == "__main__":
    main()
