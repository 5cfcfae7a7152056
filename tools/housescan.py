"""What tools/house-figures and tools/check-sql read from the sources.

Product sources are the .cpp and .h files of the program's folders: not the
tests, benchmarks, fuzz targets, tools or build folders.

String literals are read as the compiler reads them: comments left out,
adjacent literals joined into one, raw literals whole. A literal is SQL text
when it

  - begins with a statement's first word followed by more of it (select,
    insert, update, delete, with, create, alter, drop, pragma, set, lock,
    begin, commit, rollback, savepoint, release, vacuum), or is one of the
    transaction words alone (begin, commit, rollback);
  - holds a statement's shape anywhere ("select ... from", "update <table>
    set", "insert into", "delete from", "create/alter/drop table, index or
    view");
  - or begins with a clause a statement is built from in pieces (from,
    where, and, or, set, order by, group by, values, join, having, limit,
    union, returning) followed by a name, a parenthesis or a placeholder.

The case of the words does not matter.
"""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_SUFFIXES = ('.h', '.cpp')
NOT_PRODUCT = {'.git', 'tests', 'bench', 'fuzz', 'tools', 'docs', 'resources', 'scripts', 'cmake'}

_VERB = re.compile(
    r'^\s*(select|insert|update|delete|with|create|alter|drop|pragma|set|lock|begin|commit|rollback|savepoint'
    r'|release|vacuum)\s+[\w(*"]', re.I)
_ALONE = re.compile(r'^\s*(begin|commit|rollback)\s*;?\s*$', re.I)
_SHAPE = re.compile(
    r'\bselect\b[\s\S]*\bfrom\b|\bupdate\s+\w+\s+set\b|\binsert\s+into\b|\bdelete\s+from\b'
    r'|\b(create|alter|drop)\s+(table|index|unique\s+index|view)\b', re.I)
_CLAUSE = re.compile(
    r'^\s*(from|where|and|or|set|order\s+by|group\s+by|values|(inner\s+|left\s+|outer\s+|cross\s+)?join|having'
    r'|limit|union(\s+all)?|returning)(\s+|(?=\())[\w(?]', re.I)
_RAW_OPEN = re.compile(r'(?:u8|u|U|L)?R"([^(\s\\]{0,16})\(')


def product_files(root=ROOT):
    """Every product source, relative to the root, in a stable order."""
    for top in sorted(os.listdir(root)):
        if top in NOT_PRODUCT or top.startswith('build') or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, f), root)


def read(path, root=ROOT):
    return open(os.path.join(root, path), encoding='utf-8', errors='replace').read()


def literals(text):
    """(line, text) of every string literal of a C++ source, adjacent ones
    joined, comments left out; the escapes stay as written."""
    out = []
    i, n, line = 0, len(text), 1
    joining = False  # the last token was a literal: the next one joins it
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            i += 1
            continue
        if c in ' \t\r\f\v':
            i += 1
            continue
        if c == '#' and text.startswith('include', i + 1 + len(text[i + 1:i + 16]) - len(text[i + 1:i + 16].lstrip())):
            j = text.find('\n', i)  # an include's file name is no literal
            i = n if j < 0 else j
            joining = False
            continue
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            line += text.count('\n', i, j)
            i = j
            continue
        raw = _RAW_OPEN.match(text, i) if c in 'uUL8R' else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = ')' + raw.group(1) + '"'
            j = text.find(end, raw.end())
            j = n if j < 0 else j
            body = text[raw.end():j]
            start = line
            line += body.count('\n')
            i = j + len(end)
            if joining:
                out[-1] = (out[-1][0], out[-1][1] + body)
            else:
                out.append((start, body))
            joining = True
            continue
        if c == '"':
            j = i + 1
            buf = []
            while j < n and text[j] != '"' and text[j] != '\n':
                if text[j] == '\\':
                    buf.append(text[j:j + 2])
                    j += 2
                    continue
                buf.append(text[j])
                j += 1
            body = ''.join(buf)
            if joining:
                out[-1] = (out[-1][0], out[-1][1] + body)
            else:
                out.append((line, body))
            joining = True
            i = j + 1
            continue
        if c == "'":
            # A character literal ('x', '\n'); a digit separator (1'000) is
            # one quote between digits.
            if i > 0 and text[i - 1].isdigit():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'" and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            joining = False
            continue
        # A literal's encoding prefix (u"", u8"", L"") keeps the join open.
        m = re.match(r'(u8|u|U|L)"', text[i:i + 3])
        if m:
            i += len(m.group(1))
            continue
        joining = False
        j = i + 1
        if c.isalnum() or c == '_':
            while j < n and (text[j].isalnum() or text[j] == '_'):
                j += 1
        i = j
    return out


def is_sql(literal):
    return bool(_VERB.search(literal) or _ALONE.search(literal) or _SHAPE.search(literal) or
                _CLAUSE.search(literal))


def sql_literals(path, root=ROOT):
    """(line, text) of every SQL text of a source."""
    return [(line, s) for line, s in literals(read(path, root)) if is_sql(s)]


class Library:
    def __init__(self, name, subsystem, position, engine, folder):
        self.name = name
        self.subsystem = subsystem
        self.position = position
        self.engine = engine
        self.folder = folder


def read_layers(build):
    """The libraries the configure step listed in <build>/vls_layers.txt:
    (file -> Library, folder -> [Library]); None when the file is missing."""
    path = os.path.join(build, 'vls_layers.txt')
    try:
        text = open(path, encoding='utf-8').read()
    except OSError:
        return None
    owner, folders = {}, {}
    for row in text.splitlines():
        if not row.strip():
            continue
        name, subsystem, position, kind, folder, sources = (row.split('\t') + [''])[:6]
        lib = Library(name, subsystem, int(position), kind == 'engine', folder)
        folders.setdefault(folder, []).append(lib)
        for src in sources.split(';'):
            if not src.endswith(SOURCE_SUFFIXES):
                continue
            full = src if os.path.isabs(src) else os.path.join(ROOT, folder, src)
            rel = os.path.relpath(os.path.normpath(full), ROOT)
            if not rel.startswith('..'):
                owner[rel] = lib
    return owner, folders


def library_of(path, layers):
    """The library a file belongs to; an unlisted header belongs to its
    folder's libraries (an engine one when the folder has any, as a header
    beside an engine's sources is the engine's), or None."""
    owner, folders = layers
    if path in owner:
        return owner[path]
    folder = os.path.dirname(path)
    while folder:
        libs = folders.get(folder)
        if libs:
            engines = [lib for lib in libs if lib.engine]
            return engines[0] if engines else libs[0]
        folder = os.path.dirname(folder)
    return None


def subsystem_of(path, layers=None):
    """The subsystem a file belongs to: its library's, else its top folder."""
    lib = library_of(path, layers) if layers else None
    return lib.subsystem if lib else path.split('/')[0]


# Where statements may live (tools/check-sql): the database layer, the
# schema upgrade, and an engine's source named "...store".
STORE_LIBRARIES = {'platform_db', 'app_upgrade'}
STORE_FOLDERS = ('platform/schema/',)


def is_store(path, layers):
    if path.startswith(STORE_FOLDERS):
        return True
    lib = library_of(path, layers)
    if lib is None:
        return False
    if lib.name in STORE_LIBRARIES:
        return True
    base = os.path.splitext(os.path.basename(path))[0]
    return lib.engine and base.endswith('store')
