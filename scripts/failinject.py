#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""System-call failure injection for the file-writing, moving and deleting commands of qbl.

Each scenario is a command run on files the harness sets up in a scratch directory. A clean run
under strace lists every system call of interest that touches the scenario's own files (the
scratch directory, its TMPDIR and, for cross-device trash moves, a trash directory on /dev/shm).
Then the command is run again once per such call and per error, with strace failing exactly that
call (when=N, counted per system call and per process, the way strace counts) or, for a disk
that stays full, that call and every later one of its kind (when=N+). The result is held against
the promise of the library and the tool:

  * nothing crashes (no death by a signal, no sanitizer report) or hangs (timeout);
  * the failure is reported (exit status non-zero and a message on standard error) unless the
    result equals the clean run's; an interrupted call (EINTR) changes nothing at all;
  * no data is lost: sources unchanged, every other file complete (as in the clean run) or as it
    was before, a moved file complete in exactly one place, no stray files.

The calls are counted from strace's own view of the process rather than through a preloaded
shim: the kernel boundary sees every call, whether the library, the C++ runtime or the C
library's internals (stdio, directory streams) make it, and it needs no cooperation from the
code under test. Because strace's path filter (-P) only matches exact names and the files being
written get random temporary names, the harness counts the calls itself from the clean run's
trace (-y prints the path behind every descriptor) and checks in every injected run that the
call strace failed was the intended one.

A case is named SCENARIO|SYSCALL|FILE#K|ERROR: the K-th call of SYSCALL on FILE (relative to the
scratch directory, random parts of temporary names replaced by X), and ERROR one of EIO, ENOSPC,
ENOSPC+ (from that call on), EACCES, ENOENT, EINTR. The signal scenarios interrupt every third
read and write from the first one on the scenario's files (SCENARIO|read+write|every-third|SIGNALS).

