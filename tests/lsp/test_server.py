"""The language server through its pipes, as an editor drives it: life
cycle, diagnostics of a two-file program with an include file, edits of
unsaved buffers, navigation, and malformed input.

    test_server.py QUIBOLT
"""

import json
import os
import shutil
import sys
import signal
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Client, uri  # noqa: E402

QUIBOLT = os.path.abspath(sys.argv[1])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


SUB = """\
      SUBROUTINE S(X)
      REAL X
      COMMON /BLK/ A, B
      X = 2.0
      END
"""
MAIN = """\
      PROGRAM MAIN
      COMMON /BLK/ P, Q
      REAL V(10)
      INCLUDE 'decl.inc'
      GO TO 10
   10 CONTINUE
      V(1) = 1.0
      CALL S(1)
      WRITE (*,*) V(1), P, Q, K
      END
"""
DECL = "      INTEGER K\n"
ENT = """\
      SUBROUTINE E1
      INTEGER K
      COMMON /C2/ K
      ENTRY E2
      CALL S(K)
      END
      INTEGER FUNCTION F()
      F = 1
      END
"""


def rng(line, a, b):
    return {"start": {"line": line, "character": a}, "end": {"line": line, "character": b}}


def loc(path, line, a, b):
    return {"uri": uri(path), "range": rng(line, a, b)}


def start(root, init_options=None, encodings=None, watch=False):
    c = Client([QUIBOLT, "--lsp"], cwd="/")
    caps = {}
    if encodings:
        caps["general"] = {"positionEncodings": encodings}
    if watch:
        caps["workspace"] = {"didChangeWatchedFiles": {"dynamicRegistration": True}}
    params = {"processId": os.getpid(), "rootUri": uri(root), "capabilities": caps,
              "workspaceFolders": [{"uri": uri(root), "name": "w"}]}
    if init_options is not None:
        params["initializationOptions"] = init_options
    return c, c.call("initialize", params)


def open_doc(c, path, text=None):
    if text is None:
        text = open(path).read()
    c.notify("textDocument/didOpen", {"textDocument": {
        "uri": uri(path), "languageId": "fortran", "version": 1, "text": text}})


def at(path, line, character):
    return {"textDocument": {"uri": uri(path)}, "position": {"line": line, "character": character}}


def rules(diags):
    return sorted(d["code"] for d in diags)


def main():
    root = tempfile.mkdtemp(prefix="quibolt-lsp-test-")
    try:
        run(root)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok")


