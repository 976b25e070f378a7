#include "framework/SaveFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "framework/Testing.h"

namespace fw::detail {

namespace {

int LastCode() {
    return errno != 0 ? errno : EIO;
}

// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string FolderPart(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a path names through its links, which stay as they are: a link is
// followed even where the file it names is missing, and taken for the file
// where links lead round in a circle.
std::string FollowLinks(const std::string& path) {
    std::string p = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string target(PATH_MAX, '\0');
        ssize_t n = readlink(p.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return p;
        target.resize(static_cast<std::size_t>(n));
        p = target.front() == '/' ? target : FolderPart(p) + "/" + target;
    }
    return path;
}

// A name in folder that nobody else is likely to pick: a hidden one, of a
// fixed length whatever the length of the file's own name. attempt tells
// the names apart where the system gives no random bytes.
std::string TemporaryName(const std::string& folder, int attempt) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[10];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        struct timespec t {};
        clock_gettime(CLOCK_REALTIME, &t);
        auto seed = static_cast<std::uint64_t>(getpid()) * 1000003u +
                    static_cast<std::uint64_t>(t.tv_sec) * 1000000007u +
                    static_cast<std::uint64_t>(t.tv_nsec) + static_cast<std::uint64_t>(attempt);
        for (auto& b : bytes) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            b = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name = folder + "/.velarix-";
    for (unsigned char b : bytes) name += kLetters[b % (sizeof kLetters - 1)];
    return name;
}

// --- What was set on the old file -------------------------------------------

constexpr const char* kAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// An ACL as the kernel keeps it in its attribute: a 4-byte version, then
// entries of a 2-byte tag, 2-byte permissions and 4-byte id, little-endian.
constexpr std::size_t kAclHeader = 4;
constexpr std::size_t kAclEntry = 8;
constexpr unsigned kAclGroupObj = 0x04;
constexpr unsigned kAclMask = 0x10;
constexpr unsigned kAclOther = 0x20;

unsigned Bytes16(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

// The permissions (rwx as 4, 2, 1) of the ACL's entry of that tag; -1 where it has none.
int AclPerm(const std::string& acl, unsigned tag) {
    for (std::size_t at = kAclHeader; at + kAclEntry <= acl.size(); at += kAclEntry) {
        if (Bytes16(acl, at) == tag) return static_cast<int>(Bytes16(acl, at + 2) & 7);
    }
    return -1;
}

void SetAclPerm(std::string& acl, unsigned tag, int perm) {
    for (std::size_t at = kAclHeader; at + kAclEntry <= acl.size(); at += kAclEntry) {
        if (Bytes16(acl, at) == tag) {
            acl[at + 2] = static_cast<char>(perm & 7);
            acl[at + 3] = 0;
        }
    }
}

// An extended attribute of a file, through its links; none where the file has
// it not or it cannot be read.
std::optional<std::string> Attribute(const std::string& path, const char* name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        ssize_t size = getxattr(path.c_str(), name, nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        ssize_t n = getxattr(path.c_str(), name, value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<std::size_t>(n));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew in between
    }
    return std::nullopt;
}

std::vector<std::string> AttributeNames(const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        ssize_t size = listxattr(path.c_str(), nullptr, 0);
        if (size <= 0) return {};
        std::string list(static_cast<std::size_t>(size), '\0');
        ssize_t n = listxattr(path.c_str(), list.data(), list.size());
        if (n < 0 && errno == ERANGE) continue;
        if (n <= 0) return {};
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
            std::size_t end = list.find('\0', at);
            if (end == std::string::npos) end = static_cast<std::size_t>(n);
            if (end > at) names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
    return {};
}

// Gives the new file what was set on the old one: owner and group as far as the
// saver may set them, permission bits, ACL and extended attributes. Nothing
// here stops a save: what the saver may not set stays as the new file has it.
// The new file never gives a permission the old one did not: where the group
// cannot be kept, it gets what others get, and the bits that run a program as
// an owner or group that were not kept go.
void CarryOver(int fd, const std::string& old, const struct stat& was) {
    if (fchown(fd, was.st_uid, was.st_gid) != 0) {
        // A user keeps the group where they belong to it.
        [[maybe_unused]] int r = fchown(fd, static_cast<uid_t>(-1), was.st_gid);
    }
    struct stat now {};
    if (fstat(fd, &now) != 0) now.st_uid = now.st_gid = static_cast<uid_t>(-1);
    const bool sameGroup = now.st_gid == was.st_gid;
    mode_t mode = was.st_mode & 07777;
    if (now.st_uid != was.st_uid) mode &= ~S_ISUID;
    if (!sameGroup) mode = (mode & ~(S_ISGID | S_IRWXG)) | ((mode & S_IRWXO) << 3);

    std::optional<std::string> acl = Attribute(old, kAcl);
    if (acl && (acl->size() < kAclHeader || AclPerm(*acl, kAclGroupObj) < 0)) acl.reset();
    if (acl) {
        if (!sameGroup) SetAclPerm(*acl, kAclGroupObj, AclPerm(*acl, kAclOther));
        // With an ACL the group bits are its mask. Until the ACL is on, the
        // owning group gets only what its own entry and the mask both allow.
        int group = AclPerm(*acl, kAclGroupObj);
        int mask = AclPerm(*acl, kAclMask);
        if (mask >= 0) group &= mask;
        fchmod(fd, (mode & ~S_IRWXG) | static_cast<mode_t>(group << 3));
        fsetxattr(fd, kAcl, acl->data(), acl->size(), 0);
    } else {
        // One the folder's default ACL gave the new file.
        fremovexattr(fd, kAcl);
        fchmod(fd, mode);
    }
    for (const std::string& name : AttributeNames(old)) {
        if (name == kAcl || name == kDefaultAcl) continue;
        if (auto value = Attribute(old, name.c_str())) {
            fsetxattr(fd, name.c_str(), value->data(), value->size(), 0);
        }
    }
}

}  // namespace

int SaveFile::Open(const std::string& target) {
    Cancel();
    target_ = FollowLinks(target);
    folder_ = FolderPart(target_);
    // Until it carries what was set on the file it replaces, the new file is
    // the saver's alone.
    struct stat st {};
    const mode_t mode = stat(target_.c_str(), &st) == 0 ? 0600 : 0666;
    // A file with no name until it is whole: a save cut short leaves nothing
    // behind in the folder.
    errno = 0;
    fd_ = open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ >= 0) return 0;
    const int code = LastCode();
    if (code != EOPNOTSUPP && code != EISDIR && code != EINVAL) return code;
    // File systems that have no such files get a named one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName(folder_, attempt);
        errno = 0;
        fd_ = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            name_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return LastCode();
    }
    return EEXIST;
}

