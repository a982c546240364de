#!/usr/bin/env python3
"""Prints every command README.md and docs/*.md show, one a line, as written.

A command is a line of a fenced code block, or an inline `code` span, that starts with one of
the project's programs (hollowgate, scripts/..., cmake, ctest, build/...). A trailing "# comment"
of a code block line is dropped; blanks are squeezed to one.
"""
import pathlib
import re
import sys

STARTS = re.compile(r"^(hollowgate|scripts/[a-z0-9_-]+|cmake|ctest|ninja|xvfb-run|build/\S+)(\s|$)")


def commands(text):
    found = []
    in_block = False
    for line in text.splitlines():
        if line.strip().startswith("```"):
            in_block = not in_block
            continue
        if in_block:
            cmd = re.sub(r"\s+#.*$", "", line).strip()
            if STARTS.match(cmd):
                found.append(" ".join(cmd.split()))
            continue
        for span in re.findall(r"`([^`]+)`", line):
            span = " ".join(span.split())
            if STARTS.match(span) and " " in span:
                found.append(span)
    return found


def main(root):
    root = pathlib.Path(root)
    files = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    seen = []
    for f in files:
        for cmd in commands(f.read_text(encoding="utf-8")):
            if cmd not in seen:
                seen.append(cmd)
    print("\n".join(seen))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
