#!/usr/bin/env python3
"""shown_texts.py PID OUT: collects, over AT-SPI, every text the program running as PID
shows in its main window and on the four pages of its settings sheet (window titles,
labels, buttons, check boxes, group boxes, page tabs and list items), writes them to OUT
one per line. The sheet stays open; the caller ends the program."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_tree import Atspi, application, descendants, wait_for  # noqa: E402

R = Atspi.Role
TEXT_ROLES = {R.LABEL, R.PUSH_BUTTON, R.CHECK_BOX, R.RADIO_BUTTON, R.PAGE_TAB, R.PANEL, R.GROUPING,
              R.LIST_ITEM, R.MENU_ITEM, R.STATUS_BAR}


def windows(app):
    return [app.get_child_at_index(i) for i in range(app.get_child_count())]


def press(node):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    for action in ("Press", "Switch", "Toggle"):
        if action in names:
            Atspi.Action.do_action(node, names.index(action))
            return
    sys.exit(f"FAIL: {node.get_name()!r} offers {names}, none of them a press")


def texts(node):
    found = []
    for d in descendants(node):
        if d.get_role() in TEXT_ROLES and d.get_name():
            found.append(d.get_name())
        if d.get_role() == R.LABEL and d.get_description():
            found.append(d.get_description())
    return found


def main(pid, out):
    app = wait_for("the program on the accessibility bus", lambda: application(pid))
    main_window = wait_for("the main window", lambda: next(iter(windows(app)), None))
    shown = [main_window.get_name()] + texts(main_window)
    buttons = [d for d in descendants(main_window) if d.get_role() == R.PUSH_BUTTON]
    if len(buttons) != 1:
        sys.exit(f"FAIL: the main window has {len(buttons)} push buttons, not 1")
    press(buttons[0])
    sheet = wait_for("the settings sheet",
                     lambda: next((w for w in windows(app) if w.get_name() != main_window.get_name()), None))
    shown.append(sheet.get_name())
    tabs = [d for d in descendants(sheet) if d.get_role() == R.PAGE_TAB]
    if len(tabs) != 4:
        sys.exit(f"FAIL: the sheet has {len(tabs)} page tabs, not 4")
    for tab in tabs:
        press(tab)
        time.sleep(0.3)
        shown += texts(sheet)
    with open(out, "w", encoding="utf-8") as f:
        for text in dict.fromkeys(shown):
            f.write(text.replace("\n", " ") + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), sys.argv[2]))
