// SPDX-License-Identifier: MIT
// A framed group of mutually exclusive choices, one radio button per item in
// a single column. Exactly one item is selected once the group has items; the
// user can move the selection but not clear it.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;
class QVBoxLayout;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ title WRITE setTitle)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const;
    void SetItems(const QStringList& items);

    // The position of the selected item, or -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);

    QRadioButton* Button(int index) const;

private:
    // Only the selected button is a tab stop, so Tab enters and leaves the
    // group as one control; the arrow keys move within it.
    void UpdateTabStops();

    QButtonGroup buttons_;
    QVBoxLayout* column_;
};
