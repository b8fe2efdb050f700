#include "render/fonts.hpp"

#include <QFont>

namespace beugungsbilder {

void InstallFontSubstitutes()
{
    // Liberation Sans has Arial's metrics; Z003 is URW's calligraphic script
    // face.
    QFont::insertSubstitution("Arial", "Liberation Sans");
    // The window's captions were laid out for MS Sans Serif, which is
    // narrower than Arial; the narrow cut keeps them inside their places.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans Narrow");
    // "Symbol" draws only the credit's copyright sign, but the credit line's
    // top is the picture's height less the Symbol cell's height, and the Arial
    // text hangs from that top: a Symbol cell shorter than Arial's pushes the
    // Arial descenders below the bottom edge. URW's Symbol clone, Standard
    // Symbols PS, is that short (12 pixels against Arial's 14 at 9 points).
    // Arial's own stand-in has a © and, being the same face, the same cell at
    // every size, so the credit text rests exactly on the bottom edge; at the
    // credit's 12 pixels its © is also the clearest of the free faces.
    QFont::insertSubstitution("Symbol", "Liberation Sans");
    QFont::insertSubstitution("Script", "Z003");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Fixedsys", "Liberation Mono");
}

}  // namespace beugungsbilder
