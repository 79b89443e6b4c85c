// SPDX-License-Identifier: MIT
#include "write_all.h"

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
