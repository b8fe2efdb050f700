// The program's own SVG writer: its page, its elements at the pixels'
// geometry, and any text a user may type kept as well-formed XML.
#include "render/svg_picture.hpp"

#include "render/canvas.hpp"
#include "render/fonts.hpp"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

using Attributes = std::map<QString, QString>;

// The elements of a document in order, each with its attributes; fails the
// test where the document is not well-formed XML.
std::vector<std::pair<QString, Attributes>> Elements(const QByteArray& svg)
{
    std::vector<std::pair<QString, Attributes>> elements;
    // QXmlStreamReader stops at the first error and then reports atEnd, so the loop below ends on
    // a malformed document as well as on a complete one.
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            Attributes attributes;
            for (const QXmlStreamAttribute& a : xml.attributes())
                attributes[a.name().toString()] = a.value().toString();
            // Only start tags are kept, so end tags, text and comments never shift the indices the
            // tests use.
            elements.emplace_back(xml.name().toString(), attributes);
        }
    // The check comes after the loop because a reader that stopped early looks the same as one
    // that finished; only hasError tells them apart.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return elements;
}

TEST(SvgPicture, PageIsTheSameAtEitherResolutionAndTheViewBoxCountsPixels)
{
    // The page size is pixels / dots per inch * 72 points. For example, 800 px at 96 dpi gives
    // 600pt, 1600 px at 192 dpi gives the same, and 801 px by 3 px gives 600.75pt by 2.25pt.
    const struct {
        QSize pixels;
        int dotsPerInch;
        const char *width, *height;
    } cases[] = {
        {{800, 500}, 96, "600pt", "375pt"},
        {{1600, 1000}, 192, "600pt", "375pt"},
        {{801, 3}, 96, "600.75pt", "2.25pt"},
    };
    for (const auto& c : cases) {
        const auto elements = Elements(SvgPicture(PictureRecording(c.pixels), c.dotsPerInch, "t", "d"));
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements[0].first, "svg");
        Attributes root = elements[0].second;
        EXPECT_EQ(root["width"], c.width);
        EXPECT_EQ(root["height"], c.height);
        // The viewBox stays in pixels at every resolution, so element coordinates never depend on
        // dotsPerInch.
        EXPECT_EQ(root["viewBox"], QStringLiteral("0 0 %1 %2").arg(c.pixels.width()).arg(c.pixels.height()));
    }
}

TEST(SvgPicture, ShapesLieOnThePixelsTheyCover)
{
    Canvas canvas;
    canvas.setSize(40, 40);
    canvas.setBrushColor(Qt::white);
    canvas.fillRect(0, 0, 40, 40);
    canvas.setBrushColor(Qt::yellow);
    // fillRect takes corners, not a size: (2,3)-(7,9) becomes width 5 and height 6.
    canvas.fillRect(2, 3, 7, 9);
    canvas.setPenWidth(3);
    canvas.moveTo(1, 2);
    canvas.lineTo(30, 2);
    canvas.setPenWidth(1);
    canvas.setBrushClear();
    canvas.ellipse(20, 30, 10, 10);  // corners in any order
    const auto elements = Elements(SvgPicture(canvas.recording(), 96, "t", "d"));
    std::vector<std::pair<QString, Attributes>> drawn;
    for (const auto& e : elements)
        if (e.first == "rect" || e.first == "line" || e.first == "ellipse")
            drawn.push_back(e);
    // Exactly four shapes means the writer adds no background of its own; the first rect is the
    // white fillRect above.
    ASSERT_EQ(drawn.size(), 4u);  // the ground is the run's own white fill
    EXPECT_EQ(drawn[0].second, (Attributes{{"x", "0"}, {"y", "0"}, {"width", "40"}, {"height", "40"}, {"fill", "#ffffff"}}));
    EXPECT_EQ(drawn[1].second, (Attributes{{"x", "2"}, {"y", "3"}, {"width", "5"}, {"height", "6"}, {"fill", "#ffff00"}}));
    // A stroked line lies on pixel centres, so it is offset by half a pixel, (1,2) becoming
    // (1.5,2.5). A filled rect keeps whole coordinates because it covers pixel squares.
    EXPECT_EQ(drawn[2].second, (Attributes{{"x1", "1.5"},
                                           {"y1", "2.5"},
                                           {"x2", "30.5"},
                                           {"y2", "2.5"},
                                           {"stroke", "#000000"},
                                           {"stroke-width", "3"},
                                           {"stroke-linecap", "square"}}));
    // Corners (20,30) and (10,10) give a centre ((10+20)/2 + 0.5, (10+30)/2 + 0.5) = (15.5, 20.5)
    // and radii 5 and 10.
    EXPECT_EQ(drawn[3].second, (Attributes{{"cx", "15.5"},
                                           {"cy", "20.5"},
                                           {"rx", "5"},
                                           {"ry", "10"},
                                           {"fill", "none"},
                                           {"stroke", "#000000"},
                                           {"stroke-width", "1"}}));
}

TEST(SvgPicture, AnyTextStaysFindableInWellFormedXml)
{
    const struct {
        const char* name;
        std::string text;
        QString label;
    } cases[] = {
        {"markup characters", "a<b & \"c\" 'd' >", QStringLiteral("a<b & \"c\" 'd' >")},
        {"control characters XML cannot hold", std::string("x\x01y\x1Fz\x7F"), QStringLiteral("xyz\u007F")},
        {"umlauts and signs", "Lösung © Å", QStringLiteral("Lösung © Å")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        canvas.setSize(300, 40);
        canvas.setFontName(kSansFontName);
        canvas.setFontSize(12);
        canvas.textOut(5, 5, c.text);
        // The same text also goes in as the title, so markup in it must not break the document
        // there either.
        const QByteArray svg = SvgPicture(canvas.recording(), 96, QString::fromStdString(c.text), "d");
        QStringList labels;
        for (const auto& e : Elements(svg))
            if (e.second.count("aria-label")) {
                labels += e.second.at("aria-label");
                // Text is written as outlined paths, and the aria-label attribute is what keeps
                // the words findable.
                EXPECT_EQ(e.first, "path");
                EXPECT_FALSE(e.second.at("d").isEmpty());
            }
        // Exactly one label: only the drawn text carries aria-label, and the title adds none.
        EXPECT_EQ(labels, QStringList{c.label});
    }
}

}  // namespace

}  // namespace beugungsbilder
