#pragma once
// Saving the shown picture to a file: PNG with exactly its pixels, PDF and SVG
// with the drawing operations that made it, as vector graphics of the same
// geometry (one picture pixel is one dot at the picture's resolution, so both
// resolutions make the same page).

#include "render/picture_recording.hpp"
#include "render/picture_resolution.hpp"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace beugungsbilder {

// What the last complete run published: the picture the window shows and the
// clipboard got, with what a save needs beside it. A run that stops early
// leaves it alone, so a save always writes the picture on the screen.
struct PublishedPicture {
    QImage image;                 // null before the first complete run
    PictureRecording recording;   // the operations that drew `image`
    int dotsPerInch = kPictureDotsPerInch;  // 96 × the run's ResolutionFactor
    QString baseName;             // proposed file name without its extension
};

enum class PictureFormat { Png, Pdf, Svg };

struct PictureFileType {
    PictureFormat format;
    const char* suffix;  // without the dot, lower case
    const char* filter;  // the save dialog's entry
};

inline constexpr PictureFileType kPdfFileType{PictureFormat::Pdf, "pdf", "PDF-Dokument (*.pdf)"};

// The types in the order the picture's save dialog offers them.
inline constexpr std::array<PictureFileType, 3> kPictureFileTypes = {{
    {PictureFormat::Png, "png", "PNG-Bild (*.png)"},
    kPdfFileType,
    {PictureFormat::Svg, "svg", "SVG-Grafik (*.svg)"},
}};

const PictureFileType& FileTypeOf(PictureFormat format);

// "P121_Nr1_Aufgabe": the group's symbol (the item's last field, "/" written
// as "_"), the structure number and the presentation.
QString ProposedBaseName(const std::string& groupItem, std::int32_t structureNumber, bool exerciseMode);

// The file a name typed in a save dialog means. The extension of one of the
// offered types, in any case, picks that type; with a missing or another one
// the type comes from the dialog's filter and its extension is added
// ("Blatt 3.1" → "Blatt 3.1.png").
struct SaveTarget {
    QString path;
    PictureFormat format;
};
SaveTarget ResolveSaveTarget(const QString& typedPath, PictureFormat filterFormat,
                             std::span<const PictureFileType> offered = kPictureFileTypes);

// The file's contents; empty when the picture cannot be encoded.
QByteArray EncodePicture(const PublishedPicture& picture, PictureFormat format);

// Writes the bytes to a nameless file in the target's folder that gets its
// name once complete, so that a failure leaves no half-written file and an
// existing file as it was. Returns an empty text on success, else the German
// reason, naming the real cause.
QString WriteFileInPlace(const QString& path, const QByteArray& bytes);

// Writes the picture with WriteFileInPlace. Returns an empty text on
// success, else the German message for the user, naming the file and the
// reason.
QString SavePicture(const PublishedPicture& picture, const SaveTarget& target);

}  // namespace beugungsbilder
