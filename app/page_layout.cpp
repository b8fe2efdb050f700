/*
 * Works out where the printed pages put their heading bands, pictures and footer, in points inside
 * a text area inset by kPageMargin on every side. Exercise and solution pages stack a heading band
 * over a picture scaled to the full text width at the picture's own proportions, and a solution
 * page does this once in each half. CentredPicture instead fits the whole picture within the
 * margins.
 */
#include "app/page_layout.hpp"

#include "core/table_entry.hpp"

#include <algorithm>

namespace beugungsbilder {

namespace {

QRectF TextArea(QSizeF page)
{
    return QRectF(QPointF(0, 0), page).adjusted(kPageMargin, kPageMargin, -kPageMargin, -kPageMargin);
}

double HeightAtWidth(double width, QSizeF pictureSize)
{
    // A picture of zero width gets zero height instead of a division by zero.
    return pictureSize.width() > 0 ? width * pictureSize.height() / pictureSize.width() : 0;
}

}  // namespace

const PaperType& PaperTypeOf(PaperFormat format)
{
    return EntryWith(kPaperTypes, &PaperType::format, format);
}

ExercisePage LayOutExercisePage(QSizeF page, QSizeF pictureSize)
{
    const QRectF text = TextArea(page);
    ExercisePage layout;
    layout.heading = QRectF(text.left(), text.top(), text.width(), kHeadingBand);
    layout.picture = QRectF(text.left(), layout.heading.bottom(), text.width(), HeightAtWidth(text.width(), pictureSize));
    return layout;
}

SolutionPage LayOutSolutionPage(QSizeF page, QSizeF pictureSize)
{
    const QRectF text = TextArea(page);
    SolutionPage layout;
    for (int half = 0; half < 2; ++half) {
        // The second half starts halfway down the text area.
        const double top = text.top() + half * text.height() / 2;
        layout.caption[half] = QRectF(text.left(), top, text.width(), kHeadingBand);
        layout.picture[half] = QRectF(text.left(), layout.caption[half].bottom(), text.width(),
                                      HeightAtWidth(text.width(), pictureSize));
    }
    return layout;
}

QRectF FooterOf(QSizeF page)
{
    // The footer lies below the text area, in the upper half of the bottom margin.
    return QRectF(kPageMargin, page.height() - kPageMargin, page.width() - 2 * kPageMargin, kPageMargin / 2);
}

QRectF CentredPicture(QSizeF page, QSizeF pictureSize)
{
    const QRectF text = TextArea(page);
    // An empty picture gets a zero-size rectangle at the centre, which avoids dividing by a zero
    // width or height.
    if (pictureSize.isEmpty())
        return QRectF(text.center(), QSizeF(0, 0));
    // The smaller ratio makes both sides fit: a 500 × 700 text area and a 1000 × 500 picture give
    // min(0.5, 1.4) = 0.5, so 500 × 250.
    const double scale = std::min(text.width() / pictureSize.width(), text.height() / pictureSize.height());
    QRectF picture(QPointF(0, 0), pictureSize * scale);
    picture.moveCenter(text.center());
    return picture;
}

}  // namespace beugungsbilder
