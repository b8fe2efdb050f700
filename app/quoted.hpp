#pragma once
// A name or a typed text inside a German message, in German quotation marks.

#include <QString>

namespace beugungsbilder {

inline QString Quoted(const QString& text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

}  // namespace beugungsbilder
