/*
 * Replaces only the password character hint of the application's style with a chosen mask
 * character.
 */
#include "widgets/MaskCharacterStyle.h"

#include <QLineEdit>

MaskCharacterStyle::MaskCharacterStyle(QChar mask) : mask(mask) {}

void MaskCharacterStyle::install(QLineEdit* edit, QChar mask) {
    auto* style = new MaskCharacterStyle(mask);
    // Parented to the box so it is deleted with it; the echo mode must be Password for the hint to
    // be asked for.
    style->setParent(edit);
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

int MaskCharacterStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const {
    if (hint == SH_LineEdit_PasswordCharacter)
        return mask.unicode();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
