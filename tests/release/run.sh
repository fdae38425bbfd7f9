#!/usr/bin/env bash
# The program as it is shipped, checked in its build folder:
#  1. a PE for the folder's architecture (32-bit x86 in build/windows-x86);
#  2. stripped: no debug sections and no symbols, and a .gnu_debuglink naming the debug file
#     beside it with that file's checksum; the debug file holds the debug information;
#  3. its version information carries the project's version (CMakeLists.txt), as numbers and
#     as text;
#  4. its size: the 32-bit program, the one publishers ship, at most 300,000 bytes;
#  5. hardened: data never runs (NX_COMPAT), loaded at a new address each time (DYNAMIC_BASE,
#     with its relocations; HIGH_ENTROPY_VA on x64), fit for Remote Desktop
#     (TERMINAL_SERVER_AWARE); on x86 no structured exception handlers (NO_SEH) and up to 4 GB
#     (LARGE_ADDRESS_AWARE); a stack protector (functions that call __stack_chk_fail, found by
#     the debug file's symbols) with the guard seeded by the program itself, not by libssp's
#     CryptAcquireContextA; fortified memcpy and its kin, inlined, in the debug information.
# Needs the preset of BUILD built. Exits non-zero on any failure.
#
#   bash tests/release/run.sh [BUILD]    BUILD: build/windows (x64) or build/windows-x86 (default)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(cd "${1:-build/windows-x86}" && pwd)
program=$build/Orvandale_FileInstaller.exe
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
size_limit=300000

python3 - "$program" "$version" "$size_limit" <<'EOF'
import os, re, struct, subprocess, sys, zlib

program, version, size_limit = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(program, "rb").read()
failures = []

header = struct.unpack_from("<I", data, 0x3C)[0]
machine, section_count = struct.unpack_from("<HH", data, header + 4)
symbol_table, symbol_count = struct.unpack_from("<II", data, header + 12)
optional_size = struct.unpack_from("<H", data, header + 20)[0]
sections = {}
for index in range(section_count):
    entry = header + 24 + optional_size + 40 * index
    name = data[entry:entry + 8].rstrip(b"\0").decode()
    if name.startswith("/"):
        # A long name: its place in the string table that follows the symbols.
        start = symbol_table + 18 * symbol_count + int(name[1:])
        name = data[start:data.index(b"\0", start)].decode()
    raw_size, raw_offset = struct.unpack_from("<II", data, entry + 16)
    sections[name] = data[raw_offset:raw_offset + raw_size]

architecture = {0x14C: "x86", 0x8664: "x64"}.get(machine, hex(machine))
expected = "x86" if program.split(os.sep)[-2].endswith("-x86") else "x64"
if architecture != expected:
    failures.append(f"the program is for {architecture}, not {expected}")
debug = sorted(name for name in sections if name.startswith((".debug", ".zdebug")))
if debug:
    failures.append(f"the program holds debug sections: {' '.join(debug)}")
if symbol_count:
    failures.append(f"the program holds {symbol_count} symbols")

link = sections.get(".gnu_debuglink", b"")
name = link.split(b"\0")[0].decode()
debug_file = os.path.join(os.path.dirname(program), name)
if name != os.path.basename(program) + ".debug":
    failures.append(f"the program's .gnu_debuglink names \"{name}\"")
elif not os.path.isfile(debug_file):
    failures.append(f"the debug file {debug_file} is missing")
