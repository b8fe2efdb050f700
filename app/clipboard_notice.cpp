#include "app/clipboard_notice.hpp"

#include "app/notification_accessible.hpp"

namespace beugungsbilder {

ClipboardNotice::ClipboardNotice(QWidget* parent) : QLabel(QStringLiteral("Bilder in der Zwischenablage!"), parent)
{
    // A notification rather than a label: a screen reader speaks it when it
    // shows, instead of a text it only reads on request.
    ExposeAsNotification<ClipboardNotice>();
}

void ClipboardNotice::announce()
{
    // Showing a hidden widget tells assistive technology by itself (a
    // notification that shows is what screen readers speak); a notice that
    // already shows is shown to it again, so that every publishing run is heard.
    if (isVisible())
        ShowNotificationAgain(this);
    else
        show();
}

}  // namespace beugungsbilder
