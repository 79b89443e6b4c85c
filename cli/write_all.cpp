// SPDX-License-Identifier: MIT
#include "write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace funkce::cli {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            // A descriptor left non-blocking by the caller (or shared with
            // one that is) is not ready yet: it is waited on, not failed.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready{fd, POLLOUT, 0};
                if (poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void ReportFailure(int error, std::string_view what, int errorNumber) {
    const std::string message = "funkce-eval: cannot " + std::string(what) + ": " + std::strerror(errorNumber) + "\n";
    // Nothing is left to tell a failure of the error stream to.
    WriteAll(error, message);
}

}  // namespace funkce::cli