int SaveFile::Write(const char* data, std::size_t size) {
    if (fd_ < 0) return EBADF;
    while (size > 0) {
        errno = 0;
        ssize_t n = write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastCode();
        if (n == 0) return EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int SaveFile::GiveName() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName(folder_, attempt);
        errno = 0;
        int r = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc only who may link any file can do it.
        if (r != 0 && errno == ENOENT) r = linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (r == 0) {
            name_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return LastCode();
    }
    return EEXIST;
}

int SaveFile::SyncFolder() {
    if (int code = testing::Detail::FailNextFolderSync()) return code;
    errno = 0;
    const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        // A folder that may be written but not read: its whole file system is synced.
        return syncfs(fd_) == 0 ? 0 : LastCode();
    }
    errno = 0;
    int code = fsync(folder) == 0 ? 0 : LastCode();
    close(folder);
    // A file system that cannot sync a folder has not failed to.
    if (code == EINVAL || code == EOPNOTSUPP) code = 0;
    return code;
}

int SaveFile::Commit() {
    if (fd_ < 0) return EBADF;
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) CarryOver(fd_, target_, old);
    // The data must be on the disk before the new file takes the old one's
    // place: a save the disk did not take is no save.
    int code = testing::Detail::FailNextSync();
    errno = 0;
    if (code == 0 && fdatasync(fd_) != 0) code = LastCode();
    if (code == 0 && name_.empty()) code = GiveName();
    errno = 0;
    if (code == 0 && rename(name_.c_str(), target_.c_str()) != 0) code = LastCode();
    if (code != 0) {
        Cancel();
        return code;
    }
    name_.clear();  // it names the file saved now
    code = SyncFolder();
    close(fd_);
    fd_ = -1;
    return code;
}

void SaveFile::Cancel() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!name_.empty()) unlink(name_.c_str());
    name_.clear();
}

}  // namespace fw::detail
