#include "devtools/qa/ClippedText.h"

#include "config/SettingsStore.h"
#include "settings/SettingsWindow.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivrel {
namespace {

// An "Elided" class as the product's eliding labels are named.
class TestElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

constexpr const char* kText = "被裁文字 clipped text sample";

int advance(const QWidget& widget, const QString& text)
{
    return QFontMetrics(widget.font()).horizontalAdvance(text);
}

// A single-line label `overPx` narrower than its text.
QLabel* singleLine(QWidget& root, int overPx, const char* name = "single")
{
    auto* label = new QLabel(QString::fromUtf8(kText), &root);
    label->setObjectName(QString::fromLatin1(name));
    label->resize(advance(*label, label->text()) - overPx, 30);
    return label;
}

// A word-wrapped label `shortPx` lower than its text needs at its width.
QLabel* wrapped(QWidget& root, int shortPx)
{
    auto* label = new QLabel(QString::fromUtf8(kText).repeated(4), &root);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("wrapped"));
    const int width = 120;
    label->resize(width, label->heightForWidth(width) - shortPx);
    return label;
}

TEST(FindClippedText, SingleLineToleranceIsTwoPixels)
{
    struct Case {
        int overPx;
        bool reported;
    };
    for (const Case c : { Case { 0, false }, Case { 2, false }, Case { 3, true }, Case { 40, true } }) {
        SCOPED_TRACE(c.overPx);
        QWidget root;
        QLabel* label = singleLine(root, c.overPx);
        const QStringList found = findClippedText(&root);
        EXPECT_EQ(found.size(), c.reported ? 1 : 0) << found.join(u'\n').toStdString();
        if (c.reported) {
            EXPECT_TRUE(found.first().endsWith(
                QStringLiteral(" need=%1 have=%2").arg(advance(*label, label->text())).arg(label->width())))
                << found.first().toStdString();
        }
    }
}

TEST(FindClippedText, WrappedToleranceIsThreePixels)
{
    for (const auto& [shortPx, reported] : { std::pair { 3, false }, std::pair { 4, true } }) {
        SCOPED_TRACE(shortPx);
        QWidget root;
        QLabel* label = wrapped(root, shortPx);
        const QStringList found = findClippedText(&root);
        ASSERT_EQ(found.size(), reported ? 1 : 0) << found.join(u'\n').toStdString();
        if (reported) {
            EXPECT_TRUE(found.first().endsWith(QStringLiteral(" wrapNeedH=%1 haveH=%2")
                                                   .arg(label->heightForWidth(label->width()))
                                                   .arg(label->height())))
                << found.first().toStdString();
        }
    }
}

