#!/usr/bin/env python3
"""hashgrade over the zoo of students (tests/grader/zoo).

Each wrong student is caught, with the failure and diagnosis its mistake
calls for, and shrunk to a session of a few lines that, replayed by hand
against the real program, still shows the difference. The correct students
(Python and C) and the project's own programs pass. Where a student hangs,
crashes or writes without end, nothing of its runs is left behind: every
process of its process groups is gone once hashgrade has returned. So is
every process that a run left outside its group (zoo/leave_behind), on
Linux, while the student is still graded as it should be. And where
hashgrade itself is stopped by a signal while runs of a student that sleeps
are under way, it ends at once, as killed by that signal, with no report,
no process of its runs left and no run's folder.

Usage: zoo_test.py HASHGRADE DIRECTHASH PROBEHASH ZOO_BUILT ZOO_SOURCES [NAME...]
  (NAME: only the students named; all of them without)
"""

import concurrent.futures
import json
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse
import uuid

HASHGRADE, DIRECTHASH, PROBEHASH, BUILT, SOURCES = sys.argv[1:6]
ONLY = set(sys.argv[6:])
REAL = {"directhash": DIRECTHASH, "probehash": PROBEHASH}
SEED = "1"
SESSIONS = 200  # of a wrong student: hashgrade's own default
WORKERS = int(os.environ.get("ZOO_WORKERS", "3"))

# The sentences of the diagnoses, as docs/grading.md gives them.
DIAGNOSES = {
    "line-ends": r"your lines end with LF; this program's end with CR LF",
    "prompt-space": r'your prompt "[^"]*[^ "]" lacks its trailing space',
    "count-off-by-one": r"your comparison count is off by one: yours is \d+,"
    r" this program's is \d+",
    "signed-byte-sum": r"a byte above 127 counts as negative in your byte sum"
    r" \(a signed char\): the index of .+ is \d+, yours is \d+",
    "no-wrap": r"your probing does not wrap from slot 11 to slot 0",
    "missing-conflikt": r'your program does not write "CONFLIKT" and ask'
    r" again when the text's slot is taken",
    "search-stops-early": r"your search stops at the first taken slot; this"
    r" program probes on to the word or a free slot",
    "empty-word": r"your program takes an empty line as a word; this program"
    r" asks for the word again",
    "wrong-slot": r"a text is stored in the wrong slot: this program writes"
    r" .+, yours writes .+",
}


def c(name):
    return [os.path.join(BUILT, name)]


def py(name):
    # -S: no site packages to look for at each start, which would be most
    # of a short session's time.
    return [sys.executable, "-S", os.path.join(SOURCES, name)]


class Wrong:
    """A student with one mistake: what hashgrade must find in it. The time
    limit is well above any run's, so that a loaded machine fails none,
    unless the mistake is about time."""

    def __init__(self, name, program, command, kinds, diagnosis=None,
                 lines=6, options=("--timeout", "10"), limits=False):
        self.name, self.program, self.command = name, program, command
        self.kinds, self.diagnosis, self.lines = kinds, diagnosis, lines
        self.options, self.limits = list(options), limits


class Right:
    """A student that agrees with the real program in every session; with
    `leaves` (a HOW of zoo/leave_behind), one each of whose runs leaves a
    process behind outside its process group."""

    def __init__(self, name, program, command, sessions, leaves=None):
        self.name, self.program, self.command = name, program, command
        self.sessions, self.leaves = sessions, leaves


class Stopped:
    """A student whose program sleeps without reading, each run of which
    leaves a process behind (a HOW of zoo/leave_behind), graded by a
    hashgrade that is sent `stop` while runs are under way; and `ignored`
    before it, where hashgrade starts with that signal ignored."""

    def __init__(self, name, stop, leaves, ignored=None):
        self.name, self.stop, self.leaves = name, stop, leaves
        self.ignored = ignored


