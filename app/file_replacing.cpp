#include "app/file_replacing.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

namespace beugungsbilder {

namespace {

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// A short name of its own for the moment between writing and replacing: it
// must not grow with the target's name, or a name just below the length
// limit could never replace its file.
std::string TemporaryName()
{
    static std::atomic<unsigned> counter{std::random_device{}()};
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned value = counter.fetch_add(0x9E3779B9u) ^ static_cast<unsigned>(::getpid());
    std::string name = ".beugungsbilder-";
    for (int i = 0; i < 8; ++i) {
        name += kDigits[value % 36];
        value /= 36;
    }
    return name + ".tmp";
}

constexpr int kNameAttempts = 64;

// Gives the nameless file `fd` the name `name` in `folder`; 0 or errno.
int LinkNameless(int fd, int folder, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int viaProc = errno;
    if (viaProc != ENOENT)
        return viaProc;
    // Without /proc the descriptor itself serves, where the kernel lets it.
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    return errno == EPERM ? viaProc : errno;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

}  // namespace

FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    FileWriteResult result;
    const auto fail = [&result](FileWriteStep step, int error) {
        result.step = step;
        result.error = error;
        return result;
    };

    // A link is followed to the file it names.
    std::string target = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
            resolved)
            target = resolved.get();
    }

    const size_t slash = target.rfind('/');
    const std::string folderPath =
        slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return fail(FileWriteStep::Check, EISDIR);

    const Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return fail(FileWriteStep::Check, errno);
    // Looking the name up first finds a name the folder cannot hold before a
    // single byte is written.
    struct stat existing {};
    if (::fstatat(folder.get(), name.c_str(), &existing, 0) == 0) {
        if (S_ISDIR(existing.st_mode))
            return fail(FileWriteStep::Check, EISDIR);
        result.replacing = true;
    } else if (errno != ENOENT) {
        return fail(FileWriteStep::Check, errno);
    }

    // A replaced file keeps its permissions; until they are set, the new
    // one is the owner's alone.
    const mode_t mode = result.replacing ? 0600 : 0666;
    Descriptor file(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    std::string temporary;  // the named stand-in where the file system has no nameless files
    if (file.get() < 0) {
        const int error = errno;
        if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL)
            return fail(FileWriteStep::Create, error);
        for (int attempt = 0; file.get() < 0 && attempt < kNameAttempts; ++attempt) {
            temporary = TemporaryName();
            file.reset(::openat(folder.get(), temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
            if (file.get() < 0 && errno != EEXIST)
                return fail(FileWriteStep::Create, errno);
        }
        if (file.get() < 0)
            return fail(FileWriteStep::Create, EEXIST);
    }
    const auto failAndRemove = [&](FileWriteStep step, int error) {
        if (!temporary.empty())
            ::unlinkat(folder.get(), temporary.c_str(), 0);
        return fail(step, error);
    };

    if (result.replacing)
        ::fchmod(file.get(), existing.st_mode & 07777);
    if (const int error = WriteAll(file.get(), bytes))
        return failAndRemove(FileWriteStep::Write, error);
    if (::fsync(file.get()) != 0)
        return failAndRemove(FileWriteStep::Sync, errno);

    if (temporary.empty()) {
        // A new name can be given straight away: the file appears whole.
        if (!result.replacing) {
            const int error = LinkNameless(file.get(), folder.get(), name);
            if (error == 0)
                return result;
            if (error != EEXIST)
                return fail(FileWriteStep::Name, error);
            result.replacing = true;  // made meanwhile by someone else
        }
        for (int attempt = 0; temporary.empty() && attempt < kNameAttempts; ++attempt) {
            const std::string candidate = TemporaryName();
            const int error = LinkNameless(file.get(), folder.get(), candidate);
            if (error == 0)
                temporary = candidate;
            else if (error != EEXIST)
                return fail(FileWriteStep::Name, error);
        }
        if (temporary.empty())
            return fail(FileWriteStep::Name, EEXIST);
    }
    if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0)
        return failAndRemove(FileWriteStep::Name, errno);
    return result;
}

}  // namespace beugungsbilder
