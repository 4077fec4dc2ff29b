/*
 * A number box whose value changes only through its two arrow buttons, each click stepping it by
 * one while setValue keeps it inside the range given to the constructor.
 */
#include "widgets/ArrowNumberBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

ArrowNumberBox::ArrowNumberBox(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), low(minimum), high(maximum), text(new QLineEdit(this)),
      up(new QToolButton(this)), down(new QToolButton(this)) {
    // Read-only, so typing can never put a value outside the range.
    text->setReadOnly(true);
    text->setAlignment(Qt::AlignRight);
    text->setMaximumWidth(60);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    layout->addLayout(arrows);
    layout->addStretch();
    // A click past either end is clamped back: with a range of 1 to 12, up at 12 stays 12.
    connect(up, &QToolButton::clicked, this, [this] { setValue(current + 1); });
    connect(down, &QToolButton::clicked, this, [this] { setValue(current - 1); });
    setValue(low);
}

void ArrowNumberBox::setValue(int value) {
    current = qBound(low, value, high);
    text->setText(QString::number(current));
}
