#!/usr/bin/env python3
"""include_circles.py DIR: fails when the .h/.cpp pairs in DIR include each other in a circle.

A pair is one unit: a.cpp including b.h and b.cpp (or b.h) including a.h is a circle, even
though no single file includes itself. Prints each circle found, exits 1 if there is one."""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units(folder):
    graph = {}
    for path in sorted(folder.iterdir()):
        if path.suffix not in (".h", ".cpp"):
            continue
        deps = graph.setdefault(path.stem, set())
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = pathlib.PurePosixPath(target)
            if (folder / target.name).exists() and target.parent.name == folder.name:
                deps.add(target.stem)
        deps.discard(path.stem)
    return graph


def circles(graph):
    """Strongly connected groups of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for dep in sorted(graph.get(unit, ())):
            if dep not in index:
                visit(dep)
                low[unit] = min(low[unit], low[dep])
            elif dep in on_stack:
                low[unit] = min(low[unit], index[dep])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


def main():
    if len(sys.argv) != 2 or not pathlib.Path(sys.argv[1]).is_dir():
        print("usage: include_circles.py DIR", file=sys.stderr)
        return 2
    folder = pathlib.Path(sys.argv[1])
    found = circles(units(folder))
    for group in found:
        print(f"{folder.name}: these include each other in a circle: {', '.join(group)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
