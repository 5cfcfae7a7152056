#!/usr/bin/env python3
"""One-off converter: the Russian and English interface texts of the text
catalogue (markdown tables) into the data files of the text table.

Usage: convert_catalogue.py CATALOGUE.md OUTPUT_FOLDER

The catalogue holds one table row per text number:
    | 42 | "Russian" | "English" | use |
and, for texts that contain the separator "|", list items below a table:
    - 618. Russian: "...". English: "...". Use: ...
The open-file filter 617 is given per slot in a list ("- Slot 3: "..."") and
the picture filter 1606 in two paragraphs ("Text 1606, Russian: "..."").

Output: slot0-ru.txt and slot1-en.txt, one text a line as
    NNNN "escaped text"
sorted by number (see texts/textdata.h for the escapes). Empty texts have no
line. Run it once; its output is committed and edited from then on.
"""
import re
import sys
from pathlib import Path

QUOTED = r'"((?:[^"\\]|\\.)*)"'
ROW = re.compile(r'^\| (\d+) \| (.*?) \| (.*?) \| .*\|\s*$')
LIST_ITEM = re.compile(r'^- (\d+)\. Russian: ' + QUOTED + r'\. English: ' + QUOTED + r'\. Use:')
SLOT_FILTER = re.compile(r'^- Slot (\d): ' + QUOTED + r'\s*$')
PARAGRAPH = re.compile(r'^Text (\d+), (Russian|English): ' + QUOTED + r'\s*$')

# English wordings that the catalogue leaves to us (it gives only their sense).
ENGLISH_LEFT_OPEN = {
    1280: "Unable to open file",
    1625: "no errors",
}


def unescape(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            n = text[i + 1]
            out.append({'n': '\n', 't': '\t', '\\': '\\', '"': '"'}.get(n, '\\' + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def escape(text):
    out = []
    for c in text:
        if c == '\\':
            out.append('\\\\')
        elif c == '"':
            out.append('\\"')
        elif c == '\n':
            out.append('\\n')
        elif c == '\t':
            out.append('\\t')
        elif c == '\r':
            out.append('\\r')
        elif ord(c) < 0x20 or c in '\u00a0\u2007\u202f\ufeff':
            out.append('\\u%04X' % ord(c))
        else:
            out.append(c)
    return '"' + ''.join(out) + '"'


def cell(value, number, column):
    value = value.strip()
    m = re.fullmatch(QUOTED, value)
    if m:
        return unescape(m.group(1))
    if value == '(empty)':
        return ''
    if column == 'en' and number in ENGLISH_LEFT_OPEN:
        return ENGLISH_LEFT_OPEN[number]
    return None  # given elsewhere (filters)


def parse(lines):
    ru, en, listed = {}, {}, set()
    filters = {}
    for line in lines:
        m = ROW.match(line)
        if m:
            number = int(m.group(1))
            if not re.match(r'"|\(empty\)|see ', m.group(2)):
                continue  # another table (e.g. the slot summary)
            listed.add(number)
            r = cell(m.group(2), number, 'ru')
            e = cell(m.group(3), number, 'en')
            if r is not None:
                ru[number] = r
            if e is not None:
                en[number] = e
            continue
        m = LIST_ITEM.match(line)
        if m:
            number = int(m.group(1))
            listed.add(number)
            ru[number] = unescape(m.group(2))
            en[number] = unescape(m.group(3))
            continue
        m = SLOT_FILTER.match(line)
        if m:
            filters[int(m.group(1))] = unescape(m.group(2))
            continue
        m = PARAGRAPH.match(line)
        if m:
            number = int(m.group(1))
            listed.add(number)
            (ru if m.group(2) == 'Russian' else en)[number] = unescape(m.group(3))
    if 0 in filters:
        ru[617] = filters[0]
    if 1 in filters:
        en[617] = filters[1]
    return ru, en, listed, filters


def write(path, slot, language, texts):
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write('# Interface texts of language slot %d (%s): text number, then the text in '
                'double quotes.\n' % (slot, language))
        for number in sorted(texts):
            if texts[number]:
                f.write('%04d %s\n' % (number, escape(texts[number])))


def main():
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    lines = source.read_text(encoding='utf-8').splitlines()
    ru, en, listed, filters = parse(lines)
    missing = sorted(n for n in listed if n not in ru or n not in en)
    if missing:
        sys.exit('numbers without a Russian or English text: %s' % missing)
    out.mkdir(parents=True, exist_ok=True)
    write(out / 'slot0-ru.txt', 0, 'Russian', ru)
    write(out / 'slot1-en.txt', 1, 'English', en)
    print('listed %d numbers, %d Russian and %d English non-empty; filters of %d slots'
          % (len(listed), sum(1 for t in ru.values() if t), sum(1 for t in en.values() if t),
             len(filters)))


if __name__ == '__main__':
    main()
