#!/usr/bin/env python3
"""Spelling of the texts a user reads: captions, messages and tooltips of the program's sources,
and the user guide (resources/help), are checked with hunspell's English dictionary and our own
words (scripts/spelling-words.txt).

What a user reads is told from what is not by where the text goes: names of objects, settings keys,
file names and stored fields stay as they are (some keep old misspellings on purpose) and are not
looked at."""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["src", "tools/batch", "libs/com", "libs/richtext"]
LITERAL = re.compile(r'(QStringLiteral|QLatin1String|\btr)\(\s*"((?:[^"\\]|\\.)*)"')
# Texts marked for translation are a user's to read wherever they go.
MARKED = re.compile(r'(?:translate|QT_TRANSLATE_NOOP)\(\s*"[^"]*"\s*,\s*"((?:[^"\\]|\\.)*)"')
# Calls whose strings never reach the user.
NOT_SHOWN = re.compile(
    r'(setObjectName|objectName|findChild|findChildren|Action|value|setValue|contains|remove|beginGroup|'
    r'ReadString|WriteString|Stream|SubStream|Storage|property|setProperty|startsWith|endsWith|'
    r'fromJson|\[|insert|icon|fromTheme|Icon|suffix|QRegularExpression|arg|mimeType|hasFormat|'
    r'setData|data|url|QUrl|QFile|QDir|filePath|qputenv|qgetenv|Key|Kind|Name\b|StoreChild|LoadChild|addText|toString)\s*\(\s*$')


def texts(path):
    source = open(path, encoding="utf-8", errors="replace").read()
    for m in MARKED.finditer(source):
        # An accelerator's & sits inside its word ("E&xit").
        yield re.sub(r"%\d+|\\[ntr]|\\\"|\*\.\w+|\*", " ", m.group(1)).replace("&", "")
    for m in LITERAL.finditer(source):
        text = m.group(2)
        before = source[max(0, m.start() - 80):m.start()]
        if NOT_SHOWN.search(before):
            continue
        # A user's text has a space, a capital at the start or ends as a caption does.
        if not (" " in text.strip() or text.endswith(":") or text.startswith("&") or
                re.fullmatch(r"[A-Z][a-z]+", text)):
            continue
        # Names, markup, paths, formats and keys are not prose.
        text = re.sub(r"%\d+|%[a-z]+|\\[ntr]|\\\"|<[^>]*>", " ", text).replace("&", "")
        if re.search(r"[{}=/@#_\\]|\.\w|\$|[a-z][A-Z]|yyyy|MMMM", text):
            continue
        yield text


def guide_texts(path):
    """The words of a page of the user guide, without its markup, styles and links."""
    page = open(path, encoding="utf-8").read()
    page = re.sub(r"<(style|script)\b.*?</\1>", " ", page, flags=re.S | re.I)
    # Inline markup sits inside words ("<u>U</u>nderline"); every other tag parts them.
    page = re.sub(r"</?(b|i|u|em|strong|span|a)\b[^>]*>", "", page, flags=re.I)
    page = re.sub(r"<[^>]*>", " ", page)
    page = re.sub(r"&[a-zA-Z]+;|&#\d+;", " ", page)
    yield page


def main():
    words = set()
    guide = os.path.join(ROOT, "resources", "help")
    for f in sorted(os.listdir(guide)):
        if f.endswith(".html"):
            for text in guide_texts(os.path.join(guide, f)):
                words.update(w.strip("'") for w in re.findall(r"[A-Za-z']+", text))
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    for text in texts(os.path.join(dirpath, f)):
                        words.update(w.strip("'") for w in re.findall(r"[A-Za-z']+", text))
    ours = set(open(os.path.join(ROOT, "scripts", "spelling-words.txt"), encoding="utf-8").read().split())
    words = sorted(w for w in words if w and w not in ours)
    result = subprocess.run(["hunspell", "-d", "en_GB,en_US", "-l"], input="\n".join(words), text=True,
                            capture_output=True, check=True)
    wrong = sorted(set(result.stdout.split()))
    if wrong:
        print("check-spelling: words no dictionary knows (mend them, or add our own words to "
              "scripts/spelling-words.txt):")
        for w in wrong:
            print("  " + w)
        return 1
    print(f"check-spelling: {len(words)} words of the program's texts are spelled right")
    return 0


if __name__ == "__main__":
    sys.exit(main())
