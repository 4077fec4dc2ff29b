#pragma once

#include "security/FeatureCheck.h"

#include <QDialog>
#include <QPolygonF>

class QLineEdit;
class QTimer;
class Session;

// The feature-password check ("Check"): a slowly turning six-cornered window whose colour
// changes every second. "&Ok" or Enter checks the password through FeatureCheck; "&Cancel",
// Esc or closing gives up. On a right password it closes first, then runs the success action.
class FeatureCheckWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr double TurnRadians = 0.0785398;
    static constexpr int TurnMilliseconds = 100;
    static constexpr int ColourMilliseconds = 1000;

    FeatureCheckWindow(Session& session, const QString& code, const QString& title,
                       FeatureCheck::Action onSuccess, QWidget* parent = nullptr);

    // Corners at 0.4 of the window's width and height from its centre, the first at `angle`.
    static QPolygonF hexagon(const QSizeF& size, double angle);

public Q_SLOTS:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void check();
    void turn();
    void recolour();
    void reshape();

    FeatureCheck featureCheck;
    QLineEdit* passwordBox = nullptr;
    double angle = 0;
};
