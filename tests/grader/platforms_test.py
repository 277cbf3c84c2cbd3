#!/usr/bin/env python3
"""The wrappers for the grading platforms (grader/gradescope and the
PrairieLearn example under grader/prairielearn), each run in a scratch
folder laid out as its platform lays it out, with hashgrade on the PATH:
a right and a wrong submission are scored, one that does not build and one
whose program is missing get a score of 0 with the reason, and every
results.json has the shape its platform reads. Gradescope's setup.sh runs
with apt-get, cmake and hashgrade stood in for, as it would on the
platform, from a Debian package and from a source release.

Usage: platforms_test.py HASHGRADE_DIR GRADER_SOURCES ZOO_SOURCES
"""

import json
import numbers
import os
import shutil
import subprocess
import sys
import tempfile

HASHGRADE_DIR, GRADER, ZOO = sys.argv[1:4]
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
    return condition


def environment(work):
    """hashgrade, and this very python3, first on the PATH."""
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    python = os.path.join(bin_dir, "python3")
    if not os.path.exists(python):
        os.symlink(sys.executable, python)
    env = dict(os.environ)
    env["PATH"] = os.pathsep.join([HASHGRADE_DIR, bin_dir, env["PATH"]])
    return env


def settings(path, **values):
    """The folder's hashgrade.conf with some settings replaced: a fixed seed
    and fewer sessions keep the runs short, and a time limit well above any
    run's keeps a loaded machine from failing one."""
    with open(path) as file:
        lines = file.read().splitlines()
    values.setdefault("OPTIONS",
                      "(--max-score 100 --sessions 60 --seed 7 --timeout 10)")
    for name, value in values.items():
        lines = [line for line in lines if not line.startswith(name + "=")]
        lines.append("%s=%s" % (name, value))
    with open(path, "w") as file:
        file.write("\n".join(lines) + "\n")


def is_number(value):
    return isinstance(value, numbers.Real) and not isinstance(value, bool)


def gradescope_shape(name, results):
    expect(is_number(results.get("score")), name + ": score is no number")
    expect(isinstance(results.get("output", ""), str),
           name + ": output is no string")
    tests = results.get("tests")
    if not expect(isinstance(tests, list) and tests, name + ": no tests"):
        return
    for test in tests:
        expect(isinstance(test.get("name"), str), name + ": a test's name")
        expect(is_number(test.get("score")), name + ": a test's score")
        expect(is_number(test.get("max_score")),
               name + ": a test's max_score")
        expect(isinstance(test.get("output", ""), str),
               name + ": a test's output")
        expect(test.get("visibility", "visible") in
               ("hidden", "after_due_date", "after_published", "visible"),
               name + ": a test's visibility")


def prairielearn_shape(name, results):
    expect(isinstance(results.get("gradable"), bool),
           name + ": gradable is no boolean")
    score = results.get("score")
    expect(is_number(score) and 0 <= score <= 1,
           name + ": score is not from 0 to 1")
    expect(isinstance(results.get("message", ""), str),
           name + ": message is no string")
    for test in results.get("tests", []):
        expect(isinstance(test.get("name"), str), name + ": a test's name")
        for key in ("points", "max_points"):
            expect(is_number(test.get(key, 0)), name + ": a test's " + key)
        for key in ("message", "output", "description"):
            expect(isinstance(test.get(key, ""), str),
                   name + ": a test's " + key)


def run(name, command, results, env):
    done = subprocess.run(command, env=env, capture_output=True, timeout=120)
    if not expect(done.returncode == 0, "%s: exit status %d: %s" % (
            name, done.returncode, done.stderr.decode(errors="replace"))):
        return None
    if not expect(os.path.exists(results), name + ": no results.json"):
        return None
    with open(results) as file:
        return json.load(file)


def student_c(mistake=None):
    """The zoo's C directhash as a submission's files."""
    files = {}
    for name in ("directhash.c", "console.c", "console.h"):
        with open(os.path.join(ZOO, name)) as file:
            files[name] = file.read()
    if mistake:
        files["directhash.c"] = "#define MISTAKE_%s\n%s" % (
            mistake, files["directhash.c"])
    return files


def gradescope(work):
    """/autograder as Gradescope lays it out, run_autograder copied to it."""
    env = environment(work)
    cases = [
        ("right", student_c(), {}, 100),
        ("wrong", student_c("LF_LINE_ENDS"), {}, None),
        ("no build", {"directhash.c": "int main(void) { return x; }\n"}, {},
         0),
        ("missing", {}, {"BUILD": "''"}, 0),
    ]
    for name, files, conf, score in cases:
        name = "gradescope, " + name
        root = os.path.join(work, name.replace(" ", "_").replace(",", ""))
        shutil.copytree(os.path.join(GRADER, "gradescope"),
                        os.path.join(root, "source"), symlinks=False)
        shutil.copy(os.path.join(root, "source", "run_autograder"), root)
        os.makedirs(os.path.join(root, "submission"))
        for file_name, text in files.items():
            with open(os.path.join(root, "submission", file_name), "w") as f:
                f.write(text)
        settings(os.path.join(root, "source", "hashgrade.conf"), **conf)
        results = run(name, [os.path.join(root, "run_autograder")],
                      os.path.join(root, "results", "results.json"), env)
        if results is None:
            continue
        gradescope_shape(name, results)
        if score is None:
            expect(results["score"] < 100, name + ": a full score")
        else:
            expect(results["score"] == score,
                   name + ": score %r, not %r" % (results["score"], score))
        if name.endswith("no build"):
            expect("error" in results.get("output", ""),
                   name + ": the compiler's message is not shown")
        if name.endswith("missing"):
            expect("could not be graded: hashgrade: " in results["output"],
                   name + ": hashgrade's message is not shown")


