"""Writes core/CodePage932Table.cpp: the characters that code page 932 gives its two-byte codes,
as Windows reads them (Python's cp932 codec holds Microsoft's table), one line of text for each
lead byte with a character that is not user-defined. The native tests compare the table with
glibc's CP932, and the Windows tests with Windows' own.

    python3 scripts/code-page-932-table.py > core/CodePage932Table.cpp
"""

TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))
# Lead bytes 0xF0-0xF9 are the user-defined characters, which no table holds.
LEADS = [lead for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xF0)) + list(range(0xFA, 0xFD))]
NONE = "\ufffd"
PIECE = 32


def character(lead, trail):
    try:
        text = bytes([lead, trail]).decode("cp932")
    except UnicodeDecodeError:
        return NONE
    assert len(text) == 1 and text != NONE
    return text


rows = []
for lead in LEADS:
    characters = "".join(character(lead, trail) for trail in TRAILS)
    if characters.strip(NONE):
        rows.append((lead, characters))

print("// Written by scripts/code-page-932-table.py; change that script, not this file.")
print('#include "core/CodePage932Table.h"')
print()
print("namespace core {")
print()
print(f"const std::array<TCodePage932Row, {len(rows)}> CodePage932Rows{{{{")
# Laid out as clang-format lays it out.
for lead, characters in rows:
    pieces = [characters[at:at + PIECE] for at in range(0, len(characters), PIECE)]
    for index, piece in enumerate(pieces):
        start = f"    {{0x{lead:02X}, " if index == 0 else " " * 11
        end = "}," if index == len(pieces) - 1 else ""
        print(f'{start}u"{piece}"{end}')
print("}};")
print()
print("} // namespace core")
