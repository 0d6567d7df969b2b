#!/usr/bin/env python3
"""A slow update server on 127.0.0.1 for the end-to-end scripts.

  update_server.py ROOT PORTFILE LOGFILE

Serves the files below ROOT with their length, in 8 KiB pieces 40 ms apart so
that a download's progress can be watched. Writes its port to PORTFILE once it
listens and every requested path to LOGFILE, one a line.
"""
import http.server
import os
import sys
import time

root, port_file, log_file = sys.argv[1:4]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log_file, 'a') as log:
            log.write(self.path + '\n')
        path = os.path.realpath(os.path.join(root, self.path.lstrip('/')))
        if not path.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, 'rb') as f:
            body = f.read()
        self.send_response(200)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        for start in range(0, len(body), 8192):
            self.wfile.write(body[start:start + 8192])
            self.wfile.flush()
            time.sleep(0.04)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
with open(port_file + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + '.tmp', port_file)
server.serve_forever()