def prairielearn(work):
    """/grade as PrairieLearn's external grader lays it out."""
    env = environment(work)
    with open(os.path.join(ZOO, "probehash.py")) as file:
        right = file.read()
    with open(os.path.join(ZOO, "console.py")) as file:
        console = file.read()
    wrong = right.replace('b"Enter Slovo: "', 'b"Enter Slovo:"')
    cases = [
        ("right", {"probehash.py": right, "console.py": console}, 1, True),
        ("wrong", {"probehash.py": wrong, "console.py": console}, None, True),
        # The upload lacks the file: the program exits at once.
        ("missing", {}, 0, True),
    ]
    example = os.path.join(GRADER, "prairielearn")
    with open(os.path.join(example, "questions", "probehash", "info.json")) \
            as file:
        info = json.load(file)
    grading = info["externalGradingOptions"]
    expect(info["gradingMethod"] == "External" and grading["enabled"],
           "prairielearn: info.json asks for no external grading")
    for name, files, score, gradable in cases:
        name = "prairielearn, " + name
        root = os.path.join(work, name.replace(" ", "_").replace(",", ""))
        grade = os.path.join(root, "grade")
        shutil.copytree(os.path.join(example, "questions", "probehash",
                                     "tests"), os.path.join(grade, "tests"))
        os.makedirs(os.path.join(grade, "serverFilesCourse"))
        for shared in grading["serverFilesCourse"]:
            shutil.copy(os.path.join(example, "serverFilesCourse", shared),
                        os.path.join(grade, "serverFilesCourse"))
        os.makedirs(os.path.join(grade, "student"))
        os.makedirs(os.path.join(grade, "results"))
        for file_name, text in files.items():
            with open(os.path.join(grade, "student", file_name), "w") as f:
                f.write(text)
        settings(os.path.join(grade, "tests", "hashgrade.conf"),
                 OPTIONS="(--sessions 60 --seed 7 --timeout 10)")
        entrypoint = grade + grading["entrypoint"][len("/grade"):]
        results = run(name, [entrypoint],
                      os.path.join(grade, "results", "results.json"), env)
        if results is None:
            continue
        prairielearn_shape(name, results)
        expect(results["gradable"] == gradable, name + ": gradable is %r" %
               results["gradable"])
        if score is None:
            expect(results["score"] < 1, name + ": a full score")
        else:
            expect(results["score"] == score,
                   name + ": score %r, not %r" % (results["score"], score))


def setup(work):
    """setup.sh as Gradescope runs it, with apt-get, cmake and hashgrade
    stood in for by scripts that note how they were called."""
    env = environment(work)
    stand_ins = os.path.join(work, "stand-ins")
    os.makedirs(stand_ins)
    calls = os.path.join(work, "calls")
    for program in ("apt-get", "cmake", "hashgrade"):
        with open(os.path.join(stand_ins, program), "w") as file:
            file.write('#!/bin/sh\necho "%s $*" >>"%s"\n' % (program, calls))
        os.chmod(os.path.join(stand_ins, program), 0o755)
    env["PATH"] = stand_ins + os.pathsep + env["PATH"]

    def setup_with(name, package):
        source = os.path.join(work, name)
        shutil.copytree(os.path.join(GRADER, "gradescope"), source)
        if package:
            release = os.path.join(work, "hashdemo-1.0.0")
            os.makedirs(release, exist_ok=True)
            subprocess.run(["tar", "-czf", os.path.join(source, package),
                            "-C", work, "hashdemo-1.0.0"], check=True)
        if os.path.exists(calls):
            os.remove(calls)
        done = subprocess.run([os.path.join(source, "setup.sh")], env=env,
                              capture_output=True)
        noted = open(calls).read() if os.path.exists(calls) else ""
        return source, done, noted

    source, done, noted = setup_with("from-deb", "hashdemo_1.0.0_amd64.deb")
    deb = os.path.join(source, "hashdemo_1.0.0_amd64.deb")
    expect(done.returncode == 0, "setup.sh, deb: exit status %d" %
           done.returncode)
    expect(("apt-get install -y --no-install-recommends %s\n" % deb) in noted,
           "setup.sh, deb: the package is not installed: " + noted)
    expect("hashgrade --version" in noted, "setup.sh, deb: no hashgrade")

    source, done, noted = setup_with("from-source", "hashdemo-1.0.0.tar.gz")
    expect(done.returncode == 0, "setup.sh, source: exit status %d" %
           done.returncode)
    expect("cmake --build " in noted and "cmake --install " in noted,
           "setup.sh, source: not built and installed: " + noted)

    source, done, noted = setup_with("from-nothing", None)
    expect(done.returncode != 0 and b"hashdemo_*.deb" in done.stderr,
           "setup.sh without a package does not say what is missing")


def main():
    with tempfile.TemporaryDirectory() as work:
        for check in (gradescope, prairielearn, setup):
            folder = os.path.join(work, check.__name__)
            os.makedirs(folder)
            check(folder)
    for failure in failures:
        print("FAILED:", failure)
    print("%d failures" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
