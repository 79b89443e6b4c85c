#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A second stop signal ends funkce-eval at once, even where the first could
not end it: here the batch is stopped while its answer waits on an output
nobody reads, so the first signal's clean end (finish the answer) never
comes. The two signals are of different kinds, so that they cannot merge
into one; whichever is handled first, the other must end the program. Were
the second noted like the first, the program would wait on its output for
ever, and the test's time limit would name it.

  second_stop_signal.py FUNKCE_EVAL
"""

import fcntl
import os
import signal
import struct
import subprocess
import sys
import termios
import time

# An answer longer than any pipe's default capacity: it cannot all be written.
TEXT = "a" * (1 << 20)


def unread_bytes(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


def main():
    output_read, output_write = os.pipe()
    capacity = fcntl.fcntl(output_read, fcntl.F_GETPIPE_SZ)
    program = subprocess.Popen(
        [sys.argv[1], "--batch"], stdin=subprocess.PIPE, stdout=output_write, stderr=subprocess.DEVNULL
    )
    os.close(output_write)
    program.stdin.write(f"0\t{TEXT}\n".encode())
    program.stdin.flush()
    # The program is held by its output once the pipe is full: wait for that.
    while unread_bytes(output_read) < capacity:
        time.sleep(0.001)
    program.send_signal(signal.SIGTERM)
    program.send_signal(signal.SIGINT)
    status = program.wait()
    if status not in (-signal.SIGTERM, -signal.SIGINT):
        print(f"FAILED: after two stop signals the program ended with {status}, not by one of them")
        return 1
    print(f"ok - held by its output, the program ended by {signal.Signals(-status).name} at the second stop signal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