Known failures are listed in an expected-failures file, one fnmatch pattern of case names per
line followed by the reason. They are reported apart; a pattern that no longer matches a failing
case is reported so that the list shrinks with every fix.
"""

import argparse
import concurrent.futures
import fnmatch
import hashlib
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

FIXED_TIME = 978350400  # 2001-01-01 12:00 UTC, the time of every file the harness creates

# The system calls watched; the error list of each says which errors a real system gives it.
PATH_CALLS = {"open", "openat", "rename", "renameat", "renameat2", "link", "linkat", "unlink",
              "unlinkat", "mkdir", "mkdirat", "rmdir", "stat", "lstat", "newfstatat", "statx",
              "utimensat", "fchmodat", "symlink", "symlinkat", "readlink", "readlinkat",
              "access", "faccessat", "faccessat2", "chmod"}
FD_CALLS = {"read", "pread64", "write", "pwrite64", "close", "fsync", "fdatasync",
            "copy_file_range", "sendfile", "getdents64", "fstat", "fchmod", "ftruncate",
            "fallocate"}
SYSCALLS = sorted(PATH_CALLS | FD_CALLS)
# Calls that need room on the device: ENOSPC once and from the N-th call on.
SPACE_CALLS = {"write", "pwrite64", "copy_file_range", "sendfile", "fallocate", "ftruncate",
               "fsync", "fdatasync", "close", "mkdir", "mkdirat", "link", "linkat", "symlink",
               "symlinkat", "rename", "renameat", "renameat2"}
# Calls that a signal can interrupt on Linux (slow devices, FIFOs, network file systems).
EINTR_CALLS = {"read", "pread64", "write", "pwrite64", "open", "openat", "close", "fsync",
               "fdatasync", "copy_file_range", "sendfile", "ftruncate", "fallocate"}


def errors_for(call, line):
    """The errors injected into one call of the clean trace."""
    errs = ["EIO"]
    creating = call not in ("open", "openat") or "O_CREAT" in line
    if call in SPACE_CALLS or (call in ("open", "openat") and creating):
        errs += ["ENOSPC", "ENOSPC+"]
    if call in PATH_CALLS or call in ("fchmod",):
        errs += ["EACCES", "ENOENT"]
    if call in EINTR_CALLS:
        errs.append("EINTR")
    return errs


# ---------------------------------------------------------------------------------------------
# Scenarios. setup(s) creates the files under s.work and returns nothing; the scenario names its
# sources (never changed), the files it moves (complete in exactly one place afterwards) and
# its command line ({W} the work directory, {X} the trash's data home).


class Scenario:
    def __init__(self, name, argv, setup, sources=(), moved=(), xdev=False, stdout_file=None,
                 quick=False, long=False):
        self.name = name
        self.argv = argv
        self.setup = setup
        self.sources = list(sources)
        self.moved = list(moved)
        self.xdev = xdev
        self.stdout_file = stdout_file
        self.quick = quick
        self.long = long


def write_file(path, data, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def pattern_bytes(size, seed):
    """Deterministic, incompressible-looking bytes."""
    out = bytearray()
    block = hashlib.sha256(seed.encode()).digest()
    while len(out) < size:
        block = hashlib.sha256(block).digest()
        out += block
    return bytes(out[:size])


def setup_cp(w):
    write_file(f"{w}/src.bin", pattern_bytes(307200, "cp"), 0o640)


def setup_cp_over(w):
    setup_cp(w)
    write_file(f"{w}/dst.bin", b"the old destination\n" * 50)


def setup_tree(w):
    write_file(f"{w}/src/a.txt", b"alpha\n" * 100)
    write_file(f"{w}/src/big.bin", pattern_bytes(1 << 20, "tree"))
    write_file(f"{w}/src/sub/b.txt", b"beta\n" * 10)
    write_file(f"{w}/src/sub/deep/c.bin", pattern_bytes(70000, "deep"))
    os.symlink("a.txt", f"{w}/src/link")


def setup_rmtree(w):
    setup_tree(w)
    os.rename(f"{w}/src", f"{w}/victim")


def setup_trash(w):
    write_file(f"{w}/doc.bin", pattern_bytes(70000, "trash"))


CSV = "".join(f"{i},{(i * 7919) % 101},name{i % 13}\n" for i in range(400)).encode()


def setup_csv(w):
    write_file(f"{w}/in.csv", CSV)


def setup_csv_over(w):
    setup_csv(w)
    write_file(f"{w}/out.xml", b"<old/>\n" * 30)


def setup_sort(w):
    setup_csv(w)
    write_file(f"{w}/sorted.csv", b"")


LABEL_BLOCK = ("<custtextlbl>\n  <id>old{0}</id>\n  <caption>kept {0}</caption>\n"
               "</custtextlbl>\n")


def setup_label(w):
    write_file(f"{w}/labels.xml", (LABEL_BLOCK.format(1) + LABEL_BLOCK.format(2)).encode())


def setup_palette(w):
    write_file(f"{w}/pal.txt", b"the old palette\n" * 40)


def setup_png(w):
    write_file(f"{w}/pic.png", b"not yet a picture\n" * 20)


def setup_append(w):
    write_file(f"{w}/journal.txt", b"first line\r\nsecond line\r\n")


ASC = b"a spectrum\r\n12\r\n7\r\nTRUE FALSE TRUE FALSE\r\n" + b"1 2 3\r\n" * 200


def setup_asc(w):
    write_file(f"{w}/data.asc", ASC)


def setup_nothing(w):
    pass


SCENARIOS = [
    Scenario("cp-new", ["cp", "{W}/src.bin", "{W}/dst.bin"], setup_cp, ["src.bin"], quick=True),
    Scenario("cp-over", ["cp", "--attrib", "{W}/src.bin", "{W}/dst.bin"], setup_cp_over,
             ["src.bin"], quick=True),
    Scenario("cptree", ["cptree", "{W}/src", "{W}/out/copy"], setup_tree,
             ["src/a.txt", "src/big.bin", "src/sub/b.txt", "src/sub/deep/c.bin", "src/link"],
             quick=True, long=True),
    Scenario("rmtree", ["rmtree", "--yes", "{W}/victim"], setup_rmtree, quick=True),
    Scenario("trash", ["trash", "{W}/doc.bin"], setup_trash, moved=["doc.bin"], quick=True),
    Scenario("trash-xdev", ["trash", "{W}/doc.bin"], setup_trash, moved=["doc.bin"], xdev=True,
             quick=True),
    Scenario("table-convert", ["table", "convert", "{W}/in.csv", "{W}/out.xml"], setup_csv_over,
             ["in.csv"], quick=True),
    Scenario("table-convert-new", ["table", "convert", "{W}/in.csv", "{W}/out.xml"], setup_csv,
             ["in.csv"]),
    Scenario("table-sort", ["table", "sort", "{W}/in.csv", "--col", "2", "--sec", "1"],
             setup_sort, ["in.csv"], stdout_file="sorted.csv", long=True),
    Scenario("label-write", ["label", "write", "{W}/labels.xml", "--id", "new", "--caption",
                             "fresh"], setup_label, quick=True),
    Scenario("label-append", ["label", "write", "{W}/labels.xml", "--id", "new", "--caption",
                              "fresh", "--append"], setup_label, quick=True),
    Scenario("palette", ["palette", "--anchors", "Geo1", "--size", "2000", "-o", "{W}/pal.txt"],
             setup_palette, quick=True),
    Scenario("marks", ["marks", "-o", "{W}/pic.png", "--zoom", "1"], setup_png),
    Scenario("frame", ["frame", "-o", "{W}/pic.png", "--style", "raised"], setup_png,
             quick=True),
    Scenario("append", ["append", "{W}/journal.txt", "third line", "fourth line"],
             setup_append, quick=True),
    Scenario("append-new", ["append", "{W}/new.txt", "only line"], setup_nothing),
    Scenario("asc", ["asc", "{W}/data.asc"], setup_asc, ["data.asc"], quick=True),
    Scenario("asc-stream", ["asc", "--stream", "{W}/data.asc"], setup_asc, ["data.asc"]),
]


# ---------------------------------------------------------------------------------------------
# One run: a fresh scratch tree, the command under strace, the state afterwards.


class Sandbox:
    """The scratch directories of one run: work (the command's files), tmp (its TMPDIR), home,
    and the trash's data home, on /dev/shm for cross-device scenarios."""

    def __init__(self, base, scen, tag):
        self.root = tempfile.mkdtemp(prefix=f"{scen.name}.{tag}.", dir=base)
        self.work = os.path.join(self.root, "work")
        self.tmp = os.path.join(self.root, "tmp")
        self.home = os.path.join(self.root, "home")
        if scen.xdev:
            self.xdg = tempfile.mkdtemp(prefix="qbl-failinject.", dir="/dev/shm")
        else:
            self.xdg = os.path.join(self.root, "xdg")
        for d in (self.work, self.tmp, self.home, self.xdg):
            os.makedirs(d, exist_ok=True)
        scen.setup(self.work)
        for d, _, files in os.walk(self.work):
            for f in files:
                p = os.path.join(d, f)
                if not os.path.islink(p):
                    os.utime(p, (FIXED_TIME, FIXED_TIME))

    def roots(self):
        """The places the command's own files live, by the name used in state listings."""
        return {"": self.root} if self.xdg.startswith(self.root) else \
            {"": self.root, "SHM": self.xdg}

    def prefixes(self):
        return [self.root + "/", self.xdg + "/"] if not self.xdg.startswith(self.root) else \
            [self.root + "/"]

    def relative(self, path):
        for label, r in self.roots().items():
            if path == r or path.startswith(r + "/"):
                rel = path[len(r) + 1:] or "."
                return f"{label}:{rel}" if label else rel
        return None

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)
        if not self.xdg.startswith(self.root):
            shutil.rmtree(self.xdg, ignore_errors=True)


