// SPDX-License-Identifier: MIT
// The environment variables that name the process locale, cleared for one
// test and put back afterwards, and a check that a locale the tests switch to
// is installed.
#pragma once

#include <gtest/gtest.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace funkce::testing {

class ClearedLocaleVariables {
public:
    ClearedLocaleVariables() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
        }
        Clear();
    }
    ~ClearedLocaleVariables() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    static void Clear() {
        for (const char* name : kNames) unsetenv(name);
    }
    ClearedLocaleVariables(const ClearedLocaleVariables&) = delete;
    ClearedLocaleVariables& operator=(const ClearedLocaleVariables&) = delete;

private:
    static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::array<std::optional<std::string>, kNames.size()> saved_;
};

// A missing locale is a broken setup, not a reason to skip.
inline ::testing::AssertionResult LocaleIsInstalled(const char* name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        return ::testing::AssertionFailure() << name << " is not installed: ./dev setup makes it";
    }
    freelocale(locale);
    return ::testing::AssertionSuccess();
}

}  // namespace funkce::testing
