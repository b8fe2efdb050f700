#pragma once
// What the tests of saving share: reading a folder and a file back, driving
// the modal save dialog while the code under test waits in its exec(), and
// taking away root's power to write anywhere.

#include "app/picture_save_dialog.hpp"
#include "app/picture_saving.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// Acts on the next modal window (a dialog or a question) once it is up, while
// the code under test waits in its exec().
inline void WhenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// Types `name` into the open save dialog, picks the filter and saves.
inline void SaveInDialog(QWidget* modal, const QString& name, int filter)
{
    auto* dialog = qobject_cast<PictureSaveDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->selectNameFilter(QString::fromUtf8(kPictureFileTypes[filter].filter));
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    dialog->accept();
}

// Root passes every permission check; this lowers that for the calling
// thread, so that a folder without write permission refuses it too.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutPermissionOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

}  // namespace beugungsbilder
