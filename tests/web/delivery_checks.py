"""What the browser test asks of scripts/serve-web over plain HTTP: the compressed copies sent by
Accept-Encoding, caches validated by a content hash, an HTTP error for every malformed request,
idle connections closed; and a new build made from a copy of the site."""
import gzip
import hashlib
import os
import pathlib
import socket
import time
import urllib.error
import urllib.request

from fixture_site import replace_file

# How a coding's body is checked against the site's file: decoded (gzip), compared with the
# build's copy (brotli: this Python may lack a decoder; the browser decodes it in the page), or
# as it is.
CODINGS = [
    ("br", None),
    ("gzip", gzip.decompress),
    ("identity", lambda body: body),
]

# Requests no file answers, and the status each must get.
MALFORMED = [
    (b"GET /\x00 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /sea.wasm%00.png HTTP/1.1\r\n\r\n", 400),
    (b"GET /%ff HTTP/1.1\r\n\r\n", 400),
    (b"GET /fonts/ HTTP/1.1\r\n\r\n", 404),
    (b"GET /fonts HTTP/1.1\r\n\r\n", 404),
    (b"GET /../obj/CMakeCache.txt HTTP/1.1\r\n\r\n", 404),
    (b"GET /%2e%2e/obj/CMakeCache.txt HTTP/1.1\r\n\r\n", 404),
    (b"GET /.hidden HTTP/1.1\r\n\r\n", 404),
    (b"GET /" + b"a" * 5000 + b" HTTP/1.1\r\n\r\n", 414),
    (b"GET /index.html HTTP/9.9\r\n\r\n", 505),
    (b"DELETE /index.html HTTP/1.1\r\n\r\n", 501),
    (b"GARBAGE\r\n\r\n", 400),
]


def fail(message):
    raise AssertionError(message)


def get(url, headers):
    try:
        with urllib.request.urlopen(urllib.request.Request(url, headers=headers)) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, b""


def expect_sent(url, site, name, encoding, decode):
    """A file sent in a coding, as the build's copy, with its type, Vary and an ETag that a
    second request validates."""
    address = url.rsplit("/", 1)[0] + "/" + name
    status, headers, body = get(address, {"Accept-Encoding": encoding})
    original = (pathlib.Path(site) / name).read_bytes()
    sent = decode(body) if decode else body
    expected = original if decode else (pathlib.Path(site) / f"{name}.br").read_bytes()
    coding = headers.get("Content-Encoding")
    if (status != 200 or sent != expected or coding != (None if encoding == "identity" else encoding)
            or "Accept-Encoding" not in (headers.get("Vary") or "")
            or headers.get("Content-Type") != "application/wasm" or not headers.get("ETag")):
        fail(f"{name} by {encoding}: {status}, {dict(headers)}, {len(body)} bytes")
    again, _, _ = get(address, {"Accept-Encoding": encoding, "If-None-Match": headers["ETag"]})
    if again != 304:
        fail(f"{name} by {encoding}: its own ETag answered {again}, not 304")


def status_of(port, request):
    """The status the server answers a raw request with (None when it answers nothing)."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(request)
        line = connection.makefile("rb").readline()
    parts = line.split()
    return int(parts[1]) if len(parts) >= 2 and parts[1].isdigit() else None


def expect_content_validation(url, site):
    """A file changed to other bytes of its size, with its old modification time, gets a new
    ETag; an unchanged one is still validated."""
    address = url.rsplit("/", 1)[0] + "/sw.js"
    path = pathlib.Path(site) / "sw.js"
    _, headers, _ = get(address, {})
    old = headers["ETag"]
    stat = path.stat()
    text = path.read_bytes()
    replace_file(site, "sw.js", text.replace(b"sea-escape-", b"sea-ESCAPE-"))
    os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
    status, headers, _ = get(address, {"If-None-Match": old})
    if status != 200 or headers["ETag"] == old:
        fail(f"sw.js changed at the same time answered {status} with ETag {headers['ETag']}")
    status, _, _ = get(address, {"If-None-Match": headers["ETag"]})
    if status != 304:
        fail(f"unchanged, sw.js answered {status}, not 304")


def expect_idle_closed(port, within):
    """A connection that sends nothing is closed by the server within `within` seconds."""
    started = time.monotonic()
    with socket.create_connection(("127.0.0.1", port), timeout=within + 5) as connection:
        try:
            closed = connection.recv(1) == b""
        except socket.timeout:
            closed = False
    took = time.monotonic() - started
    if not closed or took > within:
        fail(f"an idle connection was {'closed' if closed else 'kept'} after {took:.1f} s")


def rebuild(site, old):
    """Makes the copied site another build: its version changed where the page and the service
    worker name it, the service worker's modification time left as it was. The new version."""
    new = hashlib.sha256((old + " next").encode()).hexdigest()[:16]
    worker = pathlib.Path(site) / "sw.js"
    stat = worker.stat()
    for name in ("index.html", "sw.js"):
        path = pathlib.Path(site) / name
        replace_file(site, name, path.read_bytes().replace(old.encode(), new.encode()))
    os.utime(worker, ns=(stat.st_atime_ns, stat.st_mtime_ns))
    return new
