// SPDX-License-Identifier: MIT
// The application frame apart from the window: its title, the error display
// and the guard, and the launcher's show state.
#include <gtest/gtest.h>

#include <QWidget>
#include <cfenv>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "application_title.h"
#include "show_state.h"
#include "testing_application.h"
#include "text_functions.h"

namespace {

TEST(ApplicationTitleTest, ComesFromTheProgramFileName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"CALC.V2.EXE", "Calc"},       {"/usr/bin/funkce", "Funkce"}, {"/home/user/my.tool.bin", "My"},
        {"/opt/a.b/FunKCE", "Funkce"}, {"/tmp/.hidden", ""},          {"/tmp/x", "X"},
    };
    for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

TEST(ApplicationTitleTest, OfTheRunningProgram) { EXPECT_EQ(App().Title(), "Funkce_ui_tests"); }

TEST(ErrorDisplayTest, AppendsAPeriodOnlyAfterACharacterAbovePeriod) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Already ends.", "Already ends."},
        {"ends in a comma,", "ends in a comma,"},
        {"ends in a space ", "ends in a space "},
        {"ends in a digit 7", "ends in a digit 7."},
        // The characters on either side of "." in the code chart.
        {"ends in a hyphen-", "ends in a hyphen-"},
        {"ends in a slash/", "ends in a slash/."},
        {"", ""},
    };
    RecordedErrorBoxes boxes;
    for (const auto& c : cases) App().ShowException(funkce::Exception(c.message));
    ASSERT_EQ(boxes.shown.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boxes.shown[i].text, cases[i].shown);
        EXPECT_EQ(boxes.shown[i].caption, App().Title());
    }
}

// Whatever escapes a handler, the user reads one exact text; only the
// conversion error repeats the user's text, and the box gets it apart.
TEST(GuardTest, HandsWhatEscapesAHandlerToTheErrorDisplay) {
    RecordedErrorBoxes boxes;
    App().Guard([] { throw funkce::EOverflow(funkce::EOverflow::kMessage); });
    App().Guard([] { throw std::runtime_error("Out of order"); });
    App().Guard([] { throw 42; });
    App().Guard([] { static_cast<void>(funkce::SquareOfText(" 3.5x", funkce::DecimalSeparator::Comma())); });
    App().Guard([] { throw std::runtime_error("'3.5x' is not a valid floating point value"); });
    const struct {
        const char* text;
        std::optional<QString> userText;
    } expected[] = {
        {"Floating point overflow.", std::nullopt},
        {"Out of order.", std::nullopt},
        {"Unknown error.", std::nullopt},
        {"' 3.5x' is not a valid floating point value.", " 3.5x"},
        {"'3.5x' is not a valid floating point value.", std::nullopt},
    };
    ASSERT_EQ(boxes.shown.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(boxes.shown[i].text, expected[i].text);
        EXPECT_EQ(boxes.shown[i].caption, App().Title());
        EXPECT_EQ(boxes.shown[i].userText, expected[i].userText) << expected[i].text;
    }
}

// A failure may leave exception flags raised: the guard clears them before
// anything is shown, and after the silent error too.
TEST(GuardTest, ClearsTheFloatingPointFlagsOfAFailure) {
    RecordedErrorBoxes boxes;  // never a real box, which would wait for a click
    std::vector<int> flagsWhenShown;
    App().SetErrorBox(
        [&](const ErrorText&, const QString&) { flagsWhenShown.push_back(std::fetestexcept(FE_ALL_EXCEPT)); });
    const auto failing = [](auto error) {
        return [error] {
            std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
            throw error;
        };
    };
    App().Guard(failing(funkce::EOverflow(funkce::EOverflow::kMessage)));
    EXPECT_EQ(flagsWhenShown, std::vector<int>{0});
    App().Guard(failing(funkce::EAbort("Operation aborted")));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(flagsWhenShown.size(), 1u);
}

// A box that cannot be made for want of memory (its text holds the user's,
// which may be megabytes) gives way to the short fixed one; where even that
// cannot be made, the guard returns all the same and the program goes on.
TEST(GuardTest, ShowsAShortBoxWhereTheErrorsBoxCannotBeMade) {
    RecordedErrorBoxes boxes;
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        std::vector<QString> asked;
        App().SetErrorBox([&](const ErrorText& text, const QString&) {
            asked.push_back(text.Whole());
            if (int(asked.size()) <= failing) throw std::bad_alloc();
        });
        App().Guard([] { static_cast<void>(funkce::SquareOfText("1,2,3", funkce::DecimalSeparator::Comma())); });
        const std::vector<QString> expected = {"'1,2,3' is not a valid floating point value.", "Out of memory."};
        EXPECT_EQ(asked, expected);
    }
}

TEST(GuardTest, ShowsNothingForTheSilentError) {
    RecordedErrorBoxes boxes;
    bool ran = false;
    App().Guard([&] {
        ran = true;
        throw funkce::EAbort("Operation aborted");
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ShowStateTest, ReadsTheLaunchersRequest) {
    const struct {
        const char* text;
        ShowState state;
    } cases[] = {
        {"maximized", ShowState::Maximized}, {"3", ShowState::Maximized}, {"minimized", ShowState::Minimized},
        {"7", ShowState::Minimized},         {"", ShowState::Normal},     {"normal", ShowState::Normal},
        {"Maximized", ShowState::Normal},    {"10", ShowState::Normal},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowStateFromText(c.text), c.state) << c.text;
    EXPECT_EQ(ShowStateFromText(QByteArrayView()), ShowState::Normal);
}

TEST(ShowStateTest, OpensTheWindowThatWay) {
    for (ShowState state : {ShowState::Maximized, ShowState::Minimized, ShowState::Normal}) {
        QWidget window;
        ShowWindow(window, state);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.isMaximized(), state == ShowState::Maximized);
        EXPECT_EQ(window.isMinimized(), state == ShowState::Minimized);
    }
}

}  // namespace
