#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs the real program with the toolkit's accessibility bridge on, on the
display server it is given, and reads it as a screen reader does: through
AT-SPI, on a private session bus, so that nothing of the machine's own
desktop takes part.

    on_virtual_display.py x11|x11-wm|wayland accessibility_tree.py PROGRAM X-WAIT

X-WAIT finds the program's windows on an X server as they appear.

Under WAYLAND_DISPLAY the program runs as a Wayland client (never through
an X server), and the button is pressed through the accessibility bridge;
under DISPLAY Enter is pressed on the keyboard.
"""
import os
import re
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


def on_wayland():
    return bool(os.environ.get('WAYLAND_DISPLAY'))


def program_environment():
    environment = dict(os.environ)
    for name in ('LANGUAGE', 'LC_NUMERIC', 'QT_QPA_PLATFORM'):
        environment.pop(name, None)
    environment.update({
        # A decimal comma, as the initial text presupposes.
        'LC_ALL': 'cs_CZ.UTF-8',
        'LANG': 'cs_CZ.UTF-8',
        'QT_LINUX_ACCESSIBILITY_ALWAYS_ON': '1',
        'QT_ACCESSIBILITY': '1',
    })
    if on_wayland():
        # The Wayland platform or none: Qt must not fall back to X11.
        environment['QT_QPA_PLATFORM'] = 'wayland'
        environment.pop('DISPLAY', None)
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


def x_window(program, title):
    """The program's window titled `title`, once it is viewable."""
    found = subprocess.run([sys.argv[2], 'window', str(program.pid), title, 'visible'],
                           capture_output=True, text=True)
    if found.returncode != 0:
        raise Failure('no window "%s" showed on the X server' % title)
    return int(found.stdout)


def press_enter(program, window_title):
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(x_window(program, window_title)), 'key', 'Return'],
                   check=True, timeout=STEP_SECONDS, stdout=subprocess.DEVNULL)


def press_through_bridge(button):
    from gi.repository import GLib
    try:
        button.queryAction().doAction(0)
    except GLib.Error:
        # A press that opens the error box answers only once the box has
        # closed (the box runs its own event loop): the call times out, and
        # what the press did is checked on the window instead.
        pass


def box_attached_to_form1(program, wayland_log):
    """Whether the display server was told that the error box belongs to
    Form1: WM_TRANSIENT_FOR on X11, xdg_toplevel.set_parent on Wayland (as
    the program's Wayland requests show, which it writes to `wayland_log`)."""
    if on_wayland():
        with open(wayland_log, errors='replace') as log:
            requests = log.read()
        # An object is xdg_toplevel@5 in the trace of libwayland before 1.23,
        # xdg_toplevel#5 from then on.
        titles = dict(re.findall(r'-> (xdg_toplevel[@#]\d+)\.set_title\("([^"]*)"\)', requests))
        parents = re.findall(r'-> (xdg_toplevel[@#]\d+)\.set_parent\((xdg_toplevel[@#]\d+)\)', requests)
        return any(titles.get(child) == 'Funkce' and titles.get(parent) == 'Form1'
                   for child, parent in parents)
    # The box is told on the accessibility bus as it is shown, which may
    # come before the X server maps it.
    form, box = x_window(program, 'Form1'), x_window(program, 'Funkce')
    told = subprocess.run(['xprop', '-id', str(box), 'WM_TRANSIENT_FOR'], capture_output=True,
                          text=True, timeout=STEP_SECONDS).stdout
    owner = re.search(r'window id # (0x[0-9a-f]+)', told)
    return owner is not None and int(owner.group(1), 16) == form


def check(program, wayland_log):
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

    button = find(window, pyatspi.ROLE_PUSH_BUTTON, 'Go !')
    if button is None:
        raise Failure('no button "Go !"')
    field = find(window, pyatspi.ROLE_TEXT)
    if field is None or not field.name:
        raise Failure('the field is missing or has no name')
    if text_of(field) != INITIAL_TEXT:
        raise Failure('the field reads %r' % text_of(field))
    ok('the button "Go !" and the field "%s" reading %s' % (field.name, INITIAL_TEXT))

    # On Wayland no client may send another one keys; a screen reader's
    # press is what is left, and it reaches the same handler.
    if on_wayland():
        press, how = (lambda: press_through_bridge(button)), 'pressing "Go !"'
    else:
        press, how = (lambda: press_enter(program, 'Form1')), 'Enter'
    press()
    wait_for('after %s the field reads %r' % (how, text_of(field)),
             lambda: text_of(field) == SQUARED_TEXT)
    ok('after %s the field reads %s' % (how, SQUARED_TEXT))

    # Typed through the accessibility bridge, as some assistive tools do.
    field.queryEditableText().setTextContents(NOT_A_NUMBER)
    wait_for('the field did not take the text', lambda: text_of(field) == NOT_A_NUMBER)
    press()

    def alert():
        app.clear_cache()
        return find(app, pyatspi.ROLE_ALERT)

    box = wait_for('no error box came up as an alert', alert)
    if box.name != 'Funkce':
        raise Failure('the error box is named %r' % box.name)
    if box.description != ERROR_TEXT:
        raise Failure('the error box describes itself as %r' % box.description)
    shown = find(box, pyatspi.ROLE_TEXT)
    if shown is None or text_of(shown) != ERROR_TEXT:
        raise Failure('no text in the error box reads the error')
    ok('the error box is an alert "Funkce" reading: ' + ERROR_TEXT)
    # The toolkit tells every window's parent on the bus as the application;
    # which window a box belongs to, the display server is told.
    if not box_attached_to_form1(program, wayland_log):
        raise Failure('the error box is not attached to the window "Form1"')
    ok('the error box is attached to the window "Form1"')


def took_too_long(*_):
    raise Failure('the test took longer than %d seconds' % WHOLE_RUN_SECONDS)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: on_virtual_display.py x11|x11-wm|wayland accessibility_tree.py PROGRAM X-WAIT')
    if not (os.environ.get('DISPLAY') or on_wayland()):
        sys.exit('FAILED: no display server: run this under on_virtual_display.py')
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
    wayland_log = os.path.join(work, 'wayland-requests')
    try:
        # The Wayland requests the program sends go to a log of their own.
        environment = program_environment()
        if on_wayland():
            environment['WAYLAND_DEBUG'] = 'client'
            # Plain text: a newer libwayland colours its trace where asked to.
            environment.pop('FORCE_COLOR', None)
            environment['NO_COLOR'] = '1'
        with open(wayland_log, 'w') as requests:
            program = subprocess.Popen([sys.argv[1]], env=environment, stdout=log,
                                       stderr=requests if on_wayland() else log)
        processes.append(program)
        check(program, wayland_log)
    except Failure as failure:
        log.seek(0)
        sys.stderr.write(log.read())
        if on_wayland() and os.path.exists(wayland_log):
            # What the program said among its Wayland requests.
            with open(wayland_log, errors='replace') as requests:
                sys.stderr.writelines(line for line in requests if not line.startswith('['))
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
