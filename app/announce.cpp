#include "app/announce.hpp"

#include "app/accessible_factory.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace beugungsbilder {

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window)
{
    InstallAccessibleFactory<Announcer, AnnouncerAccessible>();
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    show();
}

void Announcer::say(const QString& text)
{
    text_ = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announce(QWidget* widget, const QString& text)
{
    if (!widget || text.isEmpty())
        return;
    QWidget* window = widget->window();
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->say(text);
}

}  // namespace beugungsbilder