// Exemptions: what a scan must never report however short the widget.
TEST(FindClippedText, ExemptWidgetsAreNotReported)
{
    struct Case {
        const char* what;
        std::function<void(QWidget&)> build;
        bool reported;
    };
    const Case cases[] = {
        { "label at its maximum width",
            [](QWidget& root) {
                QLabel* label = singleLine(root, 60);
                label->setMaximumWidth(label->width());
            },
            false },
        { "wrapped label at its maximum height",
            [](QWidget& root) {
                QLabel* label = wrapped(root, 40);
                label->setMaximumHeight(label->height());
            },
            false },
        { "single-line Elided class",
            [](QWidget& root) {
                auto* label = new TestElidedLabel(QString::fromUtf8(kText), &root);
                label->resize(20, 30);
            },
            false },
        { "wrapped Elided class is still checked",
            [](QWidget& root) {
                auto* label = new TestElidedLabel(QString::fromUtf8(kText).repeated(4), &root);
                label->setWordWrap(true);
                label->resize(120, 20);
            },
            true },
        { "ignored horizontal policy",
            [](QWidget& root) {
                singleLine(root, 60)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            },
            false },
        { "rich text",
            [](QWidget& root) {
                QLabel* label = singleLine(root, 60);
                label->setTextFormat(Qt::RichText);
            },
            false },
        { "icon button",
            [](QWidget& root) {
                auto* button = new QPushButton(QString::fromUtf8(kText), &root);
                QPixmap icon(16, 16);
                icon.fill(Qt::red);
                button->setIcon(QIcon(icon));
                button->resize(20, 30);
            },
            false },
        { "button without icon whatever its maximum width",
            [](QWidget& root) {
                auto* button = new QPushButton(QString::fromUtf8(kText), &root);
                button->resize(20, 30);
                button->setMaximumWidth(20);
            },
            true },
        { "hidden page of a stack",
            [](QWidget& root) {
                auto* stack = new QStackedWidget(&root);
                stack->resize(400, 300);
                stack->addWidget(new QWidget);
                auto* page = new QWidget;
                stack->addWidget(page);
                singleLine(*page, 60);
                stack->setCurrentIndex(0);
                root.show();
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget root;
        root.resize(600, 400);
        c.build(root);
        const QStringList found = findClippedText(&root);
        EXPECT_EQ(found.size(), c.reported ? 1 : 0) << found.join(u'\n').toStdString();
    }
}

TEST(FindClippedText, LabelsAreReportedBeforeButtons)
{
    QWidget root;
    auto* button = new QPushButton(QStringLiteral("a button with a long text"), &root);
    button->setObjectName(QStringLiteral("first"));
    button->resize(20, 30);
    singleLine(root, 40, "second");
    const QStringList found = findClippedText(&root);
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found.at(0).startsWith(QStringLiteral("QLabel(second)"))) << found.at(0).toStdString();
    EXPECT_TRUE(found.at(1).startsWith(QStringLiteral("QPushButton(first)"))) << found.at(1).toStdString();
}

TEST(DescribeWidget, CutsTheTextAtTwentyFourCharacters)
{
    QLabel named;
    named.setObjectName(QStringLiteral("title"));
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    const QString twentyFour = thirty.left(24);
    EXPECT_EQ(describeWidget(&named, thirty),
        QStringLiteral("QLabel(title)「") + twentyFour + QStringLiteral("」"));
    EXPECT_EQ(describeWidget(&named, twentyFour),
        QStringLiteral("QLabel(title)「") + twentyFour + QStringLiteral("」"));
    QPushButton unnamed;
    EXPECT_EQ(describeWidget(&unnamed, QStringLiteral("中文")), QStringLiteral("QPushButton()「中文」"));
}

// The negative control on a real window: the settings window fits its
// texts, and one of its labels narrowed by 40 px is reported with the room
// it needs and has.
TEST(FindClippedText, NarrowedSettingsLabelIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsStore store(dir.filePath(QStringLiteral("Kivrel.conf")));
    ui::SettingsWindow window(&store, nullptr);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return window.isVisible() && window.allPagesBuilt(); }));
    window.showPage(0);
    QCoreApplication::processEvents();
    QLabel* victim = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && !label->wordWrap() && label->textFormat() != Qt::RichText
            && label->pixmap().isNull() && label->text().size() > 3 && label->maximumWidth() > label->width()
            && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored
            && advance(*label, label->text()) <= label->width()) {
            victim = label;
            break;
        }
    }
    ASSERT_NE(victim, nullptr);
    const QStringList before = findClippedText(&window);
    const int needPx = advance(*victim, victim->text());
    // Narrowed under its text without a layout pass putting it back.
    victim->resize(needPx - 40, victim->height());
    const QStringList after = findClippedText(&window);
    ASSERT_EQ(after.size(), before.size() + 1) << after.join(u'\n').toStdString();
    const QString expected = describeWidget(victim, victim->text())
        + QStringLiteral(" need=%1 have=%2").arg(needPx).arg(needPx - 40);
    EXPECT_TRUE(after.contains(expected)) << after.join(u'\n').toStdString();
}

} // namespace
} // namespace kivrel

#include "ClippedTextTest.moc"
