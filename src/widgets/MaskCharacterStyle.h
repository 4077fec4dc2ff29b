#pragma once

#include <QChar>
#include <QProxyStyle>

class QLineEdit;

// Shows each character of a masked box as a chosen character ("0") instead of the platform's
// dot, leaving everything else to the application's style.
class MaskCharacterStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Masks `edit` with `mask`; the style lives as long as the box.
    static void install(QLineEdit* edit, QChar mask);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

private:
    explicit MaskCharacterStyle(QChar mask);

    QChar mask;
};
