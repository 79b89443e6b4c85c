#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs a command on a display server of its own, which needs no screen:
a virtual X server (Xvfb), alone or with a window manager (openbox) as on a
desktop, or a headless Wayland compositor (weston).

    on_virtual_display.py [--openbox-config FILE] x11|x11-wm|wayland COMMAND [ARGUMENT...]

The command finds the server through DISPLAY or WAYLAND_DISPLAY (the other
one unset) and a private XDG_RUNTIME_DIR; the server stops when the command
ends, whose exit status this returns. The window manager runs with its own
settings only (FILE, or openbox's defaults): nothing of the user's desktop
configuration takes part. Where the server's program is missing
this says so and fails: a test that cannot run must not pass.

The display is the test's own. The session runs in a network namespace of
its own wherever the system allows one (as root, or in a user namespace),
so that the X server's socket, an abstract one, can be neither taken nor
answered for by any other process, root or namespace on the machine; the
server makes no socket file and no lock file. It never resets either: by
default an X server resets when its last client leaves, and drops every
client then still connecting (a window manager starting while a probe
leaves sees "Failed to open the display"). Its keys do not repeat: a
test's key held longer than the repeat delay, as when the machine is busy
between the press and the release, would otherwise arrive twice or more
(a Tab more moves the focus past the control the test means).
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

START_SECONDS = 15


class NoServer(Exception):
    pass


def start_x_server(log):
    """Starts Xvfb on a display it chooses, so that tests running side by
    side never share one, and returns (process, environment changes)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1024x768x24', '-noreset',
         '-nolisten', 'tcp', '-nolisten', 'unix', '-r'],
        pass_fds=[write_end], stdout=log, stderr=log)
    os.close(write_end)
    # The number comes once the server accepts connections, ended by a new
    # line; the pipe stays open until then, or the server gives up.
    number = b''
    deadline = time.monotonic() + START_SECONDS
    while not number.endswith(b'\n'):
        ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
        piece = os.read(read_end, 32) if ready else b''
        if not piece:
            os.close(read_end)
            server.kill()
            raise NoServer('Xvfb gave no display number')
        number += piece
    os.close(read_end)
    return server, {'DISPLAY': ':' + number.decode().strip()}


def start_window_manager(log, display, config, work):
    """Starts openbox on the X server and returns it once it manages the
    screen (it names itself on the root window then)."""
    private = os.path.join(work, 'window-manager')
    environment = dict(os.environ, DISPLAY=display, HOME=private, XDG_CONFIG_HOME=private,
                       XDG_CONFIG_DIRS=private, XDG_DATA_DIRS='/usr/share')
    command = ['openbox', '--sm-disable'] + (['--config-file', config] if config else [])
    manager = subprocess.Popen(command, env=environment, stdout=log, stderr=log)
    deadline = time.monotonic() + START_SECONDS
    while 'window id' not in subprocess.run(
            ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=environment,
            capture_output=True, text=True, timeout=START_SECONDS).stdout:
        if manager.poll() is not None:
            raise NoServer('openbox ended with status %d' % manager.returncode)
        if time.monotonic() > deadline:
            manager.kill()
            raise NoServer('openbox did not manage the screen within %d seconds' % START_SECONDS)
        time.sleep(0.05)
    return manager


def start_wayland_compositor(log, runtime_dir):
    """Starts weston without a screen on a socket in the private runtime
    folder and returns (process, environment changes)."""
    socket = 'wayland-funkce'
    server = subprocess.Popen(
        ['weston', '--backend=headless-backend.so', '--use-pixman', '--socket=' + socket,
         '--idle-time=0', '--width=1024', '--height=768'],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir), stdout=log, stderr=log)
    # The compositor accepts connections once its socket's lock is taken and
    # the socket made; a client started earlier finds no compositor.
    path = os.path.join(runtime_dir, socket)
    deadline = time.monotonic() + START_SECONDS
    while not (os.path.exists(path) and os.path.exists(path + '.lock')):
        if server.poll() is not None:
            raise NoServer('weston ended with status %d' % server.returncode)
        if time.monotonic() > deadline:
            server.kill()
            raise NoServer('weston made no socket within %d seconds' % START_SECONDS)
        time.sleep(0.05)
    return server, {'WAYLAND_DISPLAY': socket}


OWN_NETWORK = '--in-own-network'


def run_in_own_network(arguments):
    """Runs this helper again in a network namespace of its own, with the
    caller's user and group, where the system allows it; returns otherwise."""
    command = ['unshare', '--net']
    if os.getuid() != 0:
        command.append('--map-current-user')
    if subprocess.run(command + ['true'], stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL).returncode != 0:
        print('note: no network namespace of its own here; the display shares the machine\'s',
              file=sys.stderr)
        return
    os.execvp(command[0], command + ['--', sys.executable, os.path.abspath(__file__), OWN_NETWORK]
              + arguments)


def main():
    programs = {'x11': ['Xvfb'], 'x11-wm': ['Xvfb', 'openbox'], 'wayland': ['weston']}
    arguments = sys.argv[1:]
    if arguments[:1] == [OWN_NETWORK]:
        arguments = arguments[1:]
    elif shutil.which('unshare') is not None:
        run_in_own_network(arguments)
    config = None
    if arguments[:1] == ['--openbox-config'] and len(arguments) > 1:
        config, arguments = os.path.abspath(arguments[1]), arguments[2:]
    if len(arguments) < 2 or arguments[0] not in programs:
        sys.exit('usage: on_virtual_display.py [--openbox-config FILE] x11|x11-wm|wayland COMMAND [ARGUMENT...]')
    session, command = arguments[0], arguments[1:]
    for program in programs[session]:
        if shutil.which(program) is None:
            print('FAILED: %s is not installed, so the %s test cannot run (./dev setup installs it)'
                  % (program, session), file=sys.stderr)
            return 1

    work = tempfile.mkdtemp(prefix='funkce-display-')
    runtime_dir = os.path.join(work, 'runtime')
    os.mkdir(runtime_dir, 0o700)
    log_path = os.path.join(work, 'server.log')
    servers = []
    try:
        with open(log_path, 'w') as log:
            try:
                if session == 'wayland':
                    server, changes = start_wayland_compositor(log, runtime_dir)
                    servers.append(server)
                else:
                    server, changes = start_x_server(log)
                    servers.append(server)
                    if session == 'x11-wm':
                        servers.append(start_window_manager(log, changes['DISPLAY'], config, work))
            except NoServer as failure:
                with open(log_path) as written:
                    sys.stderr.write(written.read())
                print('FAILED: %s' % failure, file=sys.stderr)
                return 1
        environment = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir, **changes)
        # The command sees one display server only, so that the toolkit
        # cannot fall back to another one.
        for name in ('DISPLAY', 'WAYLAND_DISPLAY'):
            if name not in changes:
                environment.pop(name, None)
        return subprocess.call(command, env=environment)
    finally:
        for server in reversed(servers):
            server.terminate()
            try:
                server.wait(timeout=START_SECONDS)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
