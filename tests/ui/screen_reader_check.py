#!/usr/bin/python3
"""The window read as Orca reads it: over AT-SPI, on its own session bus.

    screen_reader_check.py MORVA MORVA_CLI PUZZLE

Run under a session bus of its own (screen_reader_check.sh starts one). Starts the
accessibility bus, then the window on PUZZLE with accessibility on, and reads every square
through the Text interface and its description, before and after SINGLE STEP (pressed
through AT-SPI's Action interface, as a screen reader user would). What the squares read
must be the grid that `morva-cli step PUZZLE --json --steps 1` reports, and every square
whose text changed must have announced it with a text-changed event.
"""

import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

morva, cli, puzzle = sys.argv[1:4]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def wait_for(condition, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    return None


# Under a fresh session bus the accessibility bus starts on first use: start it (and the
# registry) before the window, or the window never registers.
desktop = pyatspi.Registry.getDesktop(0)

expected = json.loads(
    subprocess.run([cli, "step", puzzle, "--json", "--steps", "1"], capture_output=True,
                   check=False, text=True).stdout)
givens = expected["givens"]
after_step = expected["answers"]
changed_by_step = set(expected["steps"][0]["changed"])
marked_by_first_pass = {i for i in expected["initial"]["changed"] if after_step[i] != "0"} - {
    i for i in range(81) if givens[i] != "0"}

window = subprocess.Popen([morva, puzzle],
                          env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))


def find_app():
    for app in desktop:
        if app is not None and app.name.lower() == "morva":
            return app
    return None


def read_squares():
    squares = {}
    for node in pyatspi.findAllDescendants(
            app, lambda n: n.getRoleName() == "text" and n.name.startswith("Row ")):
        row, column = (int(part.split()[-1]) for part in node.name.split(","))
        squares[9 * (row - 1) + column - 1] = node
    return squares


def text_of(node):
    """What the Text interface reads, or None when the square has none."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def digits(grid):
    return ["" if c == "0" else c for c in grid]


def expect_squares(when, grid, marked):
    """Every square reads the digit `grid` holds for it and is described by its state."""
    for index, digit in enumerate(digits(grid)):
        node = squares[index]
        if text_of(node) != digit:
            fail(f"{when}: square {index} reads {text_of(node)!r}, shows {digit!r}")
        words = (digit if digit else "empty") + (", marked" if index in marked else "")
        if node.description != words:
            fail(f"{when}: square {index} is described {node.description!r}, not {words!r}")


try:
    app = wait_for(find_app)
    if app is None:
        fail("the window never appeared on the accessibility bus")
        raise SystemExit
    squares = wait_for(lambda: (s := read_squares()) and len(s) == 81 and s)
    if not squares:
        fail("the window's 81 squares were not found")
        raise SystemExit
    if text_of(squares[0]) is None:
        fail("a square has no Text interface: a screen reader hears only its place")
        raise SystemExit
    # `morva FILE` reads the file once the window runs.
    wait_for(lambda: all(text_of(squares[i]) == d for i, d in enumerate(digits(givens))))

    expect_squares("before", givens, marked_by_first_pass)

    events = []

    def heard(event):
        if event.type.startswith("object:text-changed"):
            events.append((event.source.name, event.type, event.any_data))

    pyatspi.Registry.registerEventListener(heard, "object:text-changed")
    button = pyatspi.findDescendant(
        app, lambda n: n.getRoleName() == "push button" and n.name == "SINGLE STEP")
    if button is None:
        fail("no SINGLE STEP button")
        raise SystemExit

    def press():
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press") if "Press" in names else 0)
        return False

    GLib.timeout_add(200, press)
    GLib.timeout_add(3000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, "object:text-changed")

    inserted = {(name, text) for name, kind, text in events if kind.endswith(":insert")}
    expect_squares("after", after_step, changed_by_step)
    for index, digit in enumerate(digits(after_step)):
        name = squares[index].name
        if digit != digits(givens)[index] and (name, digit) not in inserted:
            fail(f"after: square {index} ({name}) never announced its {digit!r}")
    revealed = sum(1 for a, b in zip(givens, after_step) if a != b)
    print(f"81 squares read before and after SINGLE STEP; {revealed} revealed, "
          f"{len(events)} text-changed events heard")
finally:
    window.terminate()
    try:
        window.wait(10)
    except subprocess.TimeoutExpired:
        window.kill()

sys.exit(1 if failures else 0)
