#include "render/fonts.hpp"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <optional>
#include <tuple>
#include <cstdint>
#include <vector>

namespace beugungsbilder {

namespace {

struct CarriedFace {
    const char* resource;
    const char* family;  // the private family name it is registered under
};

constexpr CarriedFace kSansFace{":/faces/LiberationSans-Regular.ttf", "Beugungsbilder Sans"};
constexpr CarriedFace kScriptFace{":/faces/Z003-MediumItalic.t1", "Beugungsbilder Script"};

struct PictureName {
    const char* name;
    const CarriedFace& face;
};

// "Symbol" draws only the credit's copyright sign, but the credit line's top
// is the picture's height less the Symbol cell's height, and the Arial text
// hangs from that top: a Symbol cell shorter than Arial's pushes the Arial
// descenders below the bottom edge. URW's Symbol clone, Standard Symbols PS,
// is that short (12 pixels against Arial's 14 at 9 points). Arial's own
// stand-in has a © and, being the same face, the same cell at every size, so
// the credit text rests exactly on the bottom edge; at the credit's 12 pixels
// its © is also the clearest of the free faces.
constexpr PictureName kPictureNames[] = {
    {kSansFontName, kSansFace},
    {kSymbolFontName, kSansFace},
    {kScriptFontName, kScriptFace},
};

std::uint32_t ReadBig(const QByteArray& data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(data[at + i]);
    return value;
}

void WriteBig(QByteArray& data, qsizetype at, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        data[at + i] = static_cast<char>(value & 0xFF);
}

void AppendBig(QByteArray& data, std::uint32_t value, int bytes)
{
    data.append(QByteArray(bytes, '\0'));
    WriteBig(data, data.size() - bytes, value, bytes);
}

// Where the table `tag` of a TrueType or OpenType font has its record in
// the table directory; -1 when the font has no such table.
qsizetype TableRecord(const QByteArray& font, const char* tag)
{
    if (font.size() < 12)
        return -1;
    const std::uint32_t tableCount = ReadBig(font, 4, 2);
    if (font.size() < 12 + 16 * static_cast<qsizetype>(tableCount))
        return -1;
    for (std::uint32_t i = 0; i < tableCount; ++i)
        if (font.mid(12 + 16 * i, 4) == tag)
            return 12 + 16 * i;
    return -1;
}

// A table of a TrueType or OpenType font: its record in the table directory,
// and where the table lies in the data.
struct SfntTable {
    qsizetype record, offset, length;
};

// The table `tag`, where the font has it within its data with at least
// `minimum` bytes.
std::optional<SfntTable> FindTable(const QByteArray& font, const char* tag, qsizetype minimum)
{
    const qsizetype record = TableRecord(font, tag);
    if (record < 0)
        return std::nullopt;
    const qsizetype offset = ReadBig(font, record + 8, 4), length = ReadBig(font, record + 12, 4);
    if (offset + length > font.size() || length < minimum)
        return std::nullopt;
    return SfntTable{record, offset, length};
}

// The font with the table's contents replaced: the new ones go at the end of
// the data, on a word boundary as every table starts, and the record points
// there; the old ones stay unused.
QByteArray WithTableReplaced(const QByteArray& font, const SfntTable& table, const QByteArray& contents)
{
    QByteArray changed = font;
    changed.append(QByteArray((4 - changed.size() % 4) % 4, '\0'));
    const qsizetype offset = changed.size();
    changed.append(contents);
    WriteBig(changed, table.record + 8, static_cast<std::uint32_t>(offset), 4);
    WriteBig(changed, table.record + 12, static_cast<std::uint32_t>(contents.size()), 4);
    changed.append(QByteArray((4 - changed.size() % 4) % 4, '\0'));
    return changed;
}

// A TrueType or OpenType font whose family and full names (name IDs 1, 4, 16,
// 17, 18, 21 and 22, on every platform) are replaced by `family`; the
// PostScript name stays, so documents that embed the face still name it
// truly. The new name table goes at the end of the data. Null when the data
// is not such a font.
QByteArray WithSfntFamily(const QByteArray& font, const QString& family)
{
    const std::optional<SfntTable> nameTable = FindTable(font, "name", 6);
    if (!nameTable)
        return {};
    const qsizetype table = nameTable->offset, length = nameTable->length;
    const std::uint32_t count = ReadBig(font, table + 2, 2), storage = table + ReadBig(font, table + 4, 2);
    if (6 + 12 * static_cast<qsizetype>(count) > length)
        return {};

    struct Name {
        std::uint32_t platform, encoding, language, id;
        QByteArray text;
    };
    std::vector<Name> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        const qsizetype record = table + 6 + 12 * i;
        const std::uint32_t id = ReadBig(font, record + 6, 2);
        if (id == 1 || id == 4 || id == 16 || id == 17 || id == 18 || id == 21 || id == 22)
            continue;
        const qsizetype at = storage + ReadBig(font, record + 10, 2), size = ReadBig(font, record + 8, 2);
        if (at + size > font.size())
            return {};
        names.push_back({ReadBig(font, record, 2), ReadBig(font, record + 2, 2), ReadBig(font, record + 4, 2), id,
                         font.mid(at, size)});
    }
    QByteArray utf16;
    for (const QChar c : family)
        AppendBig(utf16, c.unicode(), 2);
    for (const std::uint32_t id : {1u, 4u})
        names.push_back({3, 1, 0x409, id, utf16});  // Windows, Unicode BMP, US English
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
    });

    QByteArray records, strings;
    for (const Name& name : names) {
        for (const std::uint32_t field : {name.platform, name.encoding, name.language, name.id,
                                          static_cast<std::uint32_t>(name.text.size()),
                                          static_cast<std::uint32_t>(strings.size())})
            AppendBig(records, field, 2);
        strings.append(name.text);
    }
    QByteArray renamed;
    AppendBig(renamed, 0, 2);
    AppendBig(renamed, static_cast<std::uint32_t>(names.size()), 2);
    AppendBig(renamed, static_cast<std::uint32_t>(6 + records.size()), 2);
    renamed.append(records).append(strings);
    return WithTableReplaced(font, *nameTable, renamed);
}

