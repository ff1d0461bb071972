#!/usr/bin/python3
"""Runs a SCORM package's page in headless Chromium, driven over the DevTools
protocol, inside top pages that play the learning management system: a stub
run-time API that logs every call. Prints one JSON object per scenario with
the calls made and the script errors seen.

Usage: scorm_runtime.py PACKAGE CHROMIUM WORKDIR"""

import functools
import http.server
import json
import os
import subprocess
import sys
import threading
import time
import urllib.request
import zipfile

import websocket

LIMIT_S = 60  # a hang guard only

package, chromium, work = sys.argv[1:4]
site = os.path.join(work, "site")
zipfile.ZipFile(package).extractall(site)
with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
    index = f.read()

# The page with a probe in front of its own script that reports uncaught
# errors to the parent, and one after it that says the page ran to its end.
PROBE = ('<script>window.addEventListener("error",function(e){try{parent.postMessage("error:"+e.message,"*")}'
         'catch(x){}});</script>')
READY = '<script>try{parent.postMessage("ready","*")}catch(x){}</script>'


def variant(name, head="", body_end=READY):
    text = index.replace("<head>", "<head>\n" + PROBE + head, 1).replace("</body>", body_end + "</body>", 1)
    with open(os.path.join(site, name), "w", encoding="utf-8") as f:
        f.write(text)


variant("probe.html")
variant("noio.html", head="<script>window.IntersectionObserver=undefined;</script>")
variant("broken.html", head="<script>notDefinedAnywhere();</script>")

TOP = """<!DOCTYPE html><html><body style="margin:0">
<script>
var log = [], messages = [], lessonStatus = %(status)s;
if (%(api)s) window.API = {
  LMSInitialize: function (a) { log.push(["LMSInitialize", a]); return "true"; },
  LMSGetValue: function (k) { log.push(["LMSGetValue", k]); return k == "cmi.core.lesson_status" ? lessonStatus : ""; },
  LMSSetValue: function (k, v) { log.push(["LMSSetValue", k, v]); if (k == "cmi.core.lesson_status") lessonStatus = v; return "true"; },
  LMSCommit: function (a) { log.push(["LMSCommit", a]); return "true"; },
  LMSFinish: function (a) { log.push(["LMSFinish", a]); return "true"; },
  LMSGetLastError: function () { return "0"; }
};
window.addEventListener("message", function (e) { messages.push(String(e.data)); });
</script>
<iframe id="f" src="%(frame)s" style="width:800px;height:400px;border:0"></iframe>
</body></html>"""


def top(name, frame, status='"not attempted"', api="true"):
    with open(os.path.join(site, name), "w", encoding="utf-8") as f:
        f.write(TOP % {"status": status, "api": api, "frame": frame})


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
threading.Thread(target=server.serve_forever, daemon=True).start()
port = server.server_address[1]
same = "http://127.0.0.1:%d/" % port
other = "http://localhost:%d/" % port  # another origin

top("top-lms.html", "probe.html")
top("top-noio.html", "noio.html")
top("top-passed.html", "probe.html", status='"passed"')
top("top-noapi.html", "probe.html", api="false")
top("top-cross.html", other + "probe.html")
top("top-broken.html", "broken.html", api="false")

profile = os.path.join(work, "profile")
browser = subprocess.Popen([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                            "--remote-debugging-port=0", "--user-data-dir=" + profile,
                            "--disable-features=IsolateOrigins,site-per-process", "about:blank"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def until(test, what):
    deadline = time.monotonic() + LIMIT_S
    while time.monotonic() < deadline:
        value = test()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit("timed out waiting for " + what)


def devtools_port():
    path = os.path.join(profile, "DevToolsActivePort")
    return until(lambda: os.path.exists(path) and open(path).read().split("\n")[0], "DevTools")


try:
    dport = int(devtools_port())
    pages = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % dport))
    page = next(p for p in pages if p["type"] == "page")
    ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=LIMIT_S)
    ids = iter(range(1, 1 << 30))

    def send(method, **params):
        mid = next(ids)
        ws.send(json.dumps({"id": mid, "method": method, "params": params}))
        while True:
            message = json.loads(ws.recv())
            if message.get("id") == mid:
                return message.get("result", {})

    def evaluate(expression):
        result = send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def open_top(name, origin=same):
        send("Page.navigate", url=origin + name)
        until(lambda: evaluate("location.pathname == '/%s' && document.readyState == 'complete' && "
                               "messages.length > 0" % name), name)

    def state():
        return evaluate("JSON.stringify({log: log, messages: messages, status: lessonStatus})")

    def calls(name):
        return [entry for entry in json.loads(state())["log"] if entry[0] == name]

    FRAME = "document.getElementById('f')"
    SCROLL = FRAME + ".contentWindow.scrollTo(0, " + FRAME + ".contentDocument.body.scrollHeight)"
    # Resolves once a second observer has seen the end: the page's own
    # observer, made earlier, has been told before it.
    SEEN_END = ("new Promise(function (done) { var w = " + FRAME + ".contentWindow; "
                "new w.IntersectionObserver(function (e) { if (e[0].isIntersecting) done(true); })"
                ".observe(w.document.getElementById('guide-end')); })")
    LEAVE = FRAME + ".src = 'about:blank'"

    report = {}
    for name in ("top-lms.html", "top-noio.html"):
        open_top(name)
        until(lambda: json.loads(state())["status"] == "incomplete", "incomplete")
        before = json.loads(state())
        evaluate(SCROLL)
        until(lambda: json.loads(state())["status"] == "completed", "completed")
        evaluate(LEAVE)
        until(lambda: calls("LMSFinish"), "LMSFinish")
        report[name] = {"beforeScroll": before, "after": json.loads(state())}

    open_top("top-passed.html")
    evaluate(SCROLL)
    evaluate(SEEN_END)
    evaluate(LEAVE)
    until(lambda: calls("LMSFinish"), "LMSFinish")
    report["top-passed.html"] = json.loads(state())

    for name in ("top-noapi.html", "top-broken.html"):
        open_top(name)
        evaluate(SCROLL)
        evaluate(SEEN_END)
        report[name] = json.loads(state())

    open_top("top-cross.html")
    until(lambda: "ready" in json.loads(state())["messages"], "ready")
    report["top-cross.html"] = json.loads(state())
    print(json.dumps(report))
finally:
    browser.terminate()
    try:
        browser.wait(LIMIT_S)
    except subprocess.TimeoutExpired:
        browser.kill()
    server.shutdown()
