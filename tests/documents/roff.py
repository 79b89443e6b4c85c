# SPDX-License-Identifier: MIT
"""The few roff escapes the manual pages use, undone into the characters a
reader sees. An escape not listed here is an error, so that a page never
shows one thing while its test reads another."""

import re

CHARACTERS = {
    "-": "-",
    "e": "\\",
    "\\": "\\",
    "&": "",
    "t": "\t",
    "(aq": "'",
    "(dq": '"',
    "(rs": "\\",
    "(lq": "\u201c",
    "(rq": "\u201d",
    "(em": "\u2014",
    "fB": "",
    "fI": "",
    "fR": "",
    "fP": "",
}
ESCAPE = re.compile(r"\\(\([a-z]{2}|f[BIRP]|.)")


class UnknownEscape(ValueError):
    pass


def plain(text):
    """The text of a roff line as a reader sees it."""

    def replace(match):
        if match[1] not in CHARACTERS:
            raise UnknownEscape(f"unknown escape \\{match[1]}")
        return CHARACTERS[match[1]]

    return ESCAPE.sub(replace, text)


def arguments(line):
    """The arguments of a request or macro line (".BR a \"b c\""), unescaped."""
    words = re.findall(r'"((?:[^"]|"")*)"|(\S+)', line.split(None, 1)[1] if " " in line else "")
    return [plain(quoted.replace('""', '"') if quoted else bare) for quoted, bare in words]
