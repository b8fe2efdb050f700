#include "app/message_sink.hpp"

#include "app/message_box.hpp"

namespace beugungsbilder {

void MessageBoxSink::showRunMessage(const QString& text)
{
    // Centred on the screen rather than on the window, and modal to the
    // whole program so the window takes no input until it is closed.
    ProgramMessageBox box(QMessageBox::NoIcon, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    DialogClosed(window_);
}

void MessageBoxSink::showErrorReport(const QString& text)
{
    ProgramMessageBox box(QMessageBox::Critical, text, QMessageBox::Ok, window_);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    DialogClosed(window_);
}

}  // namespace beugungsbilder
