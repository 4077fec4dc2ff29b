/*
 * Lays out the shop setup questions as a label and a line edit per box. It handles Enter itself to
 * step through the boxes, and saves through ShopSetup once the answers pass its check. A refused
 * check, or a failed store, keeps the dialog open. Only a successful store accepts the dialog;
 * Skip and Esc reject it.
 */
#include "app/ShopSetupDialog.h"

#include "base/EnterKey.h"
#include "base/Prompter.h"
#include "base/Session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

struct BoxText {
    const char* label;
    const char* name;
};

// Indexed by box number, so the order must match ShopSetup::Box.
constexpr std::array<BoxText, ShopSetup::BoxCount> BoxTexts{{
    {"Shop's &name:", "shopName"},
    {"&Address:", "shopAddress"},
    {"&Telephone:", "shopTelephone"},
    {"Administrator &password:", "adminPassword"},
    {"&Confirm password:", "confirmPassword"},
}};

} // namespace

ShopSetupDialog::ShopSetupDialog(Session& session, QWidget* parent)
    : QDialog(parent), session(session) {
    setObjectName("ShopSetupDialog");
    setWindowTitle(ShopSetup::Title);
    setModal(true);
    auto* grid = new QGridLayout(this);
    auto* intro = new QLabel("ShopDesk starts on a new shop. Its name, address and telephone "
                             "head the bills and reports;\nthe administrator password opens the "
                             "administrator's commands and the locked features.\nEsc skips "
                             "this: it is asked again at the next start.",
                             this);
    // Row 0 holds the text across both columns. Box i sits on row i + 1, and the buttons go under
    // the last box.
    grid->addWidget(intro, 0, 0, 1, 2);
    for (int i = 0; i < ShopSetup::BoxCount; ++i) {
        const auto which = ShopSetup::Box(i);
        auto* box = new QLineEdit(this);
        box->setObjectName(BoxTexts[std::size_t(i)].name);
        box->setMaxLength(ShopSetup::longest(which));
        if (which == ShopSetup::Box::Password || which == ShopSetup::Box::Confirm)
            box->setEchoMode(QLineEdit::Password);
        // The dialog filters each box's keys, so Enter is caught before the line edit handles it.
        box->installEventFilter(this);
        auto* label = new QLabel(BoxTexts[std::size_t(i)].label, this);
        // The buddy lets the label's & letter move the cursor into its box.
        label->setBuddy(box);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(box, i + 1, 1);
        boxes[std::size_t(i)] = box;
    }
    box(ShopSetup::Box::Name)->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    save = new QPushButton("&Save", this);
    save->setObjectName("saveShopSetup");
    auto* skip = new QPushButton("S&kip", this);
    skip->setObjectName("skipShopSetup");
    // Enter belongs to the boxes: it moves on, and saves only from the last one.
    for (QPushButton* button : {save, skip}) {
        // A QDialog presses its default button on Enter. With neither button default, Enter
        // reaches the filter instead.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(save, &QPushButton::clicked, this, &ShopSetupDialog::trySave);
    connect(skip, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(skip);
    grid->addLayout(buttons, ShopSetup::BoxCount + 1, 0, 1, 2);
    setFocusProxy(boxes[0]);
    boxes[0]->setFocus();
}

bool ShopSetupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (EnterKey::is(key)) {
            // Only the boxes are handled here; Enter anywhere else goes to QDialog as usual.
            const auto at = std::find(boxes.begin(), boxes.end(), watched);
            if (at != boxes.end()) {
                if (at + 1 == boxes.end())
                    trySave();
                else
                    (*(at + 1))->setFocus();
                // Returning true consumes the key, so the box never sees the Enter.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShopSetupDialog::trySave() {
    const ShopSetup::Answers answers{
        box(ShopSetup::Box::Name)->text(), box(ShopSetup::Box::Address)->text(),
        box(ShopSetup::Box::Telephone)->text(), box(ShopSetup::Box::Password)->text(),
        box(ShopSetup::Box::Confirm)->text()};
    if (const auto problem = ShopSetup::check(answers)) {
        session.prompter().inform(problem->text, ShopSetup::Title, Prompter::Icon::Information);
        // The check names the box at fault, and its text is selected so that typing replaces it.
        QLineEdit* back = box(problem->box);
        back->setFocus();
        back->selectAll();
        return;
    }
    if (const QString failure = ShopSetup(session).store(answers); !failure.isEmpty()) {
        // A failed store leaves the answers in the boxes for another try.
        session.prompter().inform(failure, ShopSetup::Title, Prompter::Icon::Critical);
        return;
    }
    accept();
}
