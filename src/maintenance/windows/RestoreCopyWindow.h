#pragma once

#include "maintenance/CopyRestore.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class RestoreJob;
class Session;

// "Restore a Copy": the copies in a list that has the focus; Enter or "Restore" puts the
// chosen one in place after a question (CopyRestore), Escape or "Close" closes the window.
// The restore runs on a worker (RestoreJob): the window stays painted with a busy bar, its
// commands off, until it says how it went.
class RestoreCopyWindow : public QWidget {
    Q_OBJECT
public:
    explicit RestoreCopyWindow(Session& session, QWidget* parent = nullptr);

    QTableWidget* list() const { return table; }
    QPushButton* restoreButton() const { return restoring; }
    QPushButton* closeButton() const { return closing; }

    // Restores the copy of the current row.
    void restoreChosen();
    // Whether a restore is running.
    bool busy() const { return job != nullptr; }

Q_SIGNALS:
    // A copy is now the shop's data: what other windows show is out of date.
    void restored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void setBusy(bool running);
    void finished(const ShopRestore::Result& result, int row);

    CopyRestore logic;
    QTableWidget* table;
    QPushButton* restoring;
    QPushButton* closing;
    QLabel* working;
    QProgressBar* bar;
    RestoreJob* job = nullptr;
};
