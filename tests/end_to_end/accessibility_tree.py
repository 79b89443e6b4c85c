#!/usr/bin/python3
"""Runs the real program on an X server of its own with the toolkit's
accessibility bridge on, and reads it as a screen reader does: through
AT-SPI, on a private session bus, so that nothing of the machine's own
desktop takes part.

    accessibility_tree.py PROGRAM
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Set once the script runs under its own session bus.
PRIVATE_BUS = 'FUNKCE_TEST_PRIVATE_BUS'
WHOLE_RUN_SECONDS = 90
STEP_SECONDS = 15

INITIAL_TEXT = '1,23456'
SQUARED_TEXT = '1,5241383936'
NOT_A_NUMBER = 'abc'
ERROR_TEXT = "'abc' is not a valid floating point value."


class Failure(Exception):
    pass


def ok(what):
    print('ok - ' + what, flush=True)


def wait_for(what, probe):
    """Polls `probe` until it returns something true, and returns that."""
    deadline = time.monotonic() + STEP_SECONDS
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(what)
        time.sleep(0.1)


def start_x_server(log):
    """Starts Xvfb on a display it chooses and returns (process, display)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
        pass_fds=[write_end], stdout=log, stderr=log)
    os.close(write_end)
    # The number comes once the server accepts connections, ended by a new
    # line; the pipe stays open until then, or the server gives up.
    number = b''
    deadline = time.monotonic() + STEP_SECONDS
    while not number.endswith(b'\n'):
        ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
        piece = os.read(read_end, 32) if ready else b''
        if not piece:
            raise Failure('Xvfb gave no display number')
        number += piece
    os.close(read_end)
    return server, ':' + number.decode().strip()


def program_environment(display, runtime_dir):
    environment = dict(os.environ)
    for name in ('LANGUAGE', 'LC_NUMERIC', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        environment.pop(name, None)
    environment.update({
        'DISPLAY': display,
        # A decimal comma, as the initial text presupposes.
        'LC_ALL': 'cs_CZ.UTF-8',
        'LANG': 'cs_CZ.UTF-8',
        'XDG_RUNTIME_DIR': runtime_dir,
        'QT_LINUX_ACCESSIBILITY_ALWAYS_ON': '1',
        'QT_ACCESSIBILITY': '1',
    })
    return environment


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def press_enter(display, window_title):
    environment = dict(os.environ, DISPLAY=display)
    subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', '^%s$' % window_title,
                    'windowfocus', '--sync', 'key', 'Return'],
                   env=environment, check=True, timeout=STEP_SECONDS, stdout=subprocess.DEVNULL)


def check(program, display):
    import pyatspi  # connects to the session bus: only once it is the private one

    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for candidate in desktop:
            if candidate is not None and candidate.get_process_id() == program.pid:
                return candidate
        return None

    app = wait_for('the program never appeared on the accessibility bus', application)
    window = wait_for('no window "Form1" is told as a window',
                      lambda: find(app, pyatspi.ROLE_FRAME, 'Form1'))
    ok('the main window is a window named "Form1"')

    group = find(window, pyatspi.ROLE_PANEL, 'Druh funkce')
    if group is None:
        raise Failure('no group "Druh funkce"')
    items = [node for node in group if node.getRole() == pyatspi.ROLE_RADIO_BUTTON]
    names = [item.name for item in items]
    if names != ['Funkce A', 'Funkce B', 'Funkce C']:
        raise Failure('the group holds the choices %r' % names)
    if not items[0].getState().contains(pyatspi.STATE_CHECKED):
        raise Failure('"Funkce A" is not told as chosen')
    ok('the group "Druh funkce" holds "Funkce A" (chosen), "Funkce B" and "Funkce C"')

    if find(window, pyatspi.ROLE_PUSH_BUTTON, 'Go !') is None:
        raise Failure('no button "Go !"')
    field = find(window, pyatspi.ROLE_TEXT)
    if field is None or not field.name:
        raise Failure('the field is missing or has no name')
    if text_of(field) != INITIAL_TEXT:
        raise Failure('the field reads %r' % text_of(field))
    ok('the button "Go !" and the field "%s" reading %s' % (field.name, INITIAL_TEXT))

    press_enter(display, 'Form1')
    wait_for('after Enter the field reads %r' % text_of(field),
             lambda: text_of(field) == SQUARED_TEXT)
    ok('after Enter the field reads ' + SQUARED_TEXT)

    # Typed through the accessibility bridge, as some assistive tools do.
    field.queryEditableText().setTextContents(NOT_A_NUMBER)
    wait_for('the field did not take the text', lambda: text_of(field) == NOT_A_NUMBER)
    press_enter(display, 'Form1')

    def alert():
        app.clear_cache()
        return find(app, pyatspi.ROLE_ALERT)

    box = wait_for('no error box came up as an alert', alert)
    if box.name != 'Funkce':
        raise Failure('the error box is named %r' % box.name)
    if box.description != ERROR_TEXT:
        raise Failure('the error box describes itself as %r' % box.description)
    if find(box, pyatspi.ROLE_LABEL, ERROR_TEXT) is None:
        raise Failure('no label in the error box reads the error')
    ok('the error box is an alert "Funkce" reading: ' + ERROR_TEXT)


def took_too_long(*_):
    raise Failure('the test took longer than %d seconds' % WHOLE_RUN_SECONDS)


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: accessibility_tree.py PROGRAM')
    if os.environ.get(PRIVATE_BUS) != '1':
        os.environ[PRIVATE_BUS] = '1'
        os.execvp('dbus-run-session', ['dbus-run-session', '--', sys.executable] + sys.argv)

    installed = subprocess.run(['locale', '-a'], capture_output=True, text=True).stdout.split()
    if not any(name.lower() in ('cs_cz.utf8', 'cs_cz.utf-8') for name in installed):
        print('FAILED: the locale cs_CZ.UTF-8 is missing (./dev setup makes it)', file=sys.stderr)
        return 1
    signal.signal(signal.SIGALRM, took_too_long)
    signal.alarm(WHOLE_RUN_SECONDS)
    work = tempfile.mkdtemp()
    log = open(os.path.join(work, 'log'), 'w+')
    processes = []
    try:
        server, display = start_x_server(log)
        processes.append(server)
        runtime_dir = os.path.join(work, 'runtime')
        os.mkdir(runtime_dir, 0o700)
        program = subprocess.Popen([sys.argv[1]], env=program_environment(display, runtime_dir),
                                   stdout=log, stderr=log)
        processes.append(program)
        check(program, display)
    except Failure as failure:
        log.seek(0)
        sys.stderr.write(log.read())
        print('FAILED: %s' % failure, file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        for process in reversed(processes):
            process.kill()
            process.wait()
        log.close()
        shutil.rmtree(work)
    return 0


if __name__ == '__main__':
    sys.exit(main())
