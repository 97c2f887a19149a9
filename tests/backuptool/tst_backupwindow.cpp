#include <QtTest>
class TestBackupWindow : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
