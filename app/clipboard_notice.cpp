#include "app/clipboard_notice.hpp"

#include "app/accessible_factory.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace beugungsbilder {

namespace {

// To assistive technology the notice is a notification, which a screen
// reader speaks when it shows, rather than a text it only reads on request.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(ClipboardNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

ClipboardNotice::ClipboardNotice(QWidget* parent) : QLabel(QStringLiteral("Bilder in der Zwischenablage!"), parent)
{
    InstallAccessibleFactory<ClipboardNotice, NoticeAccessible>();
}

void ClipboardNotice::announce()
{
    // Showing a hidden widget tells assistive technology by itself (a
    // notification that shows is what screen readers speak); a notice that
    // already shows is shown to it again, so that every publishing run is heard.
    if (isVisible()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    } else {
        show();
    }
}

}  // namespace beugungsbilder
