/*
 * Shows a frameless modal dialog masked to a hexagon, with a title, a password box and Ok and
 * Cancel buttons in its middle. One timer advances the angle every 100 ms and another picks a new
 * random background every second. Each turn and each resize rebuilds the mask through reshape.
 * FeatureCheck holds the code and the success action and does the verifying, succeeding and
 * cancelling.
 */
#include "security/windows/FeatureCheckWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace {
// With CornerDistance 0.4 the corners lie 152 px from the centre, so the hexagon's flat sides come
// no nearer than about 132 px (152 × cos 30°) at any angle.
constexpr int Side = 380;
constexpr int CheckPasswordMaxLength = 20;
constexpr double CornerDistance = 0.4;
} // namespace

FeatureCheckWindow::FeatureCheckWindow(Session& session, const QString& code, const QString& title,
                                       FeatureCheck::Action onSuccess, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      featureCheck(session, code, std::move(onSuccess)) {
    setObjectName("FeatureCheckWindow");
    setWindowTitle("Check");
    setModal(true);
    setFixedSize(Side, Side);
    setAutoFillBackground(true);

    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName("featureTitle");
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);

    passwordBox = new QLineEdit(this);
    passwordBox->setObjectName("passwordBox");
    passwordBox->setEchoMode(QLineEdit::Password);
    passwordBox->setMaxLength(CheckPasswordMaxLength);

    auto* ok = new QPushButton("&Ok", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    connect(ok, &QPushButton::clicked, this, &FeatureCheckWindow::check);
    connect(cancel, &QPushButton::clicked, this, &FeatureCheckWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The 100 and 110 margins leave a 180 × 160 content area whose corners are about 120 px from
    // the centre, inside that 132 px circle.
    auto* layout = new QVBoxLayout(this);
    // Keeps the controls inside the circle that the turning corners never cut.
    layout->setContentsMargins(100, 110, 100, 110);
    layout->addWidget(titleLabel);
    layout->addWidget(new QLabel("Enter  Password ", this));
    layout->addWidget(passwordBox);
    layout->addLayout(buttons);

    auto* turner = new QTimer(this);
    connect(turner, &QTimer::timeout, this, &FeatureCheckWindow::turn);
    turner->start(TurnMilliseconds);
    auto* colourer = new QTimer(this);
    connect(colourer, &QTimer::timeout, this, &FeatureCheckWindow::recolour);
    colourer->start(ColourMilliseconds);

    // Both timers first fire only after a full interval. Without these direct calls the window
    // would start unmasked and in the default colour.
    recolour();
    reshape();
    passwordBox->setFocus();
}

QPolygonF FeatureCheckWindow::hexagon(const QSizeF& size, double angle) {
    const QPointF centre(size.width() / 2, size.height() / 2);
    QPolygonF corners;
    for (int i = 0; i < 6; ++i) {
        // Neighbouring corners are 60° apart. Scaling cos by the width and sin by the height
        // stretches the hexagon on a window that is not square.
        const double a = angle + i * std::numbers::pi / 3;
        corners << centre + QPointF(CornerDistance * size.width() * std::cos(a),
                                    CornerDistance * size.height() * std::sin(a));
    }
    return corners;
}

void FeatureCheckWindow::check() {
    // A wrong password keeps the dialog open with the text selected for retyping.
    if (!featureCheck.verify(passwordBox->text())) {
        passwordBox->setFocus();
        passwordBox->selectAll();
        return;
    }
    // The dialog is hidden before succeed runs, so the success action never runs under this
    // dialog.
    accept();
    featureCheck.succeed();
}

void FeatureCheckWindow::reject() {
    // The cancel step runs before the dialog closes. Esc and closing the window also arrive here,
    // because QDialog routes both to reject.
    featureCheck.cancel();
    QDialog::reject();
}

void FeatureCheckWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    reshape();
}

void FeatureCheckWindow::turn() {
    // fmod keeps the angle within 0 to 2π. At 0.0785398 rad per 100 ms tick, one full turn takes
    // 80 ticks, about 8 s.
    angle = std::fmod(angle + TurnRadians, 2 * std::numbers::pi);
    reshape();
}

void FeatureCheckWindow::recolour() {
    QRandomGenerator* random = QRandomGenerator::global();
    QPalette colours = palette();
    colours.setColor(QPalette::Window,
                     QColor(random->bounded(256), random->bounded(256), random->bounded(256)));
    setPalette(colours);
}

void FeatureCheckWindow::reshape() {
    // The mask is rebuilt from the current size every time, so after a resize it fits the new
    // window; toPolygon rounds the corners to whole pixels.
    setMask(QRegion(hexagon(size(), angle).toPolygon()));
}