else:
    checksum = struct.unpack_from("<I", link, (len(name) + 4) // 4 * 4)[0]
    debug_data = open(debug_file, "rb").read()
    if zlib.crc32(debug_data) != checksum:
        failures.append("the debug file's checksum is not the one the program names")
    if b".debug_info" not in debug_data:
        failures.append("the debug file holds no debug information")

numbers = [int(part) for part in version.split(".")]
resources = sections.get(".rsrc", b"")
fixed = resources.find(struct.pack("<I", 0xFEEF04BD))
if fixed < 0:
    failures.append("the program has no version information")
else:
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", resources, fixed + 8)
    for what, ms, ls in (("file", file_ms, file_ls), ("product", product_ms, product_ls)):
        shown = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        if shown != numbers:
            failures.append(f"the {what} version is {shown}, not {numbers}")
for key in ("FileVersion", "ProductVersion"):
    pattern = (key + "\0").encode("utf-16-le") + b"(?:\0\0)?" + re.escape((version + "\0").encode("utf-16-le"))
    if not re.search(pattern, resources):
        failures.append(f"the version information's {key} is not \"{version}\"")

# The header's flags, and the base relocations (the fifth data directory) that ASLR needs.
characteristics = struct.unpack_from("<H", data, header + 22)[0]
optional = header + 24
pe32_plus = struct.unpack_from("<H", data, optional)[0] == 0x20B
dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
relocations_size = struct.unpack_from("<I", data, optional + (112 if pe32_plus else 96) + 5 * 8 + 4)[0]
wanted = [(0x0100, "NX_COMPAT"), (0x0040, "DYNAMIC_BASE"), (0x8000, "TERMINAL_SERVER_AWARE")]
wanted += [(0x0020, "HIGH_ENTROPY_VA")] if architecture == "x64" else [(0x0400, "NO_SEH")]
for bit, flag in wanted:
    if not dll_characteristics & bit:
        failures.append(f"DllCharacteristics lacks {flag}")
if architecture == "x86" and not characteristics & 0x0020:
    failures.append("Characteristics lacks LARGE_ADDRESS_AWARE")
if characteristics & 0x0001 or relocations_size == 0 or ".reloc" not in sections:
    failures.append("the program has no base relocations, so ASLR cannot move it")

def tool(*arguments):
    return subprocess.run(["x86_64-w64-mingw32-" + arguments[0], *arguments[1:]],
                          capture_output=True, text=True, check=True).stdout

protected = 0
fortified = set()
if os.path.isfile(debug_file):
    symbols = {}
    for line in tool("nm", "--defined-only", debug_file).splitlines():
        address, _, symbol = line.split()
        # Without the leading underscore that x86 gives every name.
        symbols[symbol[1:] if architecture == "x86" else symbol] = int(address, 16)
    if "_ZN12_GLOBAL__N_114SeedStackGuardEv" not in symbols:
        failures.append("the debug file has no SeedStackGuard: the program does not seed the "
                        "stack guard")
    # Every protected function calls __stack_chk_fail when its guard was overwritten.
    if "__stack_chk_fail" in symbols:
        target = f"call   0x{symbols['__stack_chk_fail']:x}"
        protected = sum(line.endswith(target) for line in tool("objdump", "-d", program).splitlines())
    if not protected:
        failures.append("no function calls __stack_chk_fail: no stack protector")
    # The C library's headers bring fortified memcpy and its kin only with _FORTIFY_SOURCE:
    # inline functions, marked artificial, that check the target's size; found inlined in the
    # debug information. (wmemset and a few others are inline without it, never artificial.)
    kin = {"memcpy", "memmove", "memset", "mempcpy", "strcpy", "strcat", "strncpy", "strncat",
           "sprintf", "snprintf", "vsprintf", "vsnprintf", "wmemcpy", "wmemmove", "wmemset"}
    entry = {}
    for line in tool("objdump", "--dwarf=info", debug_file).splitlines() + ["(DW_TAG_end)"]:
        if "(DW_TAG_" in line:
            if entry.get("DW_AT_name") in kin and {"DW_AT_inline", "DW_AT_artificial"} <= entry.keys():
                fortified.add(entry["DW_AT_name"])
            entry = {}
        else:
            attribute = re.search(r"(DW_AT_\w+)\s*: (.*)", line)
            if attribute:
                entry[attribute.group(1)] = attribute.group(2).strip()
    if not fortified:
        failures.append("the debug information holds no fortified memcpy or its kin inlined: "
                        "no _FORTIFY_SOURCE")
if b"CryptAcquireContextA" in data:
    failures.append("the program imports CryptAcquireContextA: libssp seeds the stack guard, "
                    "loading DLLs before the program restricts the DLL search")

size = len(data)
goal = ""
if architecture == "x86":
    goal = f", at most {size_limit:,}"
    if size > size_limit:
        failures.append(f"the program is {size:,} bytes, {size - size_limit:,} over {size_limit:,}")

for failure in failures:
    print("FAILED: " + failure, file=sys.stderr)
if failures:
    sys.exit(1)
flags = " ".join(flag for _, flag in wanted) + (" LARGE_ADDRESS_AWARE" if architecture == "x86" else "")
print(f"{program}: {architecture}, {size:,} bytes{goal}; stripped, debug file linked, "
      f"version {version}; {flags}, relocations; {protected} protected functions; "
      f"fortified {' '.join(sorted(fortified))}")
EOF
