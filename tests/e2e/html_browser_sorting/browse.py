"""Drives headless Chromium over the DevTools protocol (on a pipe) to use a
page as a reader would: evaluates each expression given, in order, in the
loaded page and prints what it returns, one line each.

    python3 browse.py PAGE EXPRESSION...
"""
import json
import os
import subprocess
import sys
import time

page, expressions = sys.argv[1], sys.argv[2:]
to_browser_r, to_browser_w = os.pipe()
from_browser_r, from_browser_w = os.pipe()


def child_fds():
    os.dup2(to_browser_r, 3)
    os.dup2(from_browser_w, 4)


browser = subprocess.Popen(
    ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-pipe",
     "about:blank"],
    pass_fds=(3, 4), preexec_fn=child_fds, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(to_browser_r)
os.close(from_browser_w)
out = os.fdopen(to_browser_w, "wb")
inp = os.fdopen(from_browser_r, "rb")
pending = b""
next_id = 0


def call(method, params=None, session=None):
    global next_id, pending
    next_id += 1
    message = {"id": next_id, "method": method, "params": params or {}}
    if session:
        message["sessionId"] = session
    out.write(json.dumps(message).encode() + b"\0")
    out.flush()
    while True:
        while b"\0" not in pending:
            chunk = inp.read1(65536)
            if not chunk:
                sys.exit("browser closed the pipe")
            pending += chunk
        text, pending = pending.split(b"\0", 1)
        reply = json.loads(text)
        if reply.get("id") == next_id:
            if "error" in reply:
                sys.exit("%s: %s" % (method, reply["error"]))
            return reply["result"]


try:
    target = call("Target.createTarget", {"url": "file://" + os.path.abspath(page)})["targetId"]
    session = call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    for _ in range(600):
        state = call("Runtime.evaluate",
                     {"expression": "location.protocol + document.readyState", "returnByValue": True},
                     session)["result"].get("value")
        if state == "file:complete":
            break
        time.sleep(0.1)
    for e in expressions:
        r = call("Runtime.evaluate", {"expression": e, "returnByValue": True}, session)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            print("exception: " + d.get("exception", {}).get("description", d.get("text", "")))
        else:
            print(r["result"].get("value"))
finally:
    try:
        call("Browser.close")
    except SystemExit:
        pass
    browser.wait(timeout=30)