TEMP_NAME = re.compile(r"(\.qbl-|\.tmp|tmp\.?|-)([A-Za-z0-9]{6})(?=$|/)")


def normalize(rel):
    """A path with the random part of temporary names replaced, so cases match across runs."""
    return TEMP_NAME.sub(lambda m: m.group(1) + "XXXXXX", rel)


def snapshot(box):
    """Every entry under the sandbox: kind, content hash, permission bits, and whether a file
    kept the harness's time. Info files of the trash are compared without their date."""
    state = {}
    for label, r in box.roots().items():
        for d, dirs, files in os.walk(r):
            for name in dirs + files:
                p = os.path.join(d, name)
                rel = box.relative(p)
                st = os.lstat(p)
                if stat.S_ISLNK(st.st_mode):
                    state[rel] = ("link", os.readlink(p))
                elif stat.S_ISDIR(st.st_mode):
                    state[rel] = ("dir",)
                else:
                    with open(p, "rb") as f:
                        data = f.read()
                    if p.endswith(".trashinfo"):
                        data = re.sub(rb"DeletionDate=[^\n]*", b"DeletionDate=", data)
                    # Files that record a path (the trash's info files) name the sandbox.
                    for other, mark in ((box.xdg, b"{X}"), (box.root, b"{R}")):
                        data = data.replace(other.encode(), mark)
                    state[rel] = ("file", hashlib.sha256(data).hexdigest(), len(data),
                                  st.st_mode & 0o7777, int(st.st_mtime) == FIXED_TIME)
    return state


