// The clipped-text scan over the rows of list and tree views: a row's text
// wider than its cell is found, unless its tool tip holds the whole text;
// rows out of sight (collapsed, hidden, scrolled away) are not on screen.

#include "support/ClippedTexts.h"
#include "support/TestEnv.h"

#include <QListWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace kivrel::test {
namespace {

const QString kLong = QStringLiteral("Bildschirmaufnahme mit Systemton und Mikrofon");
const QString kShort = QStringLiteral("Ton");

bool reported(const QStringList& found, const QString& text)
{
    for (const QString& line : found) {
        if (line.contains(u'"' + text + u'"'))
            return true;
    }
    return false;
}

TEST(ClippedRows, ListRowsAreMeasuredAgainstTheirCells)
{
    struct Case {
        const char* what;
        QString text;
        QString toolTip;
        bool wrap;
        bool cut;
    };
    const Case cases[] = {
        { "short text", kShort, {}, false, false },
        { "long text", kLong, {}, false, true },
        { "long text, whole in its tip", kLong, kLong, false, false },
        { "long text, another tip", kLong, kShort, false, true },
        { "long text wrapped in a tall row", kLong, {}, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget list;
        list.setWordWrap(c.wrap);
        list.setTextElideMode(Qt::ElideRight);
        auto* item = new QListWidgetItem(c.text, &list);
        item->setToolTip(c.toolTip);
        item->setSizeHint(QSize(150, c.wrap ? 120 : 24));
        list.resize(170, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, kHangGuardMs));
        const QStringList found = clippedTexts(&list);
        EXPECT_EQ(reported(found, c.text), c.cut) << found.join(u'\n').toStdString();
    }
}

// A wrapped text that needs more lines than its row holds is cut at the
// bottom.
TEST(ClippedRows, AWrappedRowTooLowIsFound)
{
    QListWidget list;
    list.setWordWrap(true);
    auto* item = new QListWidgetItem(kLong + u' ' + kLong, &list);
    item->setSizeHint(QSize(120, 24));
    list.resize(140, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, kHangGuardMs));
    const QStringList found = clippedTexts(&list);
    ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.first().contains(QStringLiteral("(height)"))) << found.first().toStdString();
}

TEST(ClippedRows, OnlyTreeRowsInSightCount)
{
    QStandardItemModel model;
    auto* open = new QStandardItem(kShort);
    open->appendRow(new QStandardItem(kLong + QStringLiteral(" (open)")));
    auto* closed = new QStandardItem(kShort);
    closed->appendRow(new QStandardItem(kLong + QStringLiteral(" (closed)")));
    model.appendRow(open);
    model.appendRow(closed);
    for (int i = 0; i < 60; ++i)
        model.appendRow(new QStandardItem(kLong + QStringLiteral(" %1").arg(i)));
    QTreeView tree;
    tree.setModel(&model);
    tree.setHeaderHidden(true);
    tree.expand(model.indexFromItem(open));
    tree.resize(200, 160);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree, kHangGuardMs));
    QStringList found = clippedTexts(&tree);
    EXPECT_TRUE(reported(found, kLong + QStringLiteral(" (open)"))) << found.join(u'\n').toStdString();
    EXPECT_FALSE(reported(found, kLong + QStringLiteral(" (closed)")));
    EXPECT_TRUE(reported(found, kLong + QStringLiteral(" 0")));
    EXPECT_FALSE(reported(found, kLong + QStringLiteral(" 59"))) << "scrolled out of sight";
    tree.setRowHidden(2, QModelIndex(), true);
    found = clippedTexts(&tree);
    EXPECT_FALSE(reported(found, kLong + QStringLiteral(" 0"))) << "hidden";
    tree.scrollToBottom();
    pumpEvents(30);
    found = clippedTexts(&tree);
    EXPECT_TRUE(reported(found, kLong + QStringLiteral(" 59"))) << found.join(u'\n').toStdString();
}

} // namespace
} // namespace kivrel::test
