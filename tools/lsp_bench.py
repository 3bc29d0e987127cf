#!/usr/bin/env python3
"""Times the language server against command-line runs (tools/bench.sh --lsp).

    lsp_bench.py QUIBOLT DIR RUNS EDITS [OPTION...]

Opens the first Fortran file below DIR in a server whose workspace is DIR,
then RUNS times changes it (a comment line added at the end, then taken
out) and measures the time from the change to the fresh diagnostics of the
file, with no pause after typing; alternating with command-line runs over
the same files, from DIR, with the same options (the classic report, and
--format=json).  Then EDITS more changes
(each waited for) on the same server, printing its resident memory before
and after: it should not grow.
"""

import os
import resource
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "lsp"))
from lsp_client import Client, uri  # noqa: E402


def sources(root):
    out = []
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if not x.startswith(".")
                         and not os.path.islink(os.path.join(d, x)))
        for f in sorted(files):
            if not f.startswith(".") and f.lower().endswith((".f", ".for", ".f77")):
                out.append(os.path.join(d, f))
    return out


def server_cpu(pid):
    """CPU seconds of the server and of the checks it has waited for."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime stime cutime cstime: fields 14-17 of the line, 12-15 after the name.
    return sum(int(x) for x in fields[11:15]) / os.sysconf("SC_CLK_TCK")


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    quibolt, root, runs, edits = sys.argv[1], os.path.abspath(sys.argv[2]), int(sys.argv[3]), \
        int(sys.argv[4])
    options = sys.argv[5:]
    files = sources(root)
    if not files:
        sys.exit("lsp_bench.py: no Fortran sources below " + root)
    target = files[0]
    text = open(target, errors="surrogateescape").read()
    lines = text.count("\n")

    c = Client([quibolt, "--lsp"])
    c.call("initialize", {"processId": os.getpid(), "rootUri": uri(root), "capabilities": {},
                          "workspaceFolders": [{"uri": uri(root), "name": "bench"}],
                          "initializationOptions": {"options": options, "debounce": 0,
                                                    "timeout": 3600}})
    c.notify("initialized", {})
    c.notify("textDocument/didOpen", {"textDocument": {
        "uri": uri(target), "languageId": "fortran", "version": 1, "text": text}})
    version = 1

    def published(v):
        return lambda n: (n.get("method") == "textDocument/publishDiagnostics"
                          and n["params"]["uri"] == uri(target)
                          and n["params"].get("version") == v)

    t0 = time.monotonic()
    c.wait_for(published(1), timeout=3600)
    first = time.monotonic() - t0

    def edit():
        nonlocal version
        version += 1
        # A comment line at the end, or none: the text changes every time.
        if version % 2 == 0:
            change = {"range": {"start": {"line": lines, "character": 0},
                                "end": {"line": lines, "character": 0}},
                      "text": "C     an edit\n"}
        else:
            change = {"range": {"start": {"line": lines, "character": 0},
                                "end": {"line": lines + 1, "character": 0}}, "text": ""}
        start, cpu = time.monotonic(), server_cpu(c.proc.pid)
        c.notify("textDocument/didChange", {"textDocument": {"uri": uri(target),
                                                             "version": version},
                                            "contentChanges": [change]})
        c.wait_for(published(version), timeout=3600)
        c.notifications.clear()
        elapsed = time.monotonic() - start
        # The check has been waited for once its diagnostics are out.
        return elapsed, server_cpu(c.proc.pid) - cpu

    rel = [os.path.relpath(f, root) for f in files]

    def run(extra):
        start, cpu = time.monotonic(), children_cpu()
        subprocess.run([quibolt] + options + extra + rel, cwd=root, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return time.monotonic() - start, children_cpu() - cpu

    # The command line twice: the classic report, and the findings as a
    # tool reads them (what the server's check produces).
    cli, cli_json, lsp = [], [], []
    for _ in range(runs):
        cli.append(run([]))
        cli_json.append(run(["--format=json"]))
        lsp.append(edit())
    def medians(samples):
        return tuple(statistics.median(x[i] for x in samples) for i in (0, 1))

    (cli_e, cli_c), (json_e, json_c), (lsp_e, lsp_c) = (medians(x) for x in (cli, cli_json, lsp))
    print("files: %d  first check: %.3f s  runs: %d (medians)" % (len(files), first, runs))
    print("command line    elapsed %7.3f s  cpu %7.3f s" % (cli_e, cli_c))
    print("  --format=json elapsed %7.3f s  cpu %7.3f s" % (json_e, json_c))
    print("lsp re-check    elapsed %7.3f s  cpu %7.3f s  (change to fresh diagnostics, no pause;"
          " cpu: server and check)" % (lsp_e, lsp_c))

    def ratio(a, b):
        return a / b if b else 0

    print("ratio lsp / command line: elapsed %.2f  cpu %.2f  (/ --format=json: elapsed %.2f  cpu %.2f)"
          % (ratio(lsp_e, cli_e), ratio(lsp_c, cli_c), ratio(lsp_e, json_e), ratio(lsp_c, json_c)))

    if edits > 0:
        before = rss_kib(c.proc.pid)
        samples = []
        for i in range(edits):
            edit()
            if (i + 1) % max(1, edits // 4) == 0:
                samples.append((i + 1, rss_kib(c.proc.pid)))
        print("server memory (VmRSS): %d KiB before %d edits; %s" % (
            before, edits, ", ".join("%d KiB after %d" % (k, n) for n, k in samples)))
    c.call("shutdown")
    c.notify("exit")
    c.wait_exit()


if __name__ == "__main__":
    main()
