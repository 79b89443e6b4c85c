// SPDX-License-Identifier: MIT
// A window with one field, shown, active and the field focused, for the tests
// that use the field as its user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "edit.h"

class FieldFixture : public testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 40);
        field->setGeometry(10, 10, 121, 21);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(field, key, modifiers);
    }

public:
    // The field's own context menu, as the right button opens it.
    QMenu* OpenMenu() {
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &open);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QWidget window;
    TEdit* field = new TEdit(&window);
};
