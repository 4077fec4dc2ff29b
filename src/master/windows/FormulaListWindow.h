#pragma once

#include "master/FormulaList.h"

#include <QWidget>
#include <optional>

class PagedGrid;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Session;

// "Formula Setting": adding, changing and deleting formulas, and which formula each item
// carries. FormulaList reads and writes; this window holds the controls and the keys.
class FormulaListWindow : public QWidget {
    Q_OBJECT

public:
    explicit FormulaListWindow(Session& session, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeAddingFrame();
    QWidget* makeSearchFrame();
    QWidget* makeItemSide();

    void showFormulas(FormulaList::Order order);
    void showSearch(const QString& text);
    void showItems(const QString& text);
    void refillFormulas();
    void pick(int row);
    void codeEntered();
    void save();
    void clear();
    void remove();
    void closeWindow();

    FormulaList formulaList;
    // How the formula grid was last filled; empty while it shows a search.
    std::optional<FormulaList::Order> shownOrder;
    QLineEdit* codeBox = nullptr;
    QLineEdit* descriptionBox = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* clearButton = nullptr;
    QLineEdit* searchBox = nullptr;
    QRadioButton* byNumber = nullptr;
    QRadioButton* byName = nullptr;
    QTableWidget* formulaGrid = nullptr;
    QLineEdit* itemBox = nullptr;
    QTableWidget* itemGrid = nullptr;
    PagedGrid* itemPages = nullptr;
};
