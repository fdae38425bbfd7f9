"""Writes core/CodePage932Table.cpp: which two-byte codes of code page 932 stand for a character,
and which characters its two-byte codes write, as Windows reads them (Python's cp932 codec holds
Microsoft's table), as bits. The native tests compare both with glibc's CP932, and the Windows
tests with Windows' own.

    python3 scripts/code-page-932-table.py > core/CodePage932Table.cpp
"""

TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))


def character(lead, trail):
    # The user-defined characters, lead bytes 0xF0-0xF9, count as none.
    if 0xF0 <= lead <= 0xF9:
        return None
    try:
        text = bytes([lead, trail]).decode("cp932")
    except UnicodeDecodeError:
        return None
    assert len(text) == 1 and ord(text) <= 0xFFFF
    return text


def words(bits):
    """The bits as 32-bit words, the first bit the lowest of the first word."""
    return [sum(1 << at for at in range(32) if bits[32 * word + at]) for word in range(len(bits) // 32)]


def hex_words(values):
    return ", ".join(f"0x{value:08X}" for value in values)


written = set()
codes = []
for lead in LEADS:
    row = [False] * 192
    for index, trail in enumerate(TRAILS):
        found = character(lead, trail)
        if found is not None:
            row[index] = True
            written.add(ord(found))
    codes.append((lead, row))

# A lead byte whose every trail byte stands for a character is listed alone, and one that has
# none is left out, so that the shipped program carries rows for the others only.
full_leads = [lead for lead, row in codes if all(row[: len(TRAILS)])]
codes = [(lead, words(row)) for lead, row in codes if any(row) and not all(row[: len(TRAILS)])]

pages = []
for page in sorted({code >> 8 for code in written}):
    pages.append((page << 8, words([page << 8 | low in written for low in range(256)])))

print("// Written by scripts/code-page-932-table.py; change that script, not this file.")
print('#include "core/CodePage932Table.h"')
print()
print("namespace core {")
print()
# Laid out as clang-format lays it out.
print(f"const std::array<unsigned char, {len(full_leads)}> CodePage932FullLeads{{")
for at in range(0, len(full_leads), 12):
    print("    " + ", ".join(f"0x{lead:02X}" for lead in full_leads[at : at + 12]) + ",")
print("};")
print()
print(f"const std::array<TCodePage932Codes, {len(codes)}> CodePage932Codes{{{{")
for lead, values in codes:
    print(f"    {{0x{lead:02X}, {{{hex_words(values)}}}}},")
print("}};")
print()
print(f"const std::array<TCodePage932Page, {len(pages)}> CodePage932Pages{{{{")
for first, values in pages:
    print(f"    {{0x{first:04X},")
    print(f"     {{{hex_words(values[:7])},")
    print(f"      {hex_words(values[7:])}}}}},")
print("}};")
print()
print("} // namespace core")
