#!/usr/bin/env python3
"""Checks the licences that travel with the game: packaging/copyright is a machine-readable
copyright file whose every licence named has its text, the fonts' SIL Open Font License among
them in full, and the built web page serves that same file as licences.txt, links it, and keeps
it offline."""
import argparse
import re
import sys
from pathlib import Path
from checks import check, finish

ROOT = Path(__file__).resolve().parents[2]
FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
# Sentences that only the whole of each licence text holds.
WHOLE_TEXTS = {
    "OFL-1.1": ("SIL OPEN FONT LICENSE Version 1.1", "5) The Font Software, modified or unmodified",
                "TERMINATION"),
    "Expat": ("Permission is hereby granted, free of charge",),
}
def paragraphs(text):
    """The file's paragraphs, each a dict of its fields (continuation lines joined)."""
    result = []
    for block in re.split(r"\n[ \t]*\n", text.strip("\n")):
        fields, name = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line[1:]
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        result.append(fields)
    return result


def licence_names(expression):
    return {n for n in re.split(r"\s+(?:and|or)\s+|[()]", expression.split("\n")[0])
            if n.strip()} - {""}


def check_copyright(path):
    text = path.read_text()
    paras = paragraphs(text)
    header, rest = paras[0], paras[1:]
    check(header.get("Format") == FORMAT, "the copyright file names its format")
    files = [p for p in rest if "Files" in p]
    texts = {p["License"].split("\n")[0]: p["License"] for p in rest if "Files" not in p}
    check(all("Copyright" in p and "License" in p for p in files),
          "every Files paragraph has Copyright and License",
          [p["Files"] for p in files if "Copyright" not in p or "License" not in p])
    used = set().union(*(licence_names(p["License"]) for p in files))
    used = {n.strip() for n in used}
    check(used <= set(texts), "every licence named has its text", sorted(used - set(texts)))
    check(set(texts) <= used, "every licence text is used", sorted(set(texts) - used))
    for name, sentences in WHOLE_TEXTS.items():
        body = texts.get(name, "")
        check(all(s in body for s in sentences), f"the {name} text is whole")
    fonts = [p for p in files if "woff2" in p["Files"]]
    check(len(fonts) == 2 and all(p["License"] == "OFL-1.1" for p in fonts),
          "the page's fonts (the Japanese and the Latin face) are under the SIL Open Font "
          "License 1.1")
    check("MIT" in (ROOT / "LICENSE").read_text().split("\n")[0], "LICENSE is the MIT licence")
    return text


def check_site(site, text):
    if not check((site / "index.html").is_file(), f"the page is built in {site}"):
        return
    served = site / "licences.txt"
    check(served.is_file() and served.read_text() == text,
          "the page serves packaging/copyright as licences.txt")
    check('href="licences.txt?v=' in (site / "index.html").read_text(), "the page links it")
    check('"licences.txt?v=' in (site / "sw.js").read_text(), "the service worker keeps it offline")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", default=str(ROOT / "build-web/site"))
    args = parser.parse_args()
    text = check_copyright(ROOT / "packaging/copyright")
    check_site(Path(args.site), text)
    return finish("check-licences")


if __name__ == "__main__":
    sys.exit(main())
