#pragma once

#include "invoicing/QuickAddItem.h"

#include <QGroupBox>
#include <array>

class QLineEdit;
class QPushButton;
class Session;

// The "Add Item" frame over the sheet (Ctrl with the keypad's plus): boxes for a new item
// and its first stock, moved through with Enter, Up and Down.
class QuickAddFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit QuickAddFrame(Session& session, QWidget* parent = nullptr);

    void open();

Q_SIGNALS:
    // The frame was closed; the cursor goes back to the sheet.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int FieldCount = 7;

    QLineEdit* box(QuickAddItem::Field field) const { return boxes[size_t(field)]; }
    QuickAddItem::Entry entry() const;
    void enterIn(int index);
    void moveTo(int index);
    void add();
    void clearBoxes();
    void closeFrame();

    QuickAddItem adding;
    std::array<QLineEdit*, FieldCount> boxes{};
    QPushButton* addButton = nullptr;
};
