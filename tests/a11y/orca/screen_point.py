#!/usr/bin/env python3
"""screen_point.py PID WINDOW NAME: prints "x y", the screen point at the middle of the
object named NAME in the window titled WINDOW of the program running as PID, as
assistive technology finds it, for a mouse click there. Exits 1 when there is none."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def main(pid, title, name):
    desktop = Atspi.get_desktop(0)
    for app in (desktop.get_child_at_index(i) for i in range(desktop.get_child_count())):
        if app is None or app.get_process_id() != pid:
            continue
        for window in (app.get_child_at_index(i) for i in range(app.get_child_count())):
            if window is None or window.get_name() != title:
                continue
            for node in descendants(window):
                if node.get_name() == name:
                    box = node.get_extents(Atspi.CoordType.SCREEN)
                    print(box.x + box.width // 2, box.y + box.height // 2)
                    return 0
    print(f"no {name!r} in {title!r} of process {pid}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), sys.argv[2], sys.argv[3]))
