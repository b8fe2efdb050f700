#pragma once
// Why a file could not be written, in German, from the system's own error
// number: each cause that a save can meet has its own text, so that the user
// learns what to change (a shorter name, another folder, room on the disk).

#include "app/file_replacing.hpp"

#include <QString>

namespace beugungsbilder {

// The reason for the failed write of `path` (as the user gave it), one or
// two sentences, each ending in a full stop. An unknown error number gives
// the system's own description of it.
QString WriteFailureReason(const FileWriteResult& result, const QString& path);

}  // namespace beugungsbilder