def describe(entry):
    if entry is None:
        return "absent"
    if entry[0] == "file":
        return f"{entry[2]} bytes mode {entry[3]:o}{'' if entry[4] else ' new time'}"
    return entry[0]


class Run:
    def __init__(self):
        self.status = None      # exit status, or -signal
        self.killed = None      # signal name from strace
        self.timeout = False
        self.stdout = b""
        self.stderr = b""
        self.trace = ""
        self.state = None
        self.initial = None


def run_command(opts, scen, tag, inject=None, trace_calls=None):
    """Runs the scenario once under strace; inject is a list of -e inject= expressions."""
    box = Sandbox(opts.scratch, scen, tag)
    r = Run()
    r.box = box
    r.initial = snapshot(box)
    argv = [a.replace("{W}", box.work).replace("{X}", box.xdg) for a in scen.argv]
    log = os.path.join(box.root, "strace.log")
    cmd = [opts.strace, "-f", "-qq", "-y", "-s", "0", "-o", log,
           "-e", "trace=" + ",".join(trace_calls or SYSCALLS)]
    for expr in inject or []:
        cmd += ["-e", "inject=" + expr]
    cmd += ["--", opts.tool] + argv
    env = dict(os.environ, TMPDIR=box.tmp, HOME=box.home, XDG_DATA_HOME=box.xdg, LC_ALL="C.UTF-8",
               ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:exitcode=99",
               UBSAN_OPTIONS="halt_on_error=1:exitcode=98:print_stacktrace=1")
    out = open(os.path.join(box.work, scen.stdout_file), "r+b") if scen.stdout_file else \
        subprocess.PIPE
    try:
        p = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.PIPE,
                             env=env, cwd=box.home, start_new_session=True)
        try:
            so, se = p.communicate(timeout=opts.timeout)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            so, se = p.communicate()
            r.timeout = True
        r.status = p.returncode
        r.stdout = so or b""
        r.stderr = se or b""
    finally:
        if out is not subprocess.PIPE:
            out.close()
    with open(log, errors="replace") as f:
        r.trace = f.read()
    os.unlink(log)
    m = re.search(r"\+\+\+ killed by (SIG\w+)", r.trace)
    if m:
        r.killed = m.group(1)
    r.state = snapshot(box)
    if scen.stdout_file:
        with open(os.path.join(box.work, scen.stdout_file), "rb") as f:
            r.stdout = f.read()
    return r


# ---------------------------------------------------------------------------------------------
# The clean trace: which calls touch the scenario's files.

CALL_LINE = re.compile(r"^(\d+)\s+(?:<\.\.\. )?([a-z0-9_]+)\(")


def call_target(box, line, call):
    """The scenario file a traced call touches (relative, normalized), or None."""
    found = []
    line = re.sub(r"AT_FDCWD<[^<>]*>", "AT_FDCWD", line)
    for m in re.finditer(r'"((?:[^"\\]|\\.)*)"|<([^<>]*)>', line):
        path = m.group(1) if m.group(1) is not None else m.group(2)
        if path is None:
            continue
        rel = box.relative(path)
        if rel is not None:
            found.append(normalize(rel))
    if not found:
        return None
    if call in ("rename", "renameat", "renameat2", "link", "linkat", "symlink", "symlinkat"):
        return "->".join(dict.fromkeys(found))
    return found[0]


