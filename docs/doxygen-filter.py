#!/usr/bin/env python3
"""Doxygen's input filter for the public headers: they are commented in
plain // comments, as the rest of the code, and this reads those as
documentation. A comment on lines of its own documents what follows it; one
after code on the same line documents that line's member; the comment at the
top of a header (after #pragma once) documents the file."""
import re
import sys

OWN_LINE = re.compile(r"^(\s*)//(?!/)( ?)(.*)$")
AFTER_CODE = re.compile(r"^(\s*[^\s/].*?[;,{])(\s+)//(?!/) (.*)$")


def filtered(lines):
    file_comment = None  # None: not reached yet; True: in it; False: done
    for line in lines:
        if file_comment is None and line.startswith("#pragma once"):
            file_comment = True
            yield line
            continue
        own = OWN_LINE.match(line)
        if own:
            indent, space, text = own.groups()
            if file_comment:
                yield "/// @file\n"
                file_comment = False
            yield f"{indent}///{space}{text}\n"
            continue
        if file_comment:
            file_comment = False
        after = AFTER_CODE.match(line)
        if after:
            code, space, text = after.groups()
            yield f"{code}{space}///< {text}\n"
            continue
        yield line


with open(sys.argv[1], encoding="utf-8") as header:
    sys.stdout.writelines(filtered(header))
