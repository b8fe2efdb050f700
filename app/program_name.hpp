#pragma once
#include <QString>

namespace beugungsbilder {

// The window caption and the title of every message box.
inline const QString kProgramName = QStringLiteral("Beugungsbilder");

}  // namespace beugungsbilder