def run(root):
    sub, main_f, decl = (os.path.join(root, n) for n in ("sub.f", "main.f", "decl.inc"))
    for path, text in ((sub, SUB), (main_f, MAIN), (decl, DECL)):
        with open(path, "w") as f:
            f.write(text)

    # ---- Life cycle: before initialize, the encoding, initialize twice ----
    c = Client([QUIBOLT, "--lsp"], cwd="/")
    early = c.response(c.request("textDocument/hover", at(main_f, 0, 0)))
    check(early.get("error", {}).get("code") == -32002, "a request before initialize: %s" % early)
    result = c.call("initialize", {"processId": None, "rootUri": uri(root), "capabilities": {}})
    caps = result["capabilities"]
    check(caps.get("positionEncoding") == "utf-16", "UTF-16 is the default: %s" % caps)
    check(caps.get("definitionProvider") and caps.get("hoverProvider")
          and caps.get("referencesProvider") and caps.get("documentSymbolProvider"),
          "navigation offered: %s" % caps)
    again = c.response(c.request("initialize", {"processId": None, "capabilities": {}}))
    check(again.get("error", {}).get("code") == -32600, "initialize twice: %s" % again)
    c.notify("initialized", {})

    # ---- Diagnostics of the whole workspace, with related places ----
    diags = c.diagnostics(uri(main_f), where=lambda d: d)
    check(rules(diags) == ["arg-type-mismatch", "arg-usage-mismatch"], "main.f: %s" % diags)
    mismatch = [d for d in diags if d["code"] == "arg-type-mismatch"]
    if mismatch:
        d = mismatch[0]
        check(d["severity"] == 1 and d["source"] == "quibolt", "error from quibolt: %s" % d)
        check(d["range"] == rng(7, 6, 15), "the CALL statement's range: %s" % d["range"])
        places = [(r["location"]["uri"], r["location"]["range"]["start"]["line"])
                  for r in d.get("relatedInformation", [])]
        check(places == [(uri(sub), 0), (uri(main_f), 7)],
              "related: the dummy in sub.f, the actual in main.f: %s" % places)
        check(all(r["message"] for r in d.get("relatedInformation", [])), "related have words")
    usage = [d for d in diags if d["code"] == "arg-usage-mismatch"]
    check(usage and usage[0]["severity"] == 2, "usage mismatch is a warning: %s" % usage)

    # ---- Navigation across files ----
    open_doc(c, main_f)
    c.diagnostics(uri(main_f))  # the check with main.f open
    check(c.call("textDocument/definition", at(main_f, 7, 11)) == loc(sub, 0, 17, 18),
          "definition of S in sub.f")
    blk = c.call("textDocument/definition", at(main_f, 1, 15))
    blk = blk if isinstance(blk, list) else [blk]
    check(sorted(json.dumps(b, sort_keys=True) for b in blk)
          == sorted(json.dumps(b, sort_keys=True)
                    for b in (loc(main_f, 1, 14, 17), loc(sub, 2, 14, 17))),
          "definition of /BLK/: both declarations: %s" % blk)
    inc = c.call("textDocument/definition", at(main_f, 3, 9))
    check(inc and inc["uri"] == uri(decl), "definition on INCLUDE: the file: %s" % inc)
    check(c.call("textDocument/definition", at(main_f, 4, 13)) == loc(main_f, 5, 3, 5),
          "definition of label 10")
    check(c.call("textDocument/definition", at(main_f, 6, 10)) is None,
          "definition on a constant: none")
    check(c.call("textDocument/references",
                 dict(at(sub, 0, 17), context={"includeDeclaration": False}))
          == [loc(main_f, 7, 11, 12)], "references of S: the CALL")
    hv = c.call("textDocument/hover", at(main_f, 6, 6))
    text = hv["contents"]["value"] if hv else ""
    check("REAL" in text and "4 bytes" in text and "1 dimension" in text and "10 elements" in text
          and "set" in text, "hover on V: %s" % text)
    check(hv and hv["range"] == rng(6, 6, 7), "hover range: %s" % hv)
    hk = c.call("textDocument/hover", at(main_f, 8, 30))
    text = hk["contents"]["value"] if hk else ""
    check("INTEGER" in text and "never set" in text, "hover on K from the include: %s" % text)

    # ---- Edits of unsaved buffers ----
    # Adding a finding in an include file, unsaved: the diagnostic is on
    # the include file's own line.
    open_doc(c, decl)
    c.notify("textDocument/didChange", {
        "textDocument": {"uri": uri(decl), "version": 2},
        "contentChanges": [{"range": rng(1, 0, 0), "text": "      K = .TRUE.\n"}]})
    d = c.diagnostics(uri(decl), where=lambda d: d)
    check(rules(d) == ["type-mismatch"] and d[0]["range"]["start"]["line"] == 1,
          "the include file's diagnostic on its line 2: %s" % d)
    check(open(decl).read() == DECL, "the include file on disk is untouched")
    # Removing the findings of main.f: CALL S(1) -> CALL S(V(2)), an
    # incremental change; then a full change puts it back.
    open_doc(c, sub)
    c.notify("textDocument/didChange", {
        "textDocument": {"uri": uri(main_f), "version": 2},
        "contentChanges": [{"range": rng(7, 13, 14), "text": "V(2)"}]})
    check(c.diagnostics(uri(main_f), where=lambda d: not d) == [], "main.f cleared")
    c.notify("textDocument/didChange", {
        "textDocument": {"uri": uri(main_f), "version": 3},
        "contentChanges": [{"text": MAIN}]})
    check(rules(c.diagnostics(uri(main_f), where=lambda d: d))
          == ["arg-type-mismatch", "arg-usage-mismatch"], "full change: the findings are back")
    # The newest text wins over quick successive edits.
    for v, actual in enumerate(["1", "2", "3", "1.5"], start=4):
        c.notify("textDocument/didChange", {
            "textDocument": {"uri": uri(main_f), "version": v},
            "contentChanges": [{"text": MAIN.replace("CALL S(1)", "CALL S(%s)" % actual)}]})
    last = c.wait_for(lambda n: n.get("method") == "textDocument/publishDiagnostics"
                      and n["params"]["uri"] == uri(main_f)
                      and n["params"].get("version") == 7)
    check(rules(last["params"]["diagnostics"]) == ["arg-usage-mismatch"],
          "after the edits, the newest text: %s" % last)

    # ---- Malformed input: each answered or ignored, the server goes on ----
    c.write_raw(b"Content-Type: text/plain\r\n\r\n{}")          # no Content-Length
    c.write_raw(b"Content-Length: abc\r\n\r\n")                 # not a number
    body = b"{not json"
    c.write_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    check(c.call("textDocument/hover", at(sub, 3, 6)) is not None, "answers after bad framing")
    cases = [
        ({"jsonrpc": "2.0", "id": 900, "method": "no/such/method"}, -32601),
        ({"jsonrpc": "2.0", "id": 901, "method": "textDocument/definition",
          "params": {"textDocument": {"uri": 5}, "position": {"line": 0, "character": 0}}},
         -32602),
        ({"jsonrpc": "2.0", "id": 902, "method": "textDocument/hover",
          "params": {"textDocument": {"uri": uri(sub)}, "position": {"line": -1,
                                                                      "character": "x"}}},
         -32602),
        ({"jsonrpc": "2.0", "id": 903, "method": "textDocument/hover", "params": 7}, -32602),
        ({"jsonrpc": "2.0", "id": 904, "method": 12}, -32600),
    ]
    for message, code in cases:
        c.send(message)
        r = c.response(message["id"])
        check(r.get("error", {}).get("code") == code, "%s -> %s: %s" % (message, code, r))
    # Nested a million deep: the parameters are of the wrong shape, and the
    # server's stack holds.
    deep = (b'{"jsonrpc": "2.0", "id": 905, "method": "textDocument/hover", "params": '
            b'{"textDocument": ' + b"[" * 1000000 + b"]" * 1000000 + b"}}")
    c.write_raw(b"Content-Length: %d\r\n\r\n" % len(deep) + deep)
    r = c.response(905)
    check(r.get("error", {}).get("code") == -32602, "nested a million deep: %s" % r)
    # Messages that cannot be answered by id get an error with a null id:
    # bad JSON (the one behind the bad headers above, then one more), a
    # batch, an object without a method.
    for raw in (b"{not json", b"[1, 2]", b'{"jsonrpc": "2.0"}'):
        c.write_raw(b"Content-Length: %d\r\n\r\n" % len(raw) + raw)
    nulls = [c.wait_for(lambda n: "error" in n and n.get("id") is None)["error"]["code"]
             for _ in range(4)]
    check(nulls == [-32700, -32700, -32600, -32600], "bad JSON, a batch, no method: %s" % nulls)
    # A length that says too much takes in the start of the next request:
    # that body is no JSON, and the request in it is read again.
    body = b'{"jsonrpc": "2.0", "method": "$/noop"}'
    c.write_raw(b"Content-Length: %d\r\n\r\n" % (len(body) + 40) + body)
    hv = c.response(c.request("textDocument/hover", at(sub, 3, 6)))
    check(hv.get("result") is not None, "answers the request behind a long length: %s" % hv)
    bad = c.wait_for(lambda n: "error" in n and n.get("id") is None)["error"]["code"]
    check(bad == -32700, "the swallowing body is a parse error: %s" % bad)
    # Notifications of the wrong shape or unknown are ignored.
    c.notify("textDocument/didChange", {"textDocument": {"uri": uri(sub)}, "contentChanges": 3})
    c.notify("textDocument/didOpen", {"textDocument": "nope"})
    c.notify("$/unknownNotification", {})
    c.notify("textDocument/didChange", {
        "textDocument": {"uri": uri(os.path.join(root, "never-opened.f")), "version": 1},
        "contentChanges": [{"text": "x"}]})
    # A vanished file: sub.f gone from the disk (closed in the editor): its
    # definition is gone, so the call of S is now to an undefined subprogram.
    c.notify("textDocument/didClose", {"textDocument": {"uri": uri(sub)}})
    os.unlink(sub)
    c.notify("workspace/didChangeWatchedFiles",
             {"changes": [{"uri": uri(sub), "type": 3}]})
    gone = c.diagnostics(uri(main_f), where=lambda d: "arg-type-mismatch" not in rules(d))
    check("arg-type-mismatch" not in rules(gone), "sub.f gone: %s" % gone)
    check(c.call("textDocument/definition", at(main_f, 7, 11)) is None,
          "no definition of S any more")
    with open(sub, "w") as f:
        f.write(SUB)

    # ---- Options from the settings; a child that ends fatally ----
    c.notify("workspace/didChangeConfiguration", {"settings": ["--capacity=local=5"]})
    msg = c.wait_for(lambda n: n.get("method") == "window/showMessage")
    check("ended early" in msg["params"]["message"] and "local" in msg["params"]["message"],
          "table exhausted: %s" % msg)
    c.notify("workspace/didChangeConfiguration", {"settings": ["--no-such-option"]})
    msg = c.wait_for(lambda n: n.get("method") == "window/showMessage")
    check("refused" in msg["params"]["message"], "bad option: %s" % msg)
    # The buffer calls S(1.5) now: only the usage mismatch, which --ignore
    # leaves out.  The table ran out in decl.inc, whose finding coming
    # back tells that the check is done.
    c.notify("workspace/didChangeConfiguration",
             {"settings": {"quibolt": {"options": ["--ignore=arg-usage-mismatch"]}}})
    try:
        c.wait_until(lambda: rules(c.latest.get(uri(decl), [])) == ["type-mismatch"])
    except TimeoutError:
        pass
    check(c.latest.get(uri(main_f)) == [] and rules(c.latest.get(uri(decl), [])) == ["type-mismatch"],
          "--ignore from the settings: %s" % c.latest)

    # ---- Shut down ----
    check(c.call("shutdown") is None, "shutdown answers null")
    after = c.response(c.request("textDocument/hover", at(main_f, 0, 0)))
    check(after.get("error", {}).get("code") == -32600, "a request after shutdown: %s" % after)
    c.notify("exit")
    check(c.wait_exit() == 0, "exit after shutdown: status 0")

    # ---- Another session: UTF-8 offered, options at initialize, exit
    # without shutdown; a request waiting for the first check, cancelled ----
    c, result = start(root, {"options": ["--ignore=arg-usage-mismatch"], "debounce": 3000},
                      ["utf-8", "utf-16"], watch=True)
    check(result["capabilities"].get("positionEncoding") == "utf-8", "UTF-8 when offered")
    # No "initialized" yet: the open schedules the first check 3 s later.
    accented = MAIN.replace("WRITE (*,*) V", "WRITE (*,*) '\u00e9t\u00e9', V")
    open_doc(c, main_f, accented)
    rid = c.request("textDocument/hover", at(main_f, 0, 0))
    c.notify("$/cancelRequest", {"id": rid})
    r = c.response(rid)
    check(r.get("error", {}).get("code") == -32800, "cancelled: %s" % r)
    c.notify("initialized", {})
    # A client that can watch files is asked to watch the sources.
    reg = c.wait_for(lambda n: n.get("method") == "client/registerCapability")
    watchers = reg["params"]["registrations"][0]["registerOptions"]["watchers"]
    check(reg["params"]["registrations"][0]["method"] == "workspace/didChangeWatchedFiles"
          and "f" in watchers[0]["globPattern"], "watchers registered: %s" % reg)
    c.send({"jsonrpc": "2.0", "id": reg["id"], "result": None})
    d = c.diagnostics(uri(main_f), where=lambda d: d)
    check(rules(d) == ["arg-type-mismatch"], "--ignore from initializationOptions: %s" % d)
    # Under UTF-8 each accented letter counts two: K of the WRITE line is
    # at character 39 (37 in UTF-16).
    hk = c.call("textDocument/hover", at(main_f, 8, 39))
    check(hk and "INTEGER" in hk["contents"]["value"] and hk["range"] == rng(8, 39, 40),
          "hover on K after the accents, in UTF-8: %s" % hk)
    c.notify("exit")
    check(c.wait_exit() == 1, "exit without shutdown: status 1")

    # ---- Options on the server's own command line: for editors whose
    # client takes a command and nothing else ----
    c = Client([QUIBOLT, "--lsp", "--select=arg-type-mismatch"], cwd="/")
    c.call("initialize", {"processId": None, "rootUri": uri(root), "capabilities": {}})
    c.notify("initialized", {})
    d = c.diagnostics(uri(main_f), where=lambda d: d)
    check(rules(d) == ["arg-type-mismatch"], "--select on the command line: %s" % d)
    c.call("shutdown")
    c.notify("exit")
    check(c.wait_exit() == 0, "exit after shutdown")

    # ---- A configuration file names the program's files: sub.f is not
    # one of them, lib/other.f (an INTEGER dummy) is ----
    conf = os.path.join(root, "conf")
    os.makedirs(os.path.join(conf, "lib"))
    for name, text in (("main.f", "      PROGRAM MAIN\n      CALL S(1)\n      END\n"),
                       ("sub.f", SUB),
                       ("lib/other.f", "      SUBROUTINE S(X)\n      INTEGER X\n      X = 2\n      END\n"),
                       ("lib/ent.f", ENT),
                       ("quibolt.toml", 'files = ["main.f", "lib/*.f"]\n')):
        with open(os.path.join(conf, name), "w") as f:
            f.write(text)
    c, _ = start(conf)
    c.notify("initialized", {})
    ent = os.path.join(conf, "lib/ent.f")
    d = c.diagnostics(uri(os.path.join(conf, "main.f")), where=lambda d: d)
    related = [r["location"]["uri"] for r in d[0].get("relatedInformation", [])] if d else []
    check(rules(d) == ["arg-usage-mismatch"] and uri(os.path.join(conf, "lib/other.f")) in related,
          "the configured program: %s" % d)
    # Hover at once on a file just opened: the answer waits for the check
    # that reads the file as open, whose facts know its names.
    open_doc(c, ent)
    hk = c.call("textDocument/hover", at(ent, 4, 13))
    check(hk and "an argument of S" in hk["contents"]["value"], "hover: argument of S: %s" % hk)
    c.wait_until(lambda: c.versions.get(uri(ent)) == 1)  # the check with ent.f open
    # A check's diagnostics all go out before the next answer.
    syms = c.call("textDocument/documentSymbol", {"textDocument": {"uri": uri(ent)}})
    check(uri(os.path.join(conf, "sub.f")) not in c.latest, "sub.f is not checked: %s" % c.latest)
    # The outline: the units of the file with their entries and common
    # blocks, each inside its unit's lines.
    outline = [(u["name"], u["kind"], u["range"]["start"]["line"], u["range"]["end"]["line"],
                [(ch["name"], ch["range"]["start"]["line"]) for ch in u["children"]])
               for u in syms]
    check(outline == [("E1", 12, 0, 5, [("E2", 3), ("/C2/", 2)]), ("F", 12, 6, 8, [])],
          "documentSymbol: %s" % outline)
    # A suppression typed and not saved counts as the buffer stands.
    check("never-invoked" in rules(c.latest.get(uri(ent), [])), "ent.f: %s" % c.latest.get(uri(ent)))
    c.notify("textDocument/didChange", {
        "textDocument": {"uri": uri(ent), "version": 2},
        "contentChanges": [{"range": rng(0, 0, 0), "text": "C     quibolt: ignore-file never-invoked\n"}]})
    d = c.wait_for(lambda n: n.get("method") == "textDocument/publishDiagnostics"
                   and n["params"]["uri"] == uri(ent) and n["params"].get("version") == 2)
    check("never-invoked" not in rules(d["params"]["diagnostics"]), "suppressed in the buffer: %s" % d)
    c.call("shutdown")
    c.notify("exit")
    check(c.wait_exit() == 0, "exit after shutdown")

    # ---- A check that crashes, and one past its time limit: a message
    # each, and the server goes on.  The preprocessor they run stands in
    # for a fault: it kills its parent (as the kernel kills a process out of
    # memory; a sanitizer would catch SIGSEGV), or takes its time. ----
    pre = os.path.join(root, "pre")
    os.makedirs(pre)
    with open(os.path.join(pre, "pre.F"), "w") as f:
        f.write("      PROGRAM P\n      END\n")
    scripts = {}
    for name, body in (("crash", "kill -KILL $PPID\nsleep 1\n"), ("slow", "sleep 4\n")):
        scripts[name] = os.path.join(root, name + ".sh")
        with open(scripts[name], "w") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(scripts[name], 0o755)
    c, _ = start(pre, {"options": ["--preprocess", "--cpp=" + scripts["crash"]], "timeout": 1})
    c.notify("initialized", {})
    msg = c.wait_for(lambda n: n.get("method") == "window/showMessage")
    check("crashed" in msg["params"]["message"], "a crash: %s" % msg)
    c.notify("workspace/didChangeConfiguration",
             {"settings": {"options": ["--preprocess", "--cpp=" + scripts["slow"]], "timeout": 1}})
    msg = c.wait_for(lambda n: n.get("method") == "window/showMessage")
    check("longer than 1 s" in msg["params"]["message"], "past the time limit: %s" % msg)
    check(c.call("textDocument/documentSymbol",
                 {"textDocument": {"uri": uri(os.path.join(pre, "pre.F"))}}) == [],
          "answers after both")
    c.call("shutdown")
    c.notify("exit")
    check(c.wait_exit() == 0, "exit after shutdown")

    # ---- End of input without shutdown ----
    c, _ = start(root)
    c.close_input()
    check(c.wait_exit() == 1, "end of input without shutdown: status 1")

    # ---- Ended by a signal (an editor that quits without shutdown): the
    # server's scratch files go with it ----
    scratch = os.path.join(root, "scratch")
    os.mkdir(scratch)
    c = Client([QUIBOLT, "--lsp"], cwd="/", env=dict(os.environ, TMPDIR=scratch))
    c.call("initialize", {"processId": None, "rootUri": uri(root), "capabilities": {}})
    c.notify("initialized", {})
    c.diagnostics(uri(main_f), where=lambda d: d)
    check(os.listdir(scratch) != [], "the server keeps its scratch files in TMPDIR")
    c.proc.send_signal(signal.SIGTERM)
    check(c.wait_exit() == -signal.SIGTERM, "ended by SIGTERM")
    check(os.listdir(scratch) == [], "no scratch files left: %s" % os.listdir(scratch))


if __name__ == "__main__":
    main()
