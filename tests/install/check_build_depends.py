#!/usr/bin/env python3
"""check_build_depends.py SOURCE-DIR BUILD-DIR JOBS

The unit tests as the package build runs them (debian/rules), traced: every program they
start must come from a package the build gets in a clean chroot, that is from debian/control's
Build-Depends, what those depend on, the Essential packages or build-essential. A program a
test starts that nothing installs there fails the build where Debian builds, though it passes
here. (Files the tests read are not checked: a program reads what it finds, such as the
services of every package installed, and does without where there is none.) Exit 77 when
nothing can be traced.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

source, build, jobs = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]


def fail(text):
    print(text, file=sys.stderr)
    sys.exit(1)


def build_depends():
    """The package names of the Build-Depends field, every alternative, without versions,
    architectures or build profiles."""
    with open(os.path.join(source, "debian", "control"), encoding="utf-8") as f:
        match = re.search(r"^Build-Depends:(.*?)^(?=\S)", f.read(), re.M | re.S)
    if not match:
        fail("debian/control has no Build-Depends")
    return {re.match(r"\s*([a-z0-9][a-z0-9+.-]*)", alt).group(1)
            for dep in match.group(1).split(",") if dep.strip()
            for alt in dep.split("|")}


def installed():
    """Each installed package: (its Depends and Pre-Depends names, whether Essential),
    and what each virtual name is provided by."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Package}\t${db:Status-Status}\t${Essential}\t"
         "${Depends}, ${Pre-Depends}\t${Provides}\n"],
        check=True, capture_output=True, text=True).stdout
    packages, providers = {}, {}
    names = lambda field: {re.match(r"\s*([^\s:(]+)", d).group(1)
                           for part in field.split(",") if part.strip()
                           for d in part.split("|")}
    for line in out.splitlines():
        name, status, essential, depends, provides = line.split("\t")
        if status != "installed":
            continue
        packages[name] = (names(depends), essential == "yes")
        for virtual in names(provides):
            providers.setdefault(virtual, set()).add(name)
    return packages, providers


def closure(roots, packages, providers):
    seen, queue = set(), list(roots)
    while queue:
        name = queue.pop()
        for real in ({name} if name in packages else providers.get(name, set())):
            if real not in seen:
                seen.add(real)
                queue.extend(packages[real][0])
    return seen


def package_build_labels():
    """The labels debian/rules leaves out of the unit tests it runs."""
    with open(os.path.join(source, "debian", "rules"), encoding="utf-8") as f:
        match = re.search(r"ctest .*--label-exclude '([^']+)'", f.read())
    if not match:
        fail("debian/rules runs no ctest --label-exclude '...' this check can repeat")
    return match.group(1)


def traced_paths():
    """The programs of the system the unit tests started."""
    if not shutil.which("strace"):
        print("SKIP: strace is not installed", file=sys.stderr)
        sys.exit(77)
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "trace")
        # ctest started on a directory of its own that names the build's tests, so its logs
        # (Testing/) do not overwrite those of the run this check is part of.
        with open(os.path.join(tmp, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
            f.write(f'subdirs("{build}")\n')
        run = subprocess.run(
            ["strace", "-f", "-qq", "-e", "signal=none", "-e", "trace=execve",
             "-o", log, "ctest", "--test-dir", tmp, "--label-exclude", package_build_labels(),
             "--parallel", jobs, "--output-on-failure"],
            capture_output=True, text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        # A unit test that fails under the tracer's slowness (one with a time limit) still
        # shows what it runs; whether the tests pass is the untraced run's to say.
        if not os.path.exists(log) or "tests passed" not in run.stdout:
            if "ptrace" in run.stderr.lower():
                print("SKIP: this machine does not let strace trace: " + run.stderr, file=sys.stderr)
                sys.exit(77)
            fail("the unit tests did not run under strace:\n" + run.stdout[-4000:] + run.stderr[-2000:])
        paths = set()
        call = re.compile(r'^\d+\s+execve\("([^"]+)".* = 0$')
        with open(log, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = call.match(line)
                if m:
                    paths.add(m.group(1))
    ours = (os.path.realpath(source) + "/", build + "/")
    return {path for path in paths if not os.path.realpath(path).startswith(ours)}


def owners(paths):
    """Which packages hold each path, by its name or the name with the /usr merge undone
    or done; a path no package holds is left out."""
    candidates = {}
    for path in paths:
        real = os.path.realpath(path)
        forms = {path, real}
        for p in (path, real):
            forms.add(p[4:] if p.startswith("/usr/") else "/usr" + p)
        candidates[path] = forms
    every = sorted({f for forms in candidates.values() for f in forms})
    out = subprocess.run(["dpkg-query", "-S", *every], capture_output=True, text=True).stdout
    held = {}
    for line in out.splitlines():
        pkgs, _, path = line.partition(": ")
        if not path.startswith("/") or pkgs.startswith("diversion by"):
            continue
        for pkg in pkgs.split(", "):
            held.setdefault(path, set()).add(pkg.split(":")[0])
    return {path: set().union(*(held.get(f, set()) for f in forms))
            for path, forms in candidates.items() if any(f in held for f in forms)}


packages, providers = installed()
base = {p for p, (_, essential) in packages.items() if essential} | {"build-essential"}
have = closure(build_depends() | base, packages, providers)
programs = traced_paths()
held = owners(programs)
unowned = sorted(programs - held.keys())
if unowned:
    fail("The unit tests run programs no package holds: " + " ".join(unowned))
missing = sorted(f"  {path} ({', '.join(sorted(pkgs))})" for path, pkgs in held.items() if not pkgs & have)
if missing:
    fail("The unit tests run programs that Build-Depends does not bring in a clean build:\n" + "\n".join(missing))
print("The unit tests run, each from Build-Depends or the base of every build: " + " ".join(sorted(programs)))
