#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

struct CustomerRecord;
class QGroupBox;
class QLineEdit;
class QWidget;

// The owner and shop blocks of the maintenance statement: the fourteen boxes Text1_0 ..
// Text1_13 with their label panels, boxes 0 to 6 in the frame "차량 소유자" and 7 to 13 in
// "정비 사업자". Enter moves to the next box (9 jumps to 11, 13 leaves for the grid), the
// date boxes are normalised on the way out and the three working dates fill themselves
// with today when they are entered empty.
class StatementBoxes : public QObject
{
    Q_OBJECT
public:
    enum Box {
        Vehicle = 0,
        Owner,
        Registered,
        Model,
        OwnerAddress,
        Requested,
        Mileage,
        BusinessNumber,
        ShopName,
        Completed,
        RepairShopNumber,
        ShopAddress,
        Released,
        Mechanic,
        BoxCount
    };

    explicit StatementBoxes(QWidget *parent);

    QGroupBox *ownerFrame() const { return m_ownerFrame; }
    QGroupBox *shopFrame() const { return m_shopFrame; }
    QLineEdit *box(int index) const { return m_boxes.at(index); }
    QString text(int index) const;
    void setText(int index, const QString &text);
    // Every box's text, in index order.
    QStringList texts() const;
    // The two blocks side by side as an export's heading rows: the owner's labels and texts
    // in columns A and B, the shop's in D and E, under the blocks' captions.
    QList<QStringList> exportRows() const;

    // Boxes 0 to 4 from a customer: 차량번호, 고객명, 등록일자, 차량명, 주소.
    void setCustomer(const CustomerRecord &record);
    // The customer was changed elsewhere: the boxes the user has not typed over show it.
    void mergeCustomer(const CustomerRecord &stored);
    // Boxes 0 to 6 emptied (a new statement).
    void clearOwner();
    // The three working dates (의뢰일자, 완료일자, 출고일자).
    void setWorkDates(const QString &date);
    // The four date boxes (등록일자 and the three working dates), which a print reads.
    QList<QLineEdit *> dateBoxes() const;

signals:
    // Enter in the last box: the line grid is next.
    void leftLastBox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QStringList ownerTexts(const CustomerRecord &record);
    QGroupBox *frame(QWidget *parent, const char *name, const char *caption, int first, int last);
    void moveOn(int index);

    QVector<QLineEdit *> m_boxes;
    QStringList m_shownOwner; // boxes 0 to 4 as the customer last filled them
    QGroupBox *m_ownerFrame;
    QGroupBox *m_shopFrame;
};
