#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holds a manual page's options equal to its program's --help: the options
its SYNOPSIS names equal those of the usage lines, and the tags of its
OPTIONS section equal the option lines of --help, in the same order. A
program that reads no command line has no --help: its page must name no
option at all.

  options_test.py PAGE (PROGRAM | --reads-no-command-line)
"""

import re
import subprocess
import sys

import roff

OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z-]*)")


def page_options(path):
    """The option names of SYNOPSIS, and the tags of OPTIONS as shown."""
    section, synopsis, tags, tag_next = None, set(), [], False
    for line in open(path, encoding="utf-8").read().split("\n"):
        if line.startswith(".SH"):
            section = " ".join(roff.arguments(line))
            continue
        if section == "SYNOPSIS" and not line.startswith(".\\\""):
            synopsis.update(OPTION.findall(roff.plain(line)))
        elif section == "OPTIONS":
            if line == ".TP":
                tag_next = True
            elif tag_next:
                tag_next = False
                # .B/.BR/.BI alternate fonts between their arguments, which
                # are shown without space between them.
                tags.append("".join(roff.arguments(line)) if line.startswith(".") else roff.plain(line))
    return synopsis, tags


def help_options(text):
    """The option names of the usage lines, and the option lines' tags."""
    usage, tags, in_usage = set(), [], True
    for line in text.split("\n"):
        if not line.strip():
            in_usage = False
        elif in_usage:
            usage.update(OPTION.findall(line))
        elif line.startswith("  -"):
            tags.append(re.split(r"\s{2,}", line.strip())[0])
    return usage, tags


def main():
    page, program = sys.argv[1], sys.argv[2]
    synopsis, tags = page_options(page)
    if program == "--reads-no-command-line":
        usage, help_tags = set(), []
    else:
        text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
        usage, help_tags = help_options(text)
        if not usage or not help_tags:
            print(f"FAILED: no options found in {program} --help:\n{text}")
            return 1
    failed = False
    if synopsis != usage:
        print(f"FAILED: {page}'s SYNOPSIS names {sorted(synopsis)}; the usage names {sorted(usage)}")
        failed = True
    if tags != help_tags:
        print(f"FAILED: {page}'s OPTIONS are {tags}; --help lists {help_tags}")
        failed = True
    if not failed:
        print(f"ok - {page}: SYNOPSIS {sorted(synopsis)}, OPTIONS {tags}, as --help")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
