#!/usr/bin/env python3
"""Serves the browser build on this machine: `serve.py FOLDER [PORT]`.

Listens on 127.0.0.1 only unless SWISH_SERVE_HOST says otherwise, with the
WebAssembly type set and the pages never cached (a rebuilt game is the one
played). Prints the address to open, and how to reach it from a phone.
"""
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        if os.environ.get("SWISH_SERVE_LOG"):
            super().log_message(*args)


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    host = os.environ.get("SWISH_SERVE_HOST", "127.0.0.1")
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    port = server.server_address[1]
    print(f"Swishline is at http://{host}:{server.server_address[1]}/ (Ctrl-C stops it)", flush=True)
    if host == "127.0.0.1":
        print("To play on a phone on the same network: make serve-web HOST=0.0.0.0, then open "
              f"http://<this computer's address>:{port}/ on the phone (`hostname -I` shows the address).",
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
