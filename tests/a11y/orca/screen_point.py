#!/usr/bin/env python3
"""screen_point.py PID WINDOW NAME: prints "x y", the screen point at the middle of the
object named NAME in the window titled WINDOW of the program running as PID, as
assistive technology finds it, for a mouse click there. Exits 1 when there is none."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from atspi_tree import Atspi, application, descendants  # noqa: E402


def main(pid, title, name):
    app = application(pid)
    windows = [app.get_child_at_index(i) for i in range(app.get_child_count())] if app else []
    for window in windows:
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