def relevant_calls(box, trace):
    """(pid order, call, ordinal of the call in its process, target, K, line) for every call on
    the scenario's files, in trace order."""
    counts, seen, pids, result = {}, {}, {}, []
    for line in trace.splitlines():
        if " resumed>" in line:
            continue
        m = CALL_LINE.match(line)
        if not m:
            continue
        pid, call = m.group(1), m.group(2)
        if call not in SYSCALLS:
            continue
        pids.setdefault(pid, len(pids))
        key = (pid, call)
        counts[key] = counts.get(key, 0) + 1
        target = call_target(box, line, call)
        if target is None:
            continue
        k = seen[(pid, call, target)] = seen.get((pid, call, target), 0) + 1
        result.append((pids[pid], call, counts[key], target, k, line))
    return result


def injected_lines(trace):
    return [re.sub(r"AT_FDCWD<[^<>]*>", "AT_FDCWD", l) for l in trace.splitlines()
            if "(INJECTED)" in l]


# ---------------------------------------------------------------------------------------------
# The verdict of one injected run against the clean run.


def stderr_failed(trace):
    """Whether the injection also failed the writes to standard error (a full disk from the N-th
    write on fails them too): a missing message is then no fault of the command."""
    return re.search(r"^\d+\s+write\(2<.*\(INJECTED\)$", trace, re.M) is not None


def judge(scen, clean, r, expect_clean):
    """The list of broken promises (empty: the run kept the promise)."""
    problems = []
    sanitizer = re.search(rb"(AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
                          rb"LeakSanitizer)", r.stderr)
    if r.timeout:
        return ["hang"]
    if r.killed or (r.status is not None and r.status < 0) or sanitizer:
        what = r.killed or (f"signal {-r.status}" if r.status < 0 else "sanitizer report")
        return [f"crash ({what})"]
    same = r.state == clean.state and r.stdout == clean.stdout
    if expect_clean:
        if r.status != 0 or not same:
            problems.append("interrupted call changed the result"
                            f" (exit {r.status}{', different files' if not same else ''})")
    elif r.status == 0 and not same:
        problems.append("silent success (exit 0, result differs from the clean run)")
    elif r.status != 0 and not r.stderr.strip() and not stderr_failed(r.trace):
        problems.append(f"no message (exit {r.status}, nothing on stderr)")
    if r.status not in (0, 1) and not expect_clean:
        problems.append(f"exit status {r.status} (failures give 1)")
    problems += data_problems(scen, clean, r)
    return problems


def problem_kind(problem):
    """The column of the summary a broken promise counts in."""
    for start, kind in (("crash", "crashes"), ("hang", "hangs"), ("silent", "silent"),
                        ("no message", "silent"), ("interrupted", "silent"),
                        ("data lost", "lost"), ("stray", "stray")):
        if problem.startswith(start):
            return kind
    return "other"


def data_problems(scen, clean, r):
    out = []
    init, done, now = r.initial, clean.state, r.state
    for src in scen.sources:
        if now.get(src) != init.get(src):
            out.append(f"data lost: source {src} changed ({describe(now.get(src))})")
    moved_hashes = {init[m][1]: m for m in scen.moved if m in init}
    for h, m in moved_hashes.items():
        places = [p for p, e in now.items() if e[0] == "file" and e[1] == h]
        if len(places) == 0:
            out.append(f"data lost: moved file {m} complete nowhere")
        elif len(places) > 1:
            out.append(f"stray file: moved file {m} complete in {len(places)} places")
    for p in sorted(set(init) | set(done) | set(now)):
        if p in scen.sources:
            continue
        if r.status != 0 and scen.stdout_file and p == f"work/{scen.stdout_file}":
            continue  # standard output cannot be written beside: a failure may leave it cut
        e = now.get(p)
        if e == init.get(p) or e == done.get(p):
            continue
        if p not in init and p not in done:
            if e[0] == "file" and e[1] in moved_hashes:
                continue  # counted by the moved-file check
            out.append(f"stray file: {normalize(p)} ({describe(e)})")
        elif e is None:
            out.append(f"data lost: {p} removed")
        elif e[0] == "file" and any(o and o[:3] == e[:3] for o in (init.get(p), done.get(p))):
            out.append(f"wrong attributes: {p} is {describe(e)}; before"
                       f" {describe(init.get(p))}, clean run {describe(done.get(p))}")
        else:
            out.append(f"data lost: {p} is {describe(e)}; before {describe(init.get(p))},"
                       f" clean run {describe(done.get(p))}")
    # An info file of the trash without the file it describes.
    for p in now:
        m = re.match(r"(.*Trash)/info/(.*)\.trashinfo$", p)
        if m and f"{m.group(1)}/files/{m.group(2)}" not in now:
            out.append(f"stray file: {normalize(p)} without its file")
    return list(dict.fromkeys(out))