ZOO = [
    Wrong("lf_line_ends", "directhash", c("lf_line_ends"), {"output"},
          "line-ends", lines=1),
    Wrong("prompt_without_space", "directhash", py("prompt_without_space.py"),
          {"output"}, "prompt-space", lines=3),
    Wrong("home_counted_twice", "probehash", c("home_counted_twice"),
          {"output"}, "count-off-by-one", lines=5),
    Wrong("search_stops_at_first_taken", "probehash",
          py("search_stops_at_first_taken.py"), {"output"},
          "search-stops-early", lines=5),
    Wrong("signed_byte_sum", "directhash", c("signed_byte_sum"), {"output"},
          "signed-byte-sum", lines=3),
    Wrong("no_wrap", "probehash", c("no_wrap"), {"output"}, "no-wrap",
          lines=5),
    Wrong("conflikt_stores_anyway", "directhash",
          py("conflikt_stores_anyway.py"), {"output"}, "missing-conflikt",
          lines=5),
    Wrong("empty_word_not_asked_again", "probehash",
          py("empty_word_not_asked_again.py"), {"output"}, "empty-word",
          lines=3),
    # A second: its hanging runs end soon, and no other run of a C program
    # comes near it, even on a loaded machine.
    Wrong("hang_at_end", "directhash", c("hang_at_end"),
          {"timeout", "no-stop"}, lines=2, options=["--timeout", "1"],
          limits=True),
    Wrong("crash_on_long_line", "directhash", c("crash_on_long_line"),
          {"crash"}, lines=3, limits=True),
    Wrong("endless_output", "directhash", py("endless_output.py"),
          {"endless-output"}, lines=1, limits=True),
    # The input's odd bytes, which the link's lines alone cannot carry.
    Wrong("lone_cr_ends_line", "directhash", c("lone_cr_ends_line"),
          {"output"}, "wrong-slot", lines=3),
    Wrong("byte_26_in_text", "directhash", c("byte_26_in_text"), {"output"},
          "wrong-slot", lines=2),
    Wrong("last_line_lost", "directhash", c("last_line_lost"),
          {"output", "early-exit"}, lines=2),
    Right("directhash.py", "directhash", py("directhash.py"), 1000),
    Right("probehash.py", "probehash", py("probehash.py"), 200),
    Right("directhash_c", "directhash", c("directhash_c"), 200),
    Right("probehash_c", "probehash", c("probehash_c"), 200),
    Right("the project's directhash", "directhash", [DIRECTHASH], 200),
    Right("the project's probehash", "probehash", [PROBEHASH], 200),
    Right("leaves setsid", "directhash", c("directhash_c"), 100, "setsid"),
    Right("leaves setsid-fork", "directhash", c("directhash_c"), 100,
          "setsid-fork"),
    Right("leaves setpgid", "directhash", c("directhash_c"), 100, "setpgid"),
    Stopped("stopped by SIGINT", signal.SIGINT, "setsid-fork"),
    Stopped("stopped by SIGTERM", signal.SIGTERM, "setpgid"),
    Stopped("stopped by SIGHUP", signal.SIGHUP, "setsid"),
    Stopped("stopped by SIGQUIT", signal.SIGQUIT, "setsid"),
    # (As under nohup: the hangup is not for it.)
    Stopped("SIGHUP ignored, SIGTERM", signal.SIGTERM, "setsid",
            ignored=signal.SIGHUP),
]


