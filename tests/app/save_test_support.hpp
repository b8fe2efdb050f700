#pragma once
// What the tests of saving share: reading a folder and a file back, driving
// the modal save dialog while the code under test waits in its exec().

#include "app/message_box.hpp"
#include "app/picture_save_dialog.hpp"
#include "app/picture_saving.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace beugungsbilder {

inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Acts on the next modal window of type T (a dialog or a question) once it
// is up, while the code under test waits in its exec().
template <typename T>
void WhenShown(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

inline void WhenModal(std::function<void(QWidget*)> act) { WhenShown<QWidget>(std::move(act)); }

// Types `name` into the open save dialog, picks the filter of the picture
// type with that index (none where negative) and saves.
inline void SaveInDialog(QWidget* modal, const QString& name, int filter)
{
    auto* dialog = qobject_cast<PictureSaveDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    if (filter >= 0)
        dialog->selectNameFilter(QString::fromUtf8(kPictureFileTypes[filter].filter));
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    dialog->accept();
}

// What came of a name typed in the save dialog: the box that came up, as its
// title and text ("title|text"), and whether the dialog stayed open.
struct SaveAnswer {
    QString box;
    bool dialogStillOpen = false;
};

// SaveInDialog with a box expected in answer, whose button `button` is pressed.
inline SaveAnswer SaveAnsweringTheBox(QWidget* modal, const QString& name, int filter, const QString& button)
{
    SaveAnswer answer;
    WhenModal([&answer, button](QWidget* box) {
        auto* message = dynamic_cast<ProgramMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        answer.box = message->windowTitle() + QLatin1Char('|') + message->plainText();
        for (QAbstractButton* pressed : message->buttons())
            if (pressed->text() == button)
                pressed->click();
    });
    SaveInDialog(modal, name, filter);
    answer.dialogStillOpen = modal->isVisible();
    return answer;
}

}  // namespace beugungsbilder