# ---------------------------------------------------------------------------------------------
# Driving the cases.


class Case:
    def __init__(self, scen, name, inject, expect_clean, call_line):
        self.scen = scen
        self.name = name
        self.inject = inject
        self.expect_clean = expect_clean
        self.call_line = call_line
        self.problems = []
        self.missed = False
        self.command = ""


def plan_cases(opts, scen, clean):
    cases = []
    calls = relevant_calls(clean.box, clean.trace)
    for _, call, n, target, k, line in calls:
        if opts.quick and k != 1:
            continue  # the CI subset: the first call of each kind on each file
        for err in errors_for(call, line):
            if opts.quick and err not in ("EIO", "ENOSPC+", "EINTR"):
                continue
            when = f"{n}+" if err.endswith("+") else f"{n}"
            expr = f"{call}:error={err.rstrip('+')}:when={when}"
            name = f"{scen.name}|{call}|{target}#{k}|{err}"
            cases.append(Case(scen, name, [expr], err == "EINTR", line))
    if scen.long:
        firsts = {}
        for _, call, n, _, _, _ in relevant_calls(clean.box, clean.trace):
            if call in ("read", "write") and call not in firsts:
                firsts[call] = n
        if firsts:
            exprs = [f"{c}:error=EINTR:when={n}+3" for c, n in sorted(firsts.items())]
            cases.append(Case(scen, f"{scen.name}|read+write|every-third|SIGNALS", exprs, True,
                              "every third read and write from the first on the files"))
    return cases


def run_case(opts, case, clean):
    calls = sorted({e.split(":")[0] for e in case.inject} | set(SYSCALLS))
    r = run_command(opts, case.scen, "inj", case.inject, calls)
    try:
        hits = injected_lines(r.trace)
        on_files = any(r.box.relative(a or b) is not None for l in hits
                       for a, b in re.findall(r'"([^"]*)"|<([^<>]*)>', l))
        if not on_files and not case.name.endswith("SIGNALS"):
            # The process took another path before the counted call: no verdict on the code.
            case.missed = True
            return case
        case.problems = judge(case.scen, clean, r, case.expect_clean)
        case.command = "qbl " + " ".join(case.scen.argv) + "  [strace -e inject=" + \
            " -e inject=".join(case.inject) + "]"
        if case.problems:
            case.stderr = r.stderr.decode(errors="replace").strip().splitlines()[-1:] or [""]
    finally:
        if not opts.keep:
            r.box.remove()
    return case


def other_device(path, than):
    try:
        return os.stat(path).st_dev != os.stat(than).st_dev and os.access(path, os.W_OK)
    except OSError:
        return False