// The glyph a tab is given in the carried faces: the empty, zero-width
// ".null" of TrueType's first glyphs.
constexpr std::uint32_t kTabGlyph = 1;

// A TrueType font whose Unicode character map also maps the tab character to
// kTabGlyph, where it mapped it to nothing; the new map (only the Windows
// Unicode BMP one, the one FreeType chooses) goes at the end of the data.
// Null when the font has no such map or already maps the tab.
//
// Without it Qt's FreeType engine draws a tab with the blank's glyph, and the
// PDF writer names each glyph in a PDF's text by the lowest character that
// gives it: every blank of the picture's text would be read back as a tab.
// LibreOffice Draw, importing the PDF, moves the text after such a "tab" to
// its next tab stop, words apart and past the page's edge.
QByteArray WithOwnTabGlyph(const QByteArray& font)
{
    const std::optional<SfntTable> cmapTable = FindTable(font, "cmap", 4);
    if (!cmapTable)
        return {};
    const qsizetype table = cmapTable->offset, length = cmapTable->length;
    const std::uint32_t subtableCount = ReadBig(font, table + 2, 2);
    if (4 + 8 * static_cast<qsizetype>(subtableCount) > length)
        return {};
    qsizetype map = -1;
    for (std::uint32_t i = 0; i < subtableCount; ++i) {
        const qsizetype record = table + 4 + 8 * i;
        if (ReadBig(font, record, 2) == 3 && ReadBig(font, record + 2, 2) == 1)
            map = table + ReadBig(font, record + 4, 4);
    }
    if (map < 0 || map + 14 > table + length || ReadBig(font, map, 2) != 4)
        return {};
    const std::uint32_t mapLength = ReadBig(font, map + 2, 2), segments = ReadBig(font, map + 6, 2) / 2;
    if (map + mapLength > table + length || 16 + 8 * static_cast<qsizetype>(segments) > mapLength)
        return {};

    constexpr std::uint32_t kTab = 0x09;
    const auto field = [&](int array, std::uint32_t segment) {
        // endCode, then a reserved word, startCode, idDelta, idRangeOffset
        return ReadBig(font, map + 14 + 2 * segments * array + (array > 0 ? 2 : 0) + 2 * segment, 2);
    };
    std::uint32_t at = 0;
    while (at < segments && field(0, at) < kTab)
        ++at;
    if (at < segments && field(1, at) <= kTab)
        return {};
    std::vector<std::uint32_t> arrays[4];
    for (int array = 0; array < 4; ++array)
        for (std::uint32_t segment = 0; segment < segments; ++segment) {
            std::uint32_t value = field(array, segment);
            // A glyph offset counts from its own place in the array to the
            // glyph ids behind the arrays: the new segment's four words come
            // between them for the segments before it.
            if (array == 3 && segment < at && value != 0)
                value += 2;
            arrays[array].push_back(value);
        }
    arrays[0].insert(arrays[0].begin() + at, kTab);
    arrays[1].insert(arrays[1].begin() + at, kTab);
    arrays[2].insert(arrays[2].begin() + at, (kTabGlyph - kTab) & 0xFFFF);
    arrays[3].insert(arrays[3].begin() + at, 0);

    const std::uint32_t count = segments + 1;
    std::uint32_t power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    QByteArray subtable;
    AppendBig(subtable, 4, 2);
    AppendBig(subtable, 0, 2);  // the length, below
    AppendBig(subtable, ReadBig(font, map + 4, 2), 2);
    for (const std::uint32_t value : {2 * count, 2 * power, log, 2 * count - 2 * power})
        AppendBig(subtable, value, 2);
    for (int array = 0; array < 4; ++array) {
        for (const std::uint32_t value : arrays[array])
            AppendBig(subtable, value, 2);
        if (array == 0)
            AppendBig(subtable, 0, 2);
    }
    const qsizetype glyphIds = 16 + 8 * static_cast<qsizetype>(segments);
    subtable.append(font.mid(map + glyphIds, mapLength - glyphIds));
    if (subtable.size() > 0xFFFF)
        return {};
    WriteBig(subtable, 2, static_cast<std::uint32_t>(subtable.size()), 2);

    QByteArray cmap;
    for (const std::uint32_t value : {0u, 1u, 3u, 1u})
        AppendBig(cmap, value, 2);
    AppendBig(cmap, 12, 4);
    cmap.append(subtable);
    return WithTableReplaced(font, *cmapTable, cmap);
}

