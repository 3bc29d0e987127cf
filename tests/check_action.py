#!/usr/bin/env python3
"""The GitHub Action (action.yml) run as a runner would run it, as far as
that goes without a server: its YAML parses, its inputs are the documented
ones, and its shell steps run in order with the runner's variables
(GITHUB_PATH, GITHUB_WORKSPACE, RUNNER_TEMP, ...) and the expressions of
their env blocks filled in.  The steps that need the network or root (the
cache, the package install, the upload) are left out; the build step runs
only with QUIBOLT_ACTION_BUILD=1 (it builds Quibolt a second time),
otherwise the quibolt under test stands on the PATH in its place.

    check_action.py ROOT QUIBOLT

Exits 77 (skipped) without Python's yaml module.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import yaml
except ImportError:
    print("skipped: python3-yaml is not installed")
    sys.exit(77)

root, quibolt = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
action = yaml.safe_load(open(os.path.join(root, "action.yml"), encoding="utf-8"))
problems = []

inputs = action.get("inputs", {})
for name in ("files", "options", "format", "fail-on", "sarif-file"):
    if name not in inputs:
        problems.append(f"input {name} missing")
if inputs.get("format", {}).get("default") != "github":
    problems.append("the default format is not github")
if action.get("runs", {}).get("using") != "composite":
    problems.append("not a composite action")
steps = action["runs"]["steps"]
for step in steps:
    if "run" in step and "${{" in step["run"]:
        problems.append(f"step {step.get('name')}: an expression inside the script "
                        "(inputs must come through env)")
uses = [s["uses"] for s in steps if "uses" in s]
for expected in ("actions/cache@v4", "github/codeql-action/upload-sarif@v4"):
    if expected not in uses:
        problems.append(f"no step uses {expected}")


def expand(text, values):
    """Fills in ${{ inputs.X }} and ${{ github.action_path }}."""
    def one(m):
        expr = m.group(1).strip()
        if expr.startswith("inputs."):
            return values[expr[len("inputs."):]]
        if expr == "github.action_path":
            return root
        raise ValueError(f"unknown expression {expr}")
    return re.sub(r"\$\{\{(.*?)\}\}", one, str(text))


def run_action(work, values):
    """Runs the shell steps; returns (status of the first failing step or 0, output)."""
    runner_temp = os.path.join(work, ".runner")
    os.makedirs(runner_temp, exist_ok=True)
    path_file = os.path.join(runner_temp, "path")
    open(path_file, "w").close()
    bindir = os.path.join(runner_temp, "bin")
    os.makedirs(bindir, exist_ok=True)
    build = os.environ.get("QUIBOLT_ACTION_BUILD") == "1"
    if not build:
        shutil.copy(quibolt, os.path.join(bindir, "quibolt"))
    output = ""
    for step in steps:
        if "run" not in step or step.get("id") == "install":
            continue
        if step.get("id") == "build" and not build:
            continue
        env = {
            "PATH": os.pathsep.join([l.strip() for l in open(path_file) if l.strip()] +
                                    [bindir, "/usr/bin", "/bin"]),
            "HOME": work,
            "GITHUB_ACTIONS": "true",
            "GITHUB_WORKSPACE": work,
            "GITHUB_ACTION_PATH": root,
            "GITHUB_PATH": path_file,
            "RUNNER_TEMP": runner_temp,
            "RUNNER_OS": "Linux",
        }
        # The sanitizer settings of the build under test pass through.
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        for name, value in step.get("env", {}).items():
            env[name] = expand(value, values)
        proc = subprocess.run(["bash", "--noprofile", "--norc", "-eo", "pipefail", "-c",
                               step["run"]], cwd=work, env=env, capture_output=True, text=True)
        output += proc.stdout + proc.stderr
        if proc.returncode:
            return proc.returncode, output
    return 0, output


def with_defaults(**given):
    values = {name: str(given.get("default", "")) for name, given in inputs.items()}
    values.update({k.replace("_", "-"): v for k, v in given.items()})
    return values


fixture = os.path.join(root, "tests", "fixtures", "findings_program")
with tempfile.TemporaryDirectory() as work:
    src = os.path.join(work, "src")
    shutil.copytree(fixture, src)

    # The default: annotations, failing on the two errors of the program.
    status, out = run_action(work, with_defaults(files="src"))
    if status != 2:
        problems.append(f"github format: status {status}, expected 2\n{out}")
    lines = out.splitlines()
    if not any(l.startswith("::error file=src/main.f,line=9,endLine=9,title=arg-type-mismatch::")
               for l in lines):
        problems.append(f"github format: no annotation of the argument mismatch\n{out}")
    if sum(l.startswith("::warning file=src/params.inc,") for l in lines) != 1:
        problems.append(f"github format: the include file's warning not once\n{out}")

    # Options pass through, and the gate can be opened.
    status, out = run_action(work, with_defaults(files="src", fail_on="none",
                                                 options="--select=never-invoked"))
    if status != 0 or out.count("::") != 2 or "title=never-invoked" not in out:
        problems.append(f"options: status {status}, output\n{out}")

    # SARIF for code scanning: the log is written, relative to the workspace.
    status, out = run_action(work, with_defaults(files="src", format="sarif", fail_on="none"))
    log = os.path.join(work, "quibolt.sarif")
    if status != 0 or not os.path.exists(log):
        problems.append(f"sarif format: status {status}, no log\n{out}")
    elif '"uri": "src/main.f"' not in open(log).read():
        problems.append("sarif format: the URIs are not relative to the workspace")

    # A file name is data, never shell text.
    status, out = run_action(work, with_defaults(files="src/main.f;touch${IFS}pwned",
                                                 fail_on="none"))
    if os.path.exists(os.path.join(work, "pwned")):
        problems.append("a file name ran as a command")

    status, out = run_action(work, with_defaults(format="xml"))
    if status == 0:
        problems.append("an unknown format was accepted")

for p in problems:
    print("---", p)
sys.exit(1 if problems else 0)
