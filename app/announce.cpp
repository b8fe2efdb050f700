/*
 * Keeps one zero-sized Announcer as a direct child of each window, made on first use, and has it
 * show again as a notification with every text, which a screen reader then speaks.
 */
#include "app/announce.hpp"

#include "app/notification_accessible.hpp"

namespace beugungsbilder {

Announcer::Announcer(QWidget* window) : QWidget(window)
{
    ExposeAsNotification<Announcer>();
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    show();
}

void Announcer::say(const QString& text)
{
    text_ = text;
    ShowNotificationAgain(this);
}

void Announce(QWidget* widget, const QString& text)
{
    if (!widget || text.isEmpty())
        return;
    QWidget* window = widget->window();
    // Only direct children count.
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->say(text);
}

}  // namespace beugungsbilder
