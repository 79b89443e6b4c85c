// SPDX-License-Identifier: MIT
// The main window: the choice of function, the field and the button. Its
// layout and initial values come from its form description; its own code is
// the click handler.
#pragma once

#include <QMargins>
#include <QSize>
#include <QWidget>

#include "text_functions.h"

class TApplication;
class TBitBtn;
class TEdit;
class TRadioGroup;

class TForm1 : public QWidget {
    Q_OBJECT
    // The outer frame's place and size on the screen.
    Q_PROPERTY(int Left READ x WRITE SetLeft)
    Q_PROPERTY(int Top READ y WRITE SetTop)
    Q_PROPERTY(int Width READ OuterWidth WRITE SetWidth)
    Q_PROPERTY(int Height READ OuterHeight WRITE SetHeight)
    // The screen and font the description was laid out for.
    Q_PROPERTY(int FontHeight MEMBER fontHeight_)
    Q_PROPERTY(int PixelsPerInch MEMBER pixelsPerInch_)
    Q_PROPERTY(int TextHeight MEMBER textHeight_)

public:
    // Builds the window from its description; it is not shown yet.
    explicit TForm1(TApplication& application);

    TRadioGroup* RadioGroup1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TEdit* Edit1 = nullptr;
    funkce::TTextFunction SelectedFunction = nullptr;

    // Runs one evaluation of the field's text with the selected function.
    void BitBtn1Click(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    int OuterWidth() const { return outerSize_.width(); }
    int OuterHeight() const { return outerSize_.height(); }

    template <class Control>
    Control* Field(const char* name);
    void LinkEventHandlers();
    void ScaleToScreen();
    void FitFrameToOuterSize(const QMargins& frame);

    TApplication& application_;
    QSize outerSize_;
    bool frameFitted_ = false;
    int fontHeight_ = 0;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
};

// The main window, created by the application at start-up.
extern TForm1* Form1;
