#pragma once

#include "stock/CodeRenumbering.h"
#include "stock/StockChange.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Session;

// The stock change window's "Code Chan&ges" tab: an item's and a company's code renumbered
// (CodeRenumbering), each checked box by box before its save is offered, and the shop's
// counters with each company's item count.
class CodeChangesTab : public QWidget {
    Q_OBJECT

public:
    CodeChangesTab(Session& session, QWidget* parent);

    QLineEdit* previousItemBox() const { return previousItem; }
    QLineEdit* newItemBox() const { return newItem; }
    QLineEdit* itemNameBox() const { return itemName; }
    QPushButton* saveItemCodeButton() const { return saveOne; }
    QLineEdit* previousCompanyBox() const { return previousCompany; }
    QLineEdit* newCompanyBox() const { return newCompany; }
    QLineEdit* companyNameBox() const { return companyNameEdit; }
    QPushButton* saveCompanyCodeButton() const { return saveTwo; }

    void checkPreviousItem();
    void checkNewItem();
    void saveItemCode();
    void checkPreviousCompany();
    void checkNewCompany();
    void saveCompanyCode();
    void showCounters();

Q_SIGNALS:
    // An item or a company took its new code: the lists that show codes read again.
    void renumbered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say(const QString& text, const QString& title) const;
    bool guarded(const std::function<void()>& work);

    Session& session;
    StockChange change;
    CodeRenumbering renumbering;
    QLineEdit* previousItem = nullptr;
    QLineEdit* newItem = nullptr;
    QLineEdit* itemName = nullptr;
    QPushButton* saveOne = nullptr;
    QLineEdit* previousCompany = nullptr;
    QLineEdit* newCompany = nullptr;
    QLineEdit* companyNameEdit = nullptr;
    QPushButton* saveTwo = nullptr;
    QList<QLabel*> counterLabels;
    QListWidget* companyCounts = nullptr;
};
