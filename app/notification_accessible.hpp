#pragma once
// A widget that assistive technology meets as a notification: a screen
// reader speaks it in full when it shows, rather than reading its text only
// on request. Its name is the widget's text().

#include "app/accessible_factory.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace beugungsbilder {

template <class Widget>
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(Widget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Widget*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Call in the constructor of every widget class that is a notification.
template <class Widget>
void ExposeAsNotification()
{
    InstallAccessibleFactory<Widget, NotificationAccessible<Widget>>();
}

// Tells assistive technology that the notification shows again, so that it
// is spoken again although it never went away.
inline void ShowNotificationAgain(QWidget* notification)
{
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace beugungsbilder