class Failed(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failed(what)


def check_shape(report, program, sessions):
    """The JSON report's fields, as docs/grading.md gives them."""
    expect(report.get("hashgrade") == 1, "no \"hashgrade\": 1")
    expect(report.get("program") == program, "program is not " + program)
    expect(isinstance(report.get("command"), list), "command is no list")
    expect(report.get("seed") == SEED, "seed is not the string " + SEED)
    expect(report.get("sessions") == sessions, "sessions is not %d" % sessions)
    expect(isinstance(report.get("passed"), int), "passed is no integer")
    expect(report.get("lenient") is False, "lenient is not false")
    cases = report.get("cases")
    expect(isinstance(cases, list) and cases, "cases is no list")
    for case in cases:
        expect(set(case) >= {"name", "sessions", "passed"}, "a case lacks keys")
    expect(sum(case["sessions"] for case in cases) == sessions,
           "the cases' sessions do not add up")
    expect(report.get("verdict") in ("agrees", "differs"), "verdict unknown")
    failure = report.get("failure")
    if report["verdict"] == "agrees":
        expect(failure is None, "failure is not null where all agree")
        expect(report["passed"] == sessions, "not all sessions passed")
        return
    expect(report["passed"] < sessions, "all passed, yet it differs")
    expect(isinstance(failure, dict), "failure is no object")
    for key in ("session", "case", "kind", "message", "diagnosis_id",
                "diagnosis", "offset", "line", "column", "expected_context",
                "actual_context", "exit_status", "signal", "stderr",
                "shrunk"):
        expect(key in failure, "failure lacks " + key)
    at_byte = failure["offset"] is not None
    for key in ("line", "column"):
        expect((failure[key] is not None) == at_byte,
               key + " and offset are not null together")
    expect((failure["exit_status"] is None) != (failure["signal"] is None)
           or failure["kind"] in ("timeout", "endless-output", "no-stop"),
           "neither an exit status nor a signal")
    shrunk = failure["shrunk"]
    expect(isinstance(shrunk.get("lines"), list), "shrunk.lines is no list")
    expect(isinstance(shrunk.get("runs"), int), "shrunk.runs is no integer")
    expect(("?program=%s#script=" % program) in shrunk.get("link", ""),
           "the link does not open the page with a script")


def link_fields(link):
    """The fields after the link's #, each percent-decoded to bytes."""
    fragment = link.split("#", 1)[1]
    return {
        name: urllib.parse.unquote_to_bytes(value)
        for name, value in (field.split("=", 1)
                            for field in fragment.split("&"))
    }


def replay(program, command, data):
    """Both programs' output for the input bytes `data`."""
    real = subprocess.run([REAL[program]], input=data, capture_output=True)
    try:
        student = subprocess.run(command, input=data, capture_output=True,
                                 timeout=5, start_new_session=True)
    except subprocess.TimeoutExpired:
        return real.stdout, None
    return real.stdout, student


def alive_in_groups(groups):
    """The processes still running (not dead or zombies) in the groups."""
    alive = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z" and int(fields[2]) in groups:
            alive.append(int(entry))
    return alive


def alive_with(marker):
    """The processes still running with `marker` among their arguments,
    each by its pid, with those arguments."""
    alive = {}
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as cmdline:
                arguments = cmdline.read().split(b"\0")
        except OSError:
            continue
        if marker in arguments:
            alive[int(entry)] = arguments
    return alive


def grade(program, command, options, work):
    report = os.path.join(work, "report.json")
    started = time.monotonic()
    run = subprocess.run(
        [HASHGRADE, program, "--seed", SEED, "--format", "json", "--output",
         report] + options + ["--"] + command,
        capture_output=True, timeout=60)
    seconds = time.monotonic() - started
    expect(os.path.exists(report), "no report; stderr: %r" % run.stderr)
    with open(report) as file:
        return run.returncode, json.load(file), seconds


def check_wrong(student, work):
    command = student.command
    pids = os.path.join(work, "pids")
    if student.limits:
        # Each run notes its process group, and leaves a child behind in
        # it that holds the output pipe open: both must be ended.
        command = ["/bin/sh", "-c",
                   'sleep 60 & echo $$ >>"$0"; exec "$@"', pids] + command
    status, report, seconds = grade(
        student.program, command, ["--sessions", str(SESSIONS)] +
        student.options, work)
    check_shape(report, student.program, SESSIONS)
    expect(status == 1, "exit status %d, not 1" % status)
    expect(report["verdict"] == "differs", "not caught")
    failure = report["failure"]
    expect(failure["kind"] in student.kinds,
           "failure %r, not one of %s; its standard error: %r" % (
               failure["kind"], sorted(student.kinds), failure["stderr"]))
    expect(failure["diagnosis_id"] == student.diagnosis,
           "diagnosis %r, not %r" % (failure["diagnosis_id"],
                                     student.diagnosis))
    if student.diagnosis:
        expect(re.fullmatch(DIAGNOSES[student.diagnosis],
                            failure["diagnosis"]),
               "diagnosis sentence %r" % failure["diagnosis"])
    fields = link_fields(failure["shrunk"]["link"])
    lines = fields["script"].split(b"\n") if fields["script"] else []
    expect([line.encode() for line in failure["shrunk"]["lines"]] == lines,
           "the link's script is not the shrunk session's lines")
    expect(len(lines) <= student.lines,
           "shrunk to %d lines, more than %d%s" % (
               len(lines), student.lines,
               " (cut short)" if failure["shrunk"].get("cut_short") else ""))
    # The link's input is the shrunk session byte for byte: its lines,
    # each with its own line end (the last maybe with none).
    ends = [b"(?:\r\n|\n)"] * len(lines)
    if ends:
        ends[-1] = b"(?:\r\n|\n|)"
    expect(re.fullmatch(b"".join(re.escape(line) + end
                                 for line, end in zip(lines, ends)),
                        fields["input"]),
           "the link's input %r is not the lines %r" % (fields["input"], lines))
    if failure["kind"] in ("output", "crash", "early-exit"):
        real, replayed = replay(student.program, student.command,
                                fields["input"])
        expect(replayed is not None, "the shrunk session hangs")
        if failure["kind"] == "crash":
            expect(replayed.returncode < 0, "the shrunk session does not crash")
        else:
            expect(replayed.stdout != real or failure["kind"] != "output",
                   "the shrunk session agrees")
            expect(fields["output"] == replayed.stdout[:4096],
                   "the link's output is not what the student wrote")
    if student.limits:
        with open(pids) as file:
            groups = {int(pid) for pid in file.read().split()}
        expect(groups, "no run was noted")
        left = alive_in_groups(groups)
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        expect(not left, "processes left behind: %s" % left)
    return "%-9s %-16s %s in %d runs" % (
        failure["kind"], failure["diagnosis_id"] or "-",
        [line.decode("utf-8", "backslashreplace")[:40] for line in lines],
        failure["shrunk"]["runs"]), seconds


def check_right(student, work):
    command = student.command
    if student.leaves:
        marker = "left-behind-" + uuid.uuid4().hex
        command = [os.path.join(BUILT, "leave_behind"), student.leaves,
                   marker] + command
    status, report, seconds = grade(
        student.program, command,
        ["--sessions", str(student.sessions), "--timeout", "10"], work)
    if student.leaves:
        # (A zombie's arguments are gone: only the living are found.)
        left = alive_with(marker.encode())
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        expect(not left, "%d processes left behind, such as %s" % (
            len(left), sorted(left)[:5]))
    check_shape(report, student.program, student.sessions)
    failure = report["failure"] or {}
    expect(report["verdict"] == "agrees",
           "session %s differs: %s" % (failure.get("session"),
                                       failure.get("message")))
    expect(status == 0, "exit status %d, not 0" % status)
    return "agrees in %d sessions" % student.sessions, seconds


def check_stopped(student, work):
    marker = "stopped-" + uuid.uuid4().hex
    sleeper = [sys.executable, "-S", "-c", "import time; time.sleep(60)",
               marker]
    command = [os.path.join(BUILT, "leave_behind"), student.leaves,
               marker] + sleeper
    report = os.path.join(work, "report.json")
    folders = os.path.join(work, "tmp")  # where the runs' folders are made
    os.mkdir(folders)
    start = [HASHGRADE, "directhash", "--seed", SEED, "--jobs", "2",
             "--timeout", "30", "--format", "json", "--output", report,
             "--"] + command
    if student.ignored:
        start = ["/bin/sh", "-c", 'trap "" %d; exec "$@"' % student.ignored,
                 "sh"] + start
    hashgrade = subprocess.Popen(start, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE,
                                 env=dict(os.environ, TMPDIR=folders))
    try:
        # A run is under way once its sleeper runs, and has then left its
        # process behind.
        waited = time.monotonic() + 20
        while not any(arguments[0] == sleeper[0].encode()
                      for arguments in alive_with(marker.encode()).values()):
            if hashgrade.poll() is not None:
                raise Failed("hashgrade ended with status %d before a run; "
                             "stderr: %r" % (hashgrade.returncode,
                                             hashgrade.stderr.read()))
            expect(time.monotonic() < waited, "no run under way after 20 s")
            time.sleep(0.01)
        stopped = time.monotonic()
        if student.ignored:
            hashgrade.send_signal(student.ignored)
        hashgrade.send_signal(student.stop)
        try:
            hashgrade.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failed("hashgrade runs on after %s" % student.stop.name)
        seconds = time.monotonic() - stopped
    finally:
        if hashgrade.poll() is None:
            hashgrade.kill()
            hashgrade.wait()
        hashgrade.stderr.close()
        left = alive_with(marker.encode())
        for pid in left:
            os.kill(pid, signal.SIGKILL)
    expect(hashgrade.returncode == -student.stop,
           "status %d, not killed by %s" % (hashgrade.returncode,
                                            student.stop.name))
    expect(not left, "%d processes left behind, such as %s" % (
        len(left), sorted(left)[:5]))
    expect(seconds < 5, "ended %.1f s after %s" % (seconds, student.stop.name))
    expect(not os.path.exists(report), "a report was written")
    expect(not os.listdir(folders),
           "run folders left: %s" % os.listdir(folders))
    return "ended in %.2f s, nothing left" % seconds, seconds


def check(student):
    with tempfile.TemporaryDirectory() as work:
        try:
            if isinstance(student, Wrong):
                return True, check_wrong(student, work)
            if isinstance(student, Stopped):
                return True, check_stopped(student, work)
            return True, check_right(student, work)
        except (Failed, subprocess.TimeoutExpired, ValueError, KeyError) as e:
            return False, ("FAILED: %s" % e, 0)


def main():
    # The signals that stop hashgrade reach it with their default action
    # (a shell gives a job in the background SIGINT and SIGQUIT ignored),
    # and one that dumps a core leaves no file.
    for stop in (signal.SIGINT, signal.SIGQUIT):
        signal.signal(stop, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    students = [s for s in ZOO if not ONLY or s.name in ONLY]
    if not students:
        sys.exit("no student named %s" % " ".join(sorted(ONLY)))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        for student, (ok, (what, seconds)) in zip(
                students, pool.map(check, students)):
            print("%-28s %5.1f s  %s" % (student.name, seconds, what))
            failed += not ok
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
