#include <QtTest>
class TestTextServices : public QObject { Q_OBJECT };
QTEST_MAIN(TestTextServices)
#include "tst_textservices.moc"