def load_expected(path):
    patterns = []
    if not path or not os.path.exists(path):
        return patterns
    with open(path) as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            pat, _, reason = line.partition(" ")
            patterns.append((pat, reason.strip()))
    return patterns


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--tool", required=True, help="the qbl executable")
    ap.add_argument("--quick", action="store_true", help="the CI subset")
    ap.add_argument("--expected", help="the expected-failures list")
    ap.add_argument("--only", action="append", default=[], help="scenario name (repeatable)")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--timeout", type=float, default=30.0)
    ap.add_argument("--strace", default=shutil.which("strace") or "strace")
    ap.add_argument("--keep", action="store_true", help="keep the scratch trees")
    ap.add_argument("--list", action="store_true", help="list the cases, run none")
    ap.add_argument("--strict", action="store_true",
                    help="also fail when an expected failure now passes")
    opts = ap.parse_args()
    opts.tool = os.path.abspath(opts.tool)
    opts.scratch = tempfile.mkdtemp(prefix="qbl-failinject.")
    expected = load_expected(opts.expected)
    scens = [s for s in SCENARIOS if (not opts.only or s.name in opts.only)
             and (s.quick or not opts.quick)]
    if not other_device("/dev/shm", opts.scratch):
        print("failinject: /dev/shm is missing or on the scratch directory's file system; the"
              " cross-device scenarios are left out", file=sys.stderr)
        scens = [s for s in scens if not s.xdev]
    started = time.time()
    rows, failing = [], []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
            for scen in scens:
                clean = run_command(opts, scen, "clean")
                if clean.status != 0 or clean.killed:
                    print(f"failinject: the clean run of {scen.name} failed (exit {clean.status}):"
                          f" {clean.stderr.decode(errors='replace').strip()}", file=sys.stderr)
                    return 1
                cases = plan_cases(opts, scen, clean)
                if opts.list:
                    for c in cases:
                        print(c.name, " ".join(c.inject))
                    clean.box.remove()
                    continue
                done = list(pool.map(lambda c: run_case(opts, c, clean), cases))
                clean.box.remove()
                row = {"scenario": scen.name, "points": len({c.name.rsplit("|", 1)[0]
                                                              for c in done}),
                       "runs": len(done), "crashes": 0, "hangs": 0, "silent": 0, "lost": 0,
                       "stray": 0, "other": 0, "missed": 0}
                for c in done:
                    if c.missed:
                        row["missed"] += 1
                        continue
                    kinds = {problem_kind(p) for p in c.problems}
                    for kind in kinds:
                        row[kind] += 1
                    if c.problems:
                        failing.append(c)
                rows.append(row)
                print(f"failinject: {scen.name}: {len(done)} runs, "
                      f"{sum(1 for c in done if c.problems)} broke the promise", file=sys.stderr)
    finally:
        if not opts.keep:
            shutil.rmtree(opts.scratch, ignore_errors=True)
    if opts.list:
        return 0
    return report(opts, rows, failing, expected, time.time() - started)


def report(opts, rows, failing, expected, seconds):
    cols = ["scenario", "points", "runs", "crashes", "hangs", "silent", "lost", "stray",
            "other", "missed"]
    heads = ["Scenario", "Injection points", "Runs", "Crashes", "Hangs", "Silent", "Data lost",
             "Stray files", "Other", "Missed"]
    print("| " + " | ".join(heads) + " |")
    print("|" + "---|" * len(heads))
    total = {c: 0 for c in cols[1:]}
    for row in rows:
        print("| " + " | ".join(str(row[c]) for c in cols) + " |")
        for c in cols[1:]:
            total[c] += row[c]
    print("| all | " + " | ".join(str(total[c]) for c in cols[1:]) + " |")
    print(f"\n{len(rows)} scenarios, {total['runs']} runs in {seconds:.0f} s. Silent: exit 0 with"
          " a result other than the clean run's, a failure without a message, or an interrupted"
          " call that changed the result. Missed: the process took another path before the"
          " counted call, so nothing was failed.")
    unexpected, known = [], []
    used = set()
    for c in failing:
        match = next((p for p, _ in expected if fnmatch.fnmatchcase(c.name, p)), None)
        (known if match else unexpected).append(c)
        if match:
            used.add(match)
    if known:
        print(f"\nExpected failures ({len(known)} cases, listed in the expected-failures file):")
        for c in known:
            print(f"  {c.name}: {'; '.join(c.problems)}")
    # Only a full run tries every case a line can match.
    ran = [row["scenario"] for row in rows]
    stale = [] if opts.quick else [
        (p, why) for p, why in expected
        if p not in used and any(fnmatch.fnmatchcase(n, p.split("|")[0]) for n in ran)]
    if stale:
        print("\nExpected failures that no longer fail (remove them from the list):")
        for p, why in stale:
            print(f"  {p}  ({why})")
    if unexpected:
        print(f"\nFAILURES ({len(unexpected)} cases):")
        for c in unexpected:
            print(f"  {c.name}\n    {c.command}\n    call: {c.call_line.strip()[:200]}\n"
                  f"    broke: {'; '.join(c.problems)}\n"
                  f"    stderr: {(getattr(c, 'stderr', None) or [''])[0][:200]}")
    return 1 if unexpected or (opts.strict and stale) else 0


if __name__ == "__main__":
    sys.exit(main())
