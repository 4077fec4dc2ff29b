#pragma once

#include "maintenance/CopyRestore.h"

#include <QWidget>

class QPushButton;
class QTableWidget;
class Session;

// "Restore a Copy": the copies in a list that has the focus; Enter or "Restore" puts the
// chosen one in place after a question (CopyRestore), Escape or "Close" closes the window.
class RestoreCopyWindow : public QWidget {
    Q_OBJECT
public:
    explicit RestoreCopyWindow(Session& session, QWidget* parent = nullptr);

    QTableWidget* list() const { return table; }
    QPushButton* restoreButton() const { return restoring; }
    QPushButton* closeButton() const { return closing; }

    // Restores the copy of the current row.
    void restoreChosen();

Q_SIGNALS:
    // A copy is now the shop's data: what other windows show is out of date.
    void restored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();

    CopyRestore logic;
    QTableWidget* table;
    QPushButton* restoring;
    QPushButton* closing;
};
