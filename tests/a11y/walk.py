#!/usr/bin/env python3
"""walk.py PID: walks the windows of the program running as PID over AT-SPI and checks
what a screen reader would find there against tables. Exits 1 with every mismatch listed."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_tree import Atspi, application, descendants, wait_for  # noqa: E402

R = Atspi.Role
problems = []


def check(what, got, want):
    if got != want:
        problems.append(f"{what}: got {got!r}, expected {want!r}")


def window(app, title):
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and w.get_name() == title:
            return w
    return None


def find(node, role, name):
    for d in descendants(node):
        if d.get_role() == role and d.get_name() == name:
            return d
    return None


def labels_of(node):
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def labelled(node, caption):
    """The descendant of node that the label caption labels."""
    for d in descendants(node):
        if caption in labels_of(d):
            return d
    return None


def act(node, action):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if action not in names:
        sys.exit(f"FAIL: {node.get_name()!r} offers {names}, not {action!r}")
    Atspi.Action.do_action(node, names.index(action))


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def main(pid):
    app = wait_for("the program on the accessibility bus", lambda: application(pid))
    main_window = wait_for("the main window", lambda: window(app, "Tarvik - SSTV Filter"))
    # Named as the menu entry names it; the window's class stays the entry's id.
    check("application's name", app.get_name(), "Tarvik")
    # The program's frame, where a screen reader looks for its status bar.
    check("main window's role", main_window.get_role(), R.FRAME)

    radios = [(d.get_name(), checked(d)) for d in descendants(main_window) if d.get_role() == R.RADIO_BUTTON]
    check("radio buttons at start", radios, [("Wide", False), ("Sync", False), ("Narrow", False)])
    check("check boxes in the main window",
          [d.get_name() for d in descendants(main_window) if d.get_role() == R.CHECK_BOX], [])
    # The pass band and the link line are read as their texts, each labelled by its caption.
    pass_band = labelled(main_window, "Pass Band:")
    if pass_band is None:
        sys.exit("FAIL: nothing labelled \"Pass Band:\"")
    check("pass band's role", pass_band.get_role(), R.LABEL)
    check("pass band before a selection", pass_band.get_name(), "")
    link = labelled(main_window, "Link:")
    if link is None:
        sys.exit("FAIL: nothing labelled \"Link:\"")
    check("link line's role", link.get_role(), R.STATUS_BAR)
    check("link line at start", link.get_name().startswith("Ready: ") and link.get_name().endswith(" (COM1)"), True)
    properties = find(main_window, R.PUSH_BUTTON, "Properties")
    if properties is None:
        sys.exit("FAIL: no push button named \"Properties\"")
    check("labels of the push button", labels_of(properties), [])

    # Selecting through the accessibility layer switches the filter like a click.
    act(find(main_window, R.RADIO_BUTTON, "Sync"), "Toggle")
    deadline = time.monotonic() + 10
    while pass_band.get_name() != "1100 - 2300" and time.monotonic() < deadline:
        time.sleep(0.1)
    check("pass band after Sync", pass_band.get_name(), "1100 - 2300")
    # The KAM's echo reaches the screen reader as the line's new text, and the selected
    # preset's description.
    sync = find(main_window, R.RADIO_BUTTON, "Sync")
    while not link.get_name().startswith("Acknowledged: ") and time.monotonic() < deadline:
        time.sleep(0.1)
    check("link line after Sync", link.get_name().split(":")[0], "Acknowledged")
    check("Sync's description", sync.get_description(), "Pass Band: 1100 - 2300. Acknowledged")
    radios = [(d.get_name(), checked(d)) for d in descendants(main_window) if d.get_role() == R.RADIO_BUTTON]
    check("radio buttons after Sync", radios, [("Wide", False), ("Sync", True), ("Narrow", False)])

    act(properties, "Press")
    sheet = wait_for("the settings sheet", lambda: window(app, "Settings"))
    tabs = [d.get_name() for d in descendants(sheet) if d.get_role() == R.PAGE_TAB]
    check("page tabs", tabs, ["Bandwidth", "Serial Port", "Options", "About"])
    check("tab strips", len([d for d in descendants(sheet) if d.get_role() == R.PAGE_TAB_LIST]), 1)
    buttons = sorted(d.get_name() for d in descendants(sheet)
                     if d.get_role() == R.PUSH_BUTTON and d.get_state_set().contains(Atspi.StateType.SHOWING))
    arrows = [b for b in buttons if b.startswith(("Increase ", "Decrease "))]
    check("up-down arrows of the Bandwidth page", len(arrows), 12)
    check("sheet buttons", [b for b in buttons if b not in arrows], ["Cancel", "OK"])
    check("unnamed push buttons", [b for b in buttons if not b], [])
    check("first low-edge arrow", "Increase Low Freq., row 1" in arrows, True)
    act(find(sheet, R.PUSH_BUTTON, "Cancel"), "Press")
    wait_for("the sheet to close", lambda: None if window(app, "Settings") else True)

    for p in problems:
        print("FAIL:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1])))
