#include "app/message_box.hpp"

#include "app/program_name.hpp"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace beugungsbilder {

namespace {

// Wider than this, a run without blanks gets its break points: about half
// the box's usual text width, so that a run wraps before it could push the
// box wider than a small screen.
constexpr int kLongestUnbrokenRunInCharacters = 40;

constexpr QChar kZeroWidthSpace(0x200B);

QString BreakableRun(const QString& run)
{
    QString broken;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, run);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        if (start > 0)
            broken += kZeroWidthSpace;
        broken += run.mid(start, end - start);
        start = end;
    }
    return broken;
}

}  // namespace

QString WithBreakPoints(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    QString result;
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        const QString run = text.mid(runStart, end - runStart);
        result += metrics.horizontalAdvance(run) > maxWidth ? BreakableRun(run) : run;
    };
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].isSpace()) {
            flushRun(i);
            result += text[i];
            runStart = i + 1;
        }
    flushRun(text.size());
    return result;
}

ProgramMessageBox::ProgramMessageBox(Icon icon, const QString& text, StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, kProgramName, QString(), buttons, parent), plainText_(text)
{
    setText(WithBreakPoints(text, fontMetrics(), fontMetrics().averageCharWidth() * kLongestUnbrokenRunInCharacters));
}

// Ctrl+C copies the whole box, as message boxes on Windows do, so that a
// teacher can paste a message into a question or a report. Qt does this only
// on Windows; the layout is the same: title, text and buttons between dashed
// lines.
void ProgramMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event != QKeySequence::Copy) {
        QMessageBox::keyPressEvent(event);
        return;
    }
    const QString separator = QStringLiteral("---------------------------\n");
    QString buttons;
    for (QAbstractButton* button : this->buttons())
        buttons += button->text().remove(QLatin1Char('&')) + QStringLiteral("   ");
    QGuiApplication::clipboard()->setText(separator + windowTitle() + QLatin1Char('\n') + separator + plainText_ +
                                          QLatin1Char('\n') + separator + buttons + QLatin1Char('\n') + separator);
    event->accept();
}

void DialogClosed(QWidget* window)
{
    QPixmapCache::clear();
    if (!window || !window->isVisible())
        return;
    window->window()->activateWindow();
}

}  // namespace beugungsbilder
