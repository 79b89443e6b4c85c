#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holds funkce-eval's JSON output to the schema the documents give for it
(docs/funkce-eval.schema.json): every object of --batch --json, of
--batch --json --explain and of --explain --json, for the worked examples of
the documents and for the inputs at the edges (bytes that are not UTF-8,
controls, malformed lines, every error). Each answer's text must give back
the input's bytes exactly.

  schema_test.py SCHEMA FUNKCE_EVAL
"""

import json
import subprocess
import sys

import jsonschema

# FUNCTION, TEXT: the documents' worked examples and the errors' steps.
SINGLE = [
    ("square", "0.1"), ("sqrt", "29419"), ("ln", "63.9"), ("square", "1e200"), ("sqrt", "12,5"),
    ("ln", "0"), ("sqrt", "-1"), ("square", "1e3000"), ("square", "1e5000"), ("ln", "-0"),
    ("sqrt", "2.5e-647"), ("square", "123456789012345678901234567890"), ("sqrt", " +.5E-3 "), ("ln", ""),
]

# Batch lines as bytes: the texts above, then the edges of the text field.
BATCH = b"".join(b"%d\t%s\n" % (["square", "sqrt", "ln"].index(f), t.encode()) for f, t in SINGLE) + (
    b"0\tx\xff\xfe\xed\xb0\x80\n"      # bytes that are not UTF-8, a surrogate's encoding among them
    b"1\t\"\\\x01\x1f\x7f\t\xe2\x80\xa8\n"  # a quote, a backslash, controls, a tab, U+2028
    b"2\t2\r\n"                          # CR LF
    b"no tab\n"                          # malformed
    b"7\t1\n"                            # malformed
    b"\xff\t1\n"                         # malformed and not UTF-8
    b"0\t3"                              # a last line without a new line
)


def lines_of(batch):
    lines = batch.split(b"\n")
    return [line[:-1] if line.endswith(b"\r") else line for line in lines if line]


def run(program, arguments, stdin=b""):
    done = subprocess.run([program, *arguments], input=stdin, capture_output=True, check=False)
    if done.returncode not in (0, 1, 2):
        raise SystemExit(f"{arguments}: exit status {done.returncode}: {done.stderr!r}")
    return done.stdout


def main():
    schema_path, program = sys.argv[1], sys.argv[2]
    schema = json.load(open(schema_path, encoding="utf-8"))
    validator = jsonschema.Draft202012Validator(schema)
    jsonschema.Draft202012Validator.check_schema(schema)
    failures = []

    def check(where, line):
        try:
            answer = json.loads(line)
        except ValueError as error:
            failures.append(f"{where}: not JSON: {error}: {line[:200]!r}")
            return None
        for error in validator.iter_errors(answer):
            failures.append(f"{where}: {error.message} at {list(error.absolute_path)}")
        return answer

    for function, text in SINGLE:
        out = run(program, ["--explain", "--json", "--separator", ".", function, text])
        lines = out.split(b"\n")
        if len(lines) != 2 or lines[1]:
            failures.append(f"--explain --json {function} {text!r}: not one line: {out[:200]!r}")
        answer = check(f"--explain --json {function} {text!r}", lines[0])
        if answer and answer["text"] != text:
            failures.append(f"--explain --json {function} {text!r}: text {answer['text']!r}")

    inputs = lines_of(BATCH)
    for options in (["--json"], ["--json", "--explain"]):
        out = run(program, ["--batch", "--separator", ".", *options], BATCH)
        answers = out.decode("utf-8").split("\n")
        if answers[-1] != "" or len(answers) - 1 != len(inputs):
            failures.append(f"--batch {options}: {len(answers) - 1} answers to {len(inputs)} lines")
            continue
        for number, (line, given) in enumerate(zip(answers, inputs), 1):
            answer = check(f"--batch {options} line {number}", line)
            if not answer:
                continue
            if answer["line"] != number:
                failures.append(f"--batch {options} line {number}: numbered {answer['line']}")
            if "input" in answer:
                back = answer["input"].encode("utf-8", "surrogateescape")
                utf8 = answer["input_is_utf8"]
            else:
                back = b"%d\t" % answer["index"] + answer["text"].encode("utf-8", "surrogateescape")
                utf8 = answer["text_is_utf8"]
            if back != given:
                failures.append(f"--batch {options} line {number}: gives back {back!r}, not {given!r}")
            try:
                given.decode("utf-8")
                is_utf8 = True
            except UnicodeDecodeError:
                is_utf8 = False
            if utf8 != is_utf8:
                failures.append(f"--batch {options} line {number}: is_utf8 {utf8}")

    # The schema is no blank cheque: an answer with a field of another name,
    # or with both a result and an error, is refused.
    good = json.loads(run(program, ["--explain", "--json", "sqrt", "2"]))
    for broken in ({**good, "unknown": 1}, {**good, "error": "EOverflow", "message": "m"},
                   {**good, "read": {"decimal": "2", "bits": "4000"}}):
        if validator.is_valid(broken):
            failures.append(f"the schema takes a broken answer: {json.dumps(broken)[:200]}")

    for failure in failures[:50]:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
