#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A read-only number box with up and down arrows, kept within a range.
class ArrowNumberBox : public QWidget {
    Q_OBJECT
public:
    ArrowNumberBox(int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return current; }
    void setValue(int value);
    QLineEdit* box() const { return text; }
    QToolButton* upArrow() const { return up; }
    QToolButton* downArrow() const { return down; }

private:
    int low;
    int high;
    int current = 0;
    QLineEdit* text;
    QToolButton* up;
    QToolButton* down;
};