// A Type 1 font (its clear text first, as a .t1 or .pfa file has it) whose
// FamilyName and FullName are `family`. Null when it names no family.
QByteArray WithType1Family(const QByteArray& font, const QString& family)
{
    const qsizetype clearEnd = font.indexOf("eexec");
    if (!font.startsWith("%!") || clearEnd < 0)
        return {};
    QString clear = QString::fromLatin1(font.left(clearEnd));
    static const QRegularExpression names(QStringLiteral("/(FamilyName|FullName) \\([^()\\\\]*\\)"));
    if (!clear.contains(names))
        return {};
    clear.replace(names, QStringLiteral("/\\1 (%1)").arg(family));
    return clear.toLatin1() + font.mid(clearEnd);
}

bool Register(const CarriedFace& face)
{
    QFile file(QString::fromLatin1(face.resource));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    const QString family = QString::fromLatin1(face.family);
    QByteArray renamed;
    if (data.startsWith("%!")) {
        renamed = WithType1Family(data, family);
    } else {
        const QByteArray withTab = WithOwnTabGlyph(data);
        renamed = WithSfntFamily(withTab.isNull() ? data : withTab, family);
    }
    const int id = QFontDatabase::addApplicationFontFromData(renamed);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id) == QStringList{family};
}

}  // namespace

bool InstallFonts()
{
    static const bool installed = Register(kSansFace) && Register(kScriptFace);
    // The window's captions were laid out for MS Sans Serif, which is
    // narrower than Arial; the narrow cut keeps them inside their places.
    QFont::insertSubstitution(QString::fromLatin1(kWindowFontName), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QString::fromLatin1(kFixedPitchFontName), QStringLiteral("Liberation Mono"));
    return installed;
}

QFont PictureFont(const std::string& name, int pixelSize)
{
    QString family = QString::fromStdString(name);
    for (const PictureName& picture : kPictureNames)
        if (name == picture.name)
            family = QString::fromLatin1(picture.face.family);
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    // Fontconfig's hint style would otherwise decide, and it differs between
    // machines; vertical hinting draws what Debian's default, slight
    // hinting, draws.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}  // namespace beugungsbilder
