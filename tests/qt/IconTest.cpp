/*
 * Checks the icon images in three places: the committed files against a fresh run of the
 * generator, the touch and maskable files for opaque corners, and the images built into the
 * program for their shape and colours. Pixels are compared as ARGB32, whatever format a PNG was
 * stored in.
 */
#include "TestMain.h"

#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void committedImagesAreWhatTheGeneratorDraws();
    void iconsTheSystemShapesAreWhole();
    void image_data();
    void image();
    void applicationCarriesBothSizes();
};

void IconTest::committedImagesAreWhatTheGeneratorDraws()
{
    QTemporaryDir output;
    QVERIFY(output.isValid());
    // Gives the generator's exit code, or a negative number if it did not start or crashed, so 0
    // means that it ran to its end.
    QCOMPARE(QProcess::execute(QStringLiteral(ICON_GENERATOR), {output.path()}), 0);
    QStringList names;
    for (const int size : {16, 32, 48, 64, 128, 192, 512})
        names << QStringLiteral("ormiquanta-%1.png").arg(size);
    names << QStringLiteral("ormiquanta-touch-180.png")
          << QStringLiteral("ormiquanta-maskable-512.png");
    for (const QString& name : names) {
        const QImage drawn(output.filePath(name));
        const QImage committed(QStringLiteral(ICON_DIRECTORY "/") + name);
        // A missing drawn image needs no check of its own: it loads as null and then differs from
        // the committed one.
        QVERIFY2(!committed.isNull(), qPrintable(name));
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32),
                 committed.convertToFormat(QImage::Format_ARGB32));
    }
}

void IconTest::iconsTheSystemShapesAreWhole()
{
    // iOS shows a transparent pixel of a home-screen icon as black, and a maskable icon is
    // cropped by the system: both are drawn to every corner.
    for (const QString& name : {QStringLiteral("ormiquanta-touch-180.png"),
                                QStringLiteral("ormiquanta-maskable-512.png")}) {
        const QImage image = QImage(QStringLiteral(ICON_DIRECTORY "/") + name)
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(name));
        const int last = image.width() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
    }
}

void IconTest::image_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void IconTest::image()
{
    QFETCH(int, size);
    const QImage image = QImage(QStringLiteral(":/icons/ormiquanta-%1.png").arg(size))
                             .convertToFormat(QImage::Format_ARGB32);
    // An image missing from the resources loads as null, with size 0 by 0, and fails here before
    // any pixel is read.
    QCOMPARE(image.size(), QSize(size, size));
    const int last = size - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Only the four corner pixels are transparent. At size 16 the pixel 5, 3 is compared
            // with 4, 4, its neighbour down and to the left. The left column and the bottom row
            // have no such neighbour, and 1, 14 is left out because its neighbour is the
            // transparent corner 0, 15.
            const bool corner = (x == 0 || x == last) && (y == 0 || y == last);
            QCOMPARE(image.pixelColor(x, y).alpha(), corner ? 0 : 255);
            // Bands at right angles to the diagonal: one colour wherever x + y is the same.
            if (!corner && x > 0 && y < last && !(x - 1 == 0 && y + 1 == last))
                QCOMPARE(image.pixelColor(x, y), image.pixelColor(x - 1, y + 1));
        }
    }
    // Red at the start of the diagonal, orange-red at its end.
    QCOMPARE(image.pixelColor(1, 0).red(), 255);
    QVERIFY(image.pixelColor(1, 0).blue() < 64);
    // The corner itself is transparent and has no colour to check, so the pixel above it stands
    // for the end.
    QCOMPARE(image.pixelColor(last, last - 1).red(), 255);
    QVERIFY(image.pixelColor(last, last - 1).green() < 128);
}

void IconTest::applicationCarriesBothSizes()
{
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

ORMIQUANTA_TEST_MAIN(IconTest)
#include "IconTest.moc"
