#pragma once
// Gives a widget class of the window its own accessibility interface: Qt asks
// the installed factories by class name for every widget it exposes.

#include <QAccessible>
#include <QString>

namespace beugungsbilder {

template <class Widget, class Accessible>
QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object)
{
    // The meta-object's name carries the namespace, as Qt's lookup does.
    if (className == QLatin1String(Widget::staticMetaObject.className()) && object && object->isWidgetType())
        return new Accessible(static_cast<Widget*>(object));
    return nullptr;
}

// Installs the factory once, however many widgets of the class are made.
template <class Widget, class Accessible>
void InstallAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(AccessibleFactory<Widget, Accessible>), true);
    (void)installed;
}

}  // namespace beugungsbilder
