// SPDX-License-Identifier: MIT
// The widget tests share one application, as the program does; every test
// builds its own window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "application.h"

namespace {

bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool onlyListing = OnlyListing(argc, argv);  // before the flags are taken out
    testing::InitGoogleTest(&argc, argv);
    // The tests type numbers with a decimal comma, as the initial text does.
    setenv("LC_ALL", "cs_CZ.UTF-8", 1);
    int programOnly = 1;
    std::unique_ptr<TApplication> application;
    if (!onlyListing) application = std::make_unique<TApplication>(programOnly, argv);
    return RUN_ALL_TESTS();
}
