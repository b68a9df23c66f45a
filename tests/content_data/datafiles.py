"""A reader of the game's text files, written from the file rules the game follows, independent of
the tool that writes them: lines end at LF (or a zero byte), every CR is dropped, one byte is one
character."""

# Keys of each data file: key -> (column, kind); kind "int" whole, "float" fractional, "text".
ACTOR_KEYS = {
    "speed": (0, "float"), "walkoffledges": (2, "int"), "breath": (3, "int"),
    "weapon": (4, "int"), "minshootdelay": (5, "float"), "maxshootdelay": (6, "float"),
    "deadly": (7, "int"), "vehicle": (8, "int"), "health": (9, "int"), "fly": (10, "int"),
    "yspeed": (11, "float"), "yaccel": (12, "float"),
}
LEVEL_KEYS = {
    "name": (None, "text"), "levelx": (0, "int"), "levely": (1, "int"), "fg": (2, "int"),
    "mg": (3, "int"), "bg": (4, "int"), "time": (6, "int"), "music": (7, "int"),
}
WEAPON_KEYS = {
    "xspeed": (0, "float"), "yspeed": (1, "float"), "xaccel": (2, "float"),
    "yaccel": (3, "float"), "reload": (4, "float"), "pickup": (5, "float"),
    "explosion": (6, "float"), "power": (7, "float"),
}
VEHICLE_KEYS = {
    "changeto": (0, "int"), "xspeed": (1, "float"), "yspeed": (2, "float"), "top": (4, "int"),
    "topx": (5, "int"), "topy": (6, "int"), "bot": (7, "int"), "botx": (8, "int"),
    "boty": (9, "int"), "fragile": (11, "int"), "fall": (12, "int"), "explosion": (13, "int"),
}

# file name -> (selector, keys, rows of the table)
DATA_FILES = {
    "actors.dat": ("actorid", ACTOR_KEYS, 12),
    "levels.dat": ("id", LEVEL_KEYS, 17),
    "weapons.dat": ("id", WEAPON_KEYS, 8),
    "vehicles.dat": ("id", VEHICLE_KEYS, 8),
}


class DataError(Exception):
    pass


def text_lines(raw):
    """Splits file bytes into lines as the game reads them (Latin-1 characters)."""
    text = raw.decode("latin-1")
    lines = []
    current = []
    for ch in text:
        if ch in ("\n", "\0"):
            lines.append("".join(current))
            current = []
        elif ch != "\r":
            current.append(ch)
    if current:
        lines.append("".join(current))
    return lines


def strict_int(value):
    """A whole number written plainly (optional minus, digits): what our files must use, so no
    value depends on the reader's truncation or its "$"/"%" prefixes."""
    body = value[1:] if value.startswith("-") else value
    if not body.isdigit():
        raise DataError(f"not a plain whole number: {value!r}")
    return int(value)


def strict_float(value):
    body = value[1:] if value.startswith("-") else value
    if not body or any(c not in "0123456789." for c in body) or body.count(".") > 1 or \
            body in (".",):
        raise DataError(f"not a plain decimal number: {value!r}")
    return float(value)


def read_table(raw, selector, keys, nrows):
    """Reads one data file. Returns {row: {key: value}} with the keys each row gave. Raises
    DataError on anything our delivered files must not hold: a row outside the table, a key the
    file does not use, a key given twice for a row, a value that is not plainly written."""
    rows = {}
    current = 0
    for number, line in enumerate(text_lines(raw), 1):
        if "=" not in line:
            if line.strip():
                raise DataError(f"line {number}: stray text {line!r}")
            continue
        key, value = line.split("=", 1)
        key = key.lower()
        if key == selector:
            current = strict_int(value)
            if not 0 <= current < nrows:
                raise DataError(f"line {number}: row {current} outside 0..{nrows - 1}")
            if current in rows:
                raise DataError(f"line {number}: row {current} selected twice")
            rows[current] = {}
            continue
        if key not in keys:
            raise DataError(f"line {number}: unknown key {key!r}")
        if current not in rows:
            raise DataError(f"line {number}: key before the first selector")
        if key in rows[current]:
            raise DataError(f"line {number}: key {key!r} given twice for row {current}")
        kind = keys[key][1]
        if kind == "int":
            rows[current][key] = strict_int(value)
        elif kind == "float":
            rows[current][key] = strict_float(value)
        else:
            rows[current][key] = value
    return rows


def read_language(raw):
    """Returns (display name, [(key, value)...]) of a language file."""
    lines = text_lines(raw)
    if not lines:
        raise DataError("empty language file")
    entries = []
    for line in lines[1:]:
        if ":" not in line:
            raise DataError(f"line without a colon: {line!r}")
        key, value = line.split(":", 1)
        entries.append((key, value))
    return lines[0], entries
