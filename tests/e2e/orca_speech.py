#!/usr/bin/env python3
"""Prints what Orca said, as its debug log records it, from byte OFFSET of LOG on: one utterance
a line, runs of white space made one space. Key and character echo are left out: Orca logs
those with a space between the closing quote and the voice."""

import re
import sys

log_path, offset = sys.argv[1], int(sys.argv[2])
with open(log_path, "rb") as log:
    log.seek(offset)
    text = log.read().decode("utf-8", errors="replace")

# An utterance starts at "SPEECH OUTPUT: '" and ends at the quote before the voice, "'{" for
# speech, "' {" for echo; it may span lines.
for match in re.finditer(r"SPEECH OUTPUT: '(.*?)'( ?)\{", text, re.DOTALL):
    if match.group(2):
        continue
    print(" ".join(match.group(1).split()))
