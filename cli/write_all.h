// SPDX-License-Identifier: MIT
// Writing to a file descriptor until everything is out.
#pragma once

#include <string_view>

namespace funkce::cli {

// Writes all of `data` to `fd`, resuming after interruptions and partial
// writes and waiting while a non-blocking descriptor is not ready; false
// (with errno set) when the descriptor fails.
bool WriteAll(int fd, std::string_view data);

// Tells on `error` that writing the output or reading the input failed
// (`what`, for example "write the output") for the reason `errorNumber`.
void ReportFailure(int error, std::string_view what, int errorNumber);

}  // namespace funkce::cli
