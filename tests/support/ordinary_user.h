#pragma once
// Runs a piece of a test as an ordinary user, one whom file permissions bind.
// Root may write any file, so as root the piece runs in a child process that
// has given up root for the user "nobody"; otherwise it runs here, as the user
// the tests run as. The files it works on must be owned by OrdinaryUid() and
// lie in folders that user may enter and write.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace ordinary_user {

inline constexpr uid_t NOBODY = 65534;

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// The user the piece runs as.
inline uid_t OrdinaryUid() {
    return RunningAsRoot() ? NOBODY : ::geteuid();
}
inline gid_t OrdinaryGid() {
    return RunningAsRoot() ? NOBODY : ::getegid();
}

// The piece's answer; nullopt when root could not be given up or the child
// did not end normally.
inline std::optional<bool> Run(const std::function<bool()>& piece) {
    if (!RunningAsRoot()) return piece();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(2);
        ::_exit(piece() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace ordinary_user
