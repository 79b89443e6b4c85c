#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs every command example of the documents against the built programs
and compares what it prints with what the document shows.

An example is a command after "$ " followed by the lines it prints (standard
output and standard error together), up to the next "$ " or the end of the
block:
  - in Markdown, inside a block fenced with ```console;
  - in a manual page, inside .EX/.EE (a "$ " line there is a command; an
    example without one is only shown, not run).
Each command runs in bash, in an empty folder, with the built programs first
on PATH and LANG=C.UTF-8 (an English locale: a command that needs another
sets it itself). Its exit status must be 0: an example whose program fails
shows the status itself, for example with "; echo $?".

A manual page is read by man -l as it is, so it holds no template marks
(@NAME@) either. A folder given stands for the Markdown documents in it.

  examples_test.py --program NAME=PATH... (DOCUMENT | FOLDER)...
"""

import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile

import roff

# What a failure shows of an output: enough to see where it differs.
OUTPUT_LIMIT = 1 << 20
SHOWN = 200


class Example:
    def __init__(self, where, command):
        self.where = where
        self.command = command
        self.output = []


def markdown_examples(path, lines):
    examples, fenced, current = [], False, None
    for number, line in enumerate(lines, 1):
        if not fenced:
            fenced, current = line.strip() == "```console", None
            continue
        if line.startswith("```"):
            fenced = False
        elif line.startswith("$ "):
            current = Example(f"{path}:{number}", line[2:])
            examples.append(current)
        elif current:
            current.output.append(line)
        else:
            raise SyntaxError(f"{path}:{number}: a console block must begin with a '$ ' command")
    if fenced:
        raise SyntaxError(f"{path}: a console block is not closed")
    return examples


def manual_page_examples(path, lines):
    examples, inside, current = [], False, None
    for number, line in enumerate(lines, 1):
        if line.startswith(".EX"):
            inside, current = True, None
            continue
        if not inside:
            continue
        if line.startswith(".EE"):
            inside = False
            continue
        if line.startswith((".", "'")):
            raise SyntaxError(f"{path}:{number}: a request inside an example: {line}")
        try:
            text = roff.plain(line)
        except roff.UnknownEscape as error:
            raise SyntaxError(f"{path}:{number}: {error}") from None
        if text.startswith("$ "):
            current = Example(f"{path}:{number}", text[2:])
            examples.append(current)
        elif current:
            current.output.append(text)
    return examples


def shown(line):
    text = repr(line)
    return text if len(text) <= SHOWN else text[:SHOWN] + "..."


def first_difference(expected, actual):
    """The first line where the two differ, as a message; None if none does."""
    for index in range(max(len(expected), len(actual))):
        want = expected[index] if index < len(expected) else None
        got = actual[index] if index < len(actual) else None
        if want != got:
            return (
                f"line {index + 1} of the output differs:\n"
                f"  the document shows: {'(nothing more)' if want is None else shown(want)}\n"
                f"  the program prints: {'(nothing more)' if got is None else shown(got)}"
            )
    return None


def run(example, environment, folder):
    process = subprocess.Popen(
        ["bash", "-c", example.command],
        cwd=folder,
        env=environment,
        stdin=subprocess.DEVNULL,
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
    )
    output = process.stdout.read(OUTPUT_LIMIT)
    if len(output) == OUTPUT_LIMIT:
        process.kill()
    process.stdout.close()
    status = process.wait()
    lines = output.decode("utf-8", "backslashreplace").split("\n")
    if lines[-1] == "":
        lines.pop()
    return status, lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", action="append", default=[], metavar="NAME=PATH")
    parser.add_argument("documents", nargs="+", type=pathlib.Path)
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="funkce-examples.") as folder:
        programs = pathlib.Path(folder, "bin")
        work = pathlib.Path(folder, "work")
        programs.mkdir()
        for entry in arguments.program:
            name, path = entry.split("=", 1)
            (programs / name).symlink_to(os.path.abspath(path))
        environment = {
            "PATH": f"{programs}:/usr/local/bin:/usr/bin:/bin",
            "HOME": folder,
            "LANG": "C.UTF-8",
        }
        for variable in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if variable in os.environ:
                environment[variable] = os.environ[variable]

        failures = total = 0
        documents = []
        for path in arguments.documents:
            # A document named alone must have examples: a fence or macro
            # misspelt would otherwise leave it untested without a word.
            documents += [(p, False) for p in sorted(path.glob("*.md"))] if path.is_dir() else [(path, True)]
        for document, named in documents:
            name = str(document.relative_to(document.parent.parent)) if not named else document.name
            lines = document.read_text(encoding="utf-8").split("\n")
            try:
                if document.suffix == ".md":
                    examples = markdown_examples(name, lines)
                else:
                    examples = manual_page_examples(name, lines)
                    for number, line in enumerate(lines, 1):
                        if mark := re.search(r"@[A-Z_]+@", line):
                            raise SyntaxError(f"{name}:{number}: a template mark {mark[0]}, which man -l shows as it is")
            except SyntaxError as error:
                print(f"FAILED: {error}")
                failures += 1
                continue
            if named and not examples:
                print(f"FAILED: {name} has no example to run")
                failures += 1
            for example in examples:
                total += 1
                work.mkdir()
                status, output = run(example, environment, work)
                subprocess.run(["rm", "-rf", str(work)], check=True)
                problem = first_difference(example.output, output)
                if problem is None and status != 0:
                    problem = f"it exits with status {status}; an example shows a failure's status itself"
                if problem:
                    failures += 1
                    print(f"FAILED: {example.where}: $ {example.command}\n{problem}")
                else:
                    print(f"ok - {example.where}: $ {example.command}")
        print(f"{total} examples run; {failures} failures")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
