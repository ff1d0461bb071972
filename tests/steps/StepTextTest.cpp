// The text that names a click nothing else names: the strip read around the
// click and the recognised line picked for it.

#include "ocr/OcrResult.h"
#include "steps/StepText.h"

#include <gtest/gtest.h>

namespace kivrel::steps {
namespace {

ocr::OcrLine line(const QRect& box, const char* text, float confidence = 0.95f)
{
    return { box, confidence, QString::fromUtf8(text) };
}

TEST(StepTextTest, TheLineUnderOrBesideTheClickNamesIt)
{
    ocr::OcrResult read;
    read.ok = true;
    read.lines = {
        line(QRect(20, 10, 200, 40), "Customer details and billing address"),
        line(QRect(40, 20, 90, 18), "Save Report"),
        line(QRect(300, 20, 50, 18), "Cancel"),
        line(QRect(300, 50, 50, 18), "hazy", 0.3f),
        line(QRect(400, 50, 50, 18), "  "),
    };
    struct Case {
        const char* name;
        QPointF click;
        const char* text;
    };
    const QList<Case> cases = {
        { "on the letters", { 60, 28 }, "Save Report" },
        { "the smaller of two lines wins", { 45, 22 }, "Save Report" },
        { "beside the letters, on the button", { 136, 30 }, "Save Report" },
        { "on the larger line alone", { 200, 45 }, "Customer details and billing address" },
        { "too far from any line", { 280, 90 }, "" },
        { "left of Cancel by its slack", { 291, 25 }, "Cancel" },
        { "a line read without certainty", { 320, 58 }, "" },
        { "a blank line", { 420, 58 }, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(textLineAt(read, c.click), QString::fromUtf8(c.text)) << c.name;

    ocr::OcrResult whole = read;
    whole.wholeImageFallback = true;
    EXPECT_TRUE(textLineAt(whole, { 60, 28 }).isEmpty()) << "nothing detected: no name";
    ocr::OcrResult failed = read;
    failed.ok = false;
    failed.error = QStringLiteral("no models");
    EXPECT_TRUE(textLineAt(failed, { 60, 28 }).isEmpty());
}

TEST(StepTextTest, TheStripAroundTheClickStaysInThePicture)
{
    struct Case {
        const char* name;
        QSize image;
        QPointF click;
        double scale;
        QRect strip;
    };
    const QList<Case> cases = {
        { "middle of a 4K picture", { 3840, 2160 }, { 1920, 1080 }, 1, QRect(1740, 1044, 360, 72) },
        { "twice as dense", { 3840, 2160 }, { 1920, 1080 }, 2, QRect(1560, 1008, 720, 144) },
        { "top-left corner", { 1920, 1080 }, { 5, 5 }, 1, QRect(0, 0, 185, 41) },
        { "bottom-right corner", { 1920, 1080 }, { 1919, 1079 }, 1, QRect(1739, 1043, 181, 37) },
        { "no scale known", { 800, 600 }, { 400, 300 }, 0, QRect(220, 264, 360, 72) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(textCropAround(c.image, c.click, c.scale), c.strip) << c.name;
}

} // namespace
} // namespace kivrel::steps
