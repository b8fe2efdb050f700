#pragma once
// The fonts the picture and the window ask for, and the faces behind them.
//
// The picture names Windows fonts: "Arial" for its text, "Symbol" for the
// credit's copyright sign and "Script" for the axis letters. They are drawn in
// faces the program carries (render/faces/): Liberation Sans 1.07 for "Arial"
// and "Symbol", URW's Z003 for "Script". A face installed on the machine may
// share their family names but not their outlines (Debian alone has two
// Liberation Sans), so the carried faces are registered under family names no
// system has: a run draws the same pixels on every machine.
//
// The window's own controls name "MS Sans Serif" and "Fixedsys" and take what
// the system offers, through the free substitutes installed here.

#include <QFont>

#include <string>

namespace beugungsbilder {

// The names the drawing steps ask for.
inline constexpr char kSansFontName[] = "Arial";
inline constexpr char kSymbolFontName[] = "Symbol";
inline constexpr char kScriptFontName[] = "Script";

// The window's fonts.
inline constexpr char kWindowFontName[] = "MS Sans Serif";
inline constexpr char kFixedPitchFontName[] = "Fixedsys";

// Registers the carried faces and the window's substitutes; call once, after
// the QGuiApplication exists. False when a carried face could not be
// registered, in which case its names fall back to the system's faces.
bool InstallFonts();

// The font text in `name` is drawn in at `pixelSize` pixels: one of the
// carried faces for the picture's names, the system's face of that name for
// any other. Unantialiased, without kerning, and hinted the same whatever the
// system's font configuration prefers.
QFont PictureFont(const std::string& name, int pixelSize);

}  // namespace beugungsbilder
