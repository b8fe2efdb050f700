#pragma once
// How a fuzzer's bytes become the settings of one or two runs, shared by the
// run fuzzer and the regression cases that replay what it found.
//
// Bytes 0 to 3: the item indices of "Wellenlänge", "Auflösung", "Darstellung
// als" and "Ebenen generieren ...", each byte % 5 − 1 (so −1, "none checked",
// and indices past the last item occur). Byte 4: bit 0 "Achsen zeichnen",
// bit 1 a second run on the same state, as a user pressing the button again.
// Bytes 5 and 6: the group index, little-endian % 230 − 1 (−1 is no
// selection, 228 lies past the list). The rest, split at line feeds: the
// limit, the structure number, the free text and the six lattice cells; a
// field left out keeps the window's initial text.
//
// Bit 2 of byte 4 asks for a cell that stands a plane nearly on its edge,
// which random texts would hardly ever give: bytes 7 to 10 then make β lie
// within 15° of 0°, 180°, 360° or −180° and a/c lie on or near an integer or
// a half-integer, with long or short axes, and the fields start at byte 11
// (the cells among them, if given, override the made ones).

#include "tests/support/plain_run_controls.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace beugungsbilder {

struct RunInput {
    bool twice = false;
};

inline RunInput DecodeRunInput(const std::uint8_t* data, std::size_t size, PlainRunControls& controls)
{
    RunInput input;
    auto byte = [&](std::size_t i) { return i < size ? data[i] : std::uint8_t{0}; };
    controls.wavelength = byte(0) % 5 - 1;
    controls.resolution = byte(1) % 5 - 1;
    controls.presentation = byte(2) % 5 - 1;
    controls.layer = byte(3) % 5 - 1;
    controls.axes = (byte(4) & 1) != 0;
    input.twice = (byte(4) & 2) != 0;
    controls.group = (byte(5) | byte(6) << 8) % 230 - 1;

    std::size_t start = 7;
    if (byte(4) & 4) {
        const std::uint8_t p0 = byte(7), p1 = byte(8), p2 = byte(9), p3 = byte(10);
        const double bases[] = {180, 0, 360, -180};
        const double offset = p1 / 16.0 * std::pow(10.0, -((p0 >> 2) & 7));
        const double beta = bases[p0 & 3] + (p0 & 32 ? offset : -offset);
        double ratio = 1 + (p2 & 3) + (p2 & 4 ? 0.5 : 0);
        if (p2 & 8)
            ratio += (p2 & 128 ? 1 : -1) * std::pow(10.0, -1 - ((p2 >> 4) & 7));
        const double a = 900 * std::pow(10.0, ((p3 >> 1) & 7) - 3.0);
        const auto text = [](double value) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.9g", value);
            return std::string(buffer);
        };
        controls.cells = {text(a), "1100", text(a / ratio), "90", text(beta), "90"};
        start = 11;
    }

    std::string* fields[] = {&controls.limit, &controls.structureNumber, &controls.text,
                             &controls.cells[0], &controls.cells[1], &controls.cells[2],
                             &controls.cells[3], &controls.cells[4], &controls.cells[5]};
    std::size_t field = 0;
    while (start < size && field < std::size(fields)) {
        std::size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        fields[field++]->assign(reinterpret_cast<const char*>(data + start), end - start);
        start = end + 1;
    }
    return input;
}

}  // namespace beugungsbilder
