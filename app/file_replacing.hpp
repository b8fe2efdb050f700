#pragma once
// Writing a whole file so that it either holds every byte or stays as it was:
// the bytes go to a nameless file in the target's folder, which gets its name
// only once it is complete and on the disk. Every failure keeps the system's
// own error number and the step that met it, so that the user can be told the
// real cause.

#include <string>
#include <string_view>

namespace beugungsbilder {

enum class FileWriteStep {
    Done,
    Check,    // finding the folder and looking for a file of that name
    Create,   // making the nameless file in the folder
    Write,    // the bytes themselves
    Sync,     // forcing them to the disk
    Name,     // giving the finished file its name
};

struct FileWriteResult {
    int error = 0;  // errno; 0 on success
    FileWriteStep step = FileWriteStep::Done;
    bool replacing = false;  // a file of that name was there before
    bool ok() const { return error == 0; }
};

// Writes `bytes` to `path`. A symbolic link is followed, so that its target
// gets the new contents; an existing file keeps its permissions. On failure
// nothing of the attempt is left in the folder and an existing file is
// unchanged.
FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace beugungsbilder
