#!/usr/bin/python3
"""Draws the program's icon, packaging/beugungsbilder.svg: one diffraction
pattern as the program draws it, a limit circle with black spots of varying
size on a rectangular reciprocal lattice, the origin marked by a ring and the
two axes drawn in. From the SVG it renders (with rsvg-convert, Debian's
librsvg2-bin) the PNG the window uses where Qt has no SVG support, and the
Windows icon file with the sizes Explorer and the task bar ask for. Run it
again after changing it and commit the SVG, the PNG and the ICO."""

import math
import os
import struct
import subprocess

SIZE = 256
CENTRE = SIZE / 2
RADIUS = 104
SPACING_X, SPACING_Y = 22.0, 26.0


def spot_radius(h, k):
    # A fixed, lively pattern of strong and weak reflections, with the
    # reflections of odd h + k missing as in a centred lattice.
    if (h + k) % 2:
        return 0.0
    strength = abs(math.cos(0.9 * h + 0.4 * k) * math.cos(0.5 * h - 1.1 * k))
    return 2.0 + 7.0 * strength


def main():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((SIZE,) * 4),
        '  <rect x="4" y="4" width="248" height="248" rx="28" fill="#ffffff" stroke="#2b4f7f" stroke-width="8"/>',
        '  <circle cx="%g" cy="%g" r="%d" fill="none" stroke="#000000" stroke-width="3"/>' % (CENTRE, CENTRE, RADIUS),
    ]
    for k in range(-5, 6):
        for h in range(-5, 6):
            x, y = CENTRE + h * SPACING_X, CENTRE - k * SPACING_Y
            r = spot_radius(h, k)
            if (h, k) == (0, 0) or r == 0 or math.hypot(x - CENTRE, y - CENTRE) + r > RADIUS - 4:
                continue
            parts.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#000000"/>' % (x, y, r))
    parts += [
        '  <line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#000000" stroke-width="3"/>'
        % (CENTRE, CENTRE, CENTRE + RADIUS, CENTRE),
        '  <line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#000000" stroke-width="3"/>'
        % (CENTRE, CENTRE, CENTRE, CENTRE - RADIUS),
        '  <circle cx="%g" cy="%g" r="6" fill="#ffffff" stroke="#000000" stroke-width="2.5"/>' % (CENTRE, CENTRE),
        '</svg>',
    ]
    packaging = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging")
    svg = os.path.join(packaging, "beugungsbilder.svg")
    with open(svg, "w") as f:
        f.write("\n".join(parts) + "\n")
    write_png_and_ico(svg, os.path.join(packaging, "beugungsbilder.png"),
                      os.path.join(packaging, "windows", "beugungsbilder.ico"))


def render(svg, size):
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg],
                          check=True, stdout=subprocess.PIPE).stdout


def write_png_and_ico(svg, png, ico):
    with open(png, "wb") as f:
        f.write(render(svg, SIZE))
    # An icon file whose images are PNGs (Windows Vista and later read them):
    # a header, one directory entry per size, then the images.
    sizes = [16, 20, 24, 32, 40, 48, 64, 128, 256]
    images = [render(svg, size) for size in sizes]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(ico, "wb") as f:
        f.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
