"""Repacks the images of an icon file as PNG, which Windows reads from Vista on and which
takes a quarter of the room of the uncompressed images ImageMagick writes. Sizes, pixels and
their order stay as they are.

    python3 scripts/pack-icon.py IN.ico OUT.ico     (needs ImageMagick's convert)
"""
import struct
import subprocess
import sys

source, target = sys.argv[1], sys.argv[2]
with open(source, "rb") as file:
    icon = file.read()
count = struct.unpack_from("<HHH", icon, 0)[2]
images = []
for index in range(count):
    width, height = struct.unpack_from("<BB", icon, 6 + 16 * index)
    png = subprocess.run(
        ["convert", f"ico:{source}[{index}]", "-strip", "-define",
         "png:exclude-chunks=date,time,text", "PNG32:-"],
        check=True, capture_output=True).stdout
    images.append((width, height, png))

offset = 6 + 16 * count
directory = struct.pack("<HHH", 0, 1, count)
for width, height, png in images:
    directory += struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
with open(target, "wb") as file:
    file.write(directory + b"".join(png for _, _, png in images))
