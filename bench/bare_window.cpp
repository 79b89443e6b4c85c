// SPDX-License-Identifier: MIT
// The yardstick of the start-up benchmark: a window with the calculator's
// three controls (a group of three choices, a button, a field), built in code
// from plain Qt widgets, with nothing else loaded.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QVBoxLayout(&window);
    auto* choice = new QGroupBox(QStringLiteral("Druh funkce"));
    auto* choices = new QVBoxLayout(choice);
    for (const char* name : {"Funkce A", "Funkce B", "Funkce C"}) choices->addWidget(new QRadioButton(name));
    layout->addWidget(choice);
    layout->addWidget(new QPushButton(QStringLiteral("Go !")));
    layout->addWidget(new QLineEdit(QStringLiteral("1,23456")));
    window.show();
    return application.exec();
}
