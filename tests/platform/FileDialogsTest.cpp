// File panels answered by typed input and by cancelling, through real keys.

#include "platform/linux/QtFileDialogs.h"

#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kivrel::platform::FileDialogRequest;
using kivrel::platform::QtFileDialogs;
using kivrel::test::pumpEvents;

namespace {

QFileDialog* openDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Records every answer of one panel.
struct Answers {
    QList<QList<QString>> calls;
    std::function<void(const QList<QString>&)> callback()
    {
        return [this](const QList<QString>& paths) { calls.append(paths); };
    }
    bool waitForOne()
    {
        static_cast<void>(kivrel::test::waitUntil([this] { return !calls.isEmpty(); }));
        pumpEvents(100); // a second answer would arrive here
        return calls.size() == 1;
    }
};

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
        ASSERT_TRUE(dir.isValid());
    }

    QFileDialog* shownDialog()
    {
        QFileDialog* dialog = nullptr;
        static_cast<void>(kivrel::test::waitUntil([&] { return (dialog = openDialog()) != nullptr; }));
        if (dialog && !kivrel::test::activateForKeys(dialog, input))
            return nullptr;
        pumpEvents(100);
        return dialog;
    }

    QTemporaryDir dir;
    QtFileDialogs dialogs;
    kivrel::test::XTestInput input;
};

} // namespace

TEST_F(FileDialogsTest, SavePanelAnswersTypedNameOnce)
{
    Answers answers;
    FileDialogRequest request;
    request.mode = FileDialogRequest::SaveFile;
    request.title = QStringLiteral("保存");
    request.directory = dir.path();
    request.filter = QStringLiteral("PDF (*.pdf)");
    dialogs.showPanel(nullptr, request, answers.callback());
    EXPECT_EQ(dialogs.openPanelCount(), 1);
    EXPECT_TRUE(answers.calls.isEmpty()) << "no answer before the user acts";

    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("保存"));
    input.tapKey(QStringLiteral("a"), { "Control_L" });
    for (const char* key : { "r", "e", "p", "o", "r", "t" })
        input.tapKey(QString::fromLatin1(key));
    input.tapKey(QStringLiteral("Return"));

    ASSERT_TRUE(answers.waitForOne());
    EXPECT_EQ(answers.calls.first(), QList<QString> { dir.filePath(QStringLiteral("report.pdf")) });
    EXPECT_EQ(dialogs.openPanelCount(), 0);
}

TEST_F(FileDialogsTest, CancelledPanelAnswersEmptyOnce)
{
    Answers answers;
    FileDialogRequest request;
    request.mode = FileDialogRequest::OpenFiles;
    request.directory = dir.path();
    dialogs.showPanel(nullptr, request, answers.callback());
    ASSERT_NE(shownDialog(), nullptr);
    input.tapKey(QStringLiteral("Escape"));
    ASSERT_TRUE(answers.waitForOne());
    EXPECT_TRUE(answers.calls.first().isEmpty());
    EXPECT_EQ(dialogs.openPanelCount(), 0);
}

TEST_F(FileDialogsTest, OpenPanelReturnsTheChosenFile)
{
    QFile file(dir.filePath(QStringLiteral("shot.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Answers answers;
    FileDialogRequest request;
    request.mode = FileDialogRequest::OpenFile;
    request.directory = dir.path();
    request.filter = QStringLiteral("Images (*.png *.JPG)");
    dialogs.showPanel(nullptr, request, answers.callback());
    ASSERT_NE(shownDialog(), nullptr);
    for (const char* key : { "s", "h", "o", "t", "period", "p", "n", "g" })
        input.tapKey(QString::fromLatin1(key));
    input.tapKey(QStringLiteral("Return"));
    ASSERT_TRUE(answers.waitForOne());
    EXPECT_EQ(answers.calls.first(), QList<QString> { file.fileName() });
}

TEST_F(FileDialogsTest, StartFolderAndProposedName)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString sub = dir.filePath(QStringLiteral("sub"));
    struct Case {
        const char* name;
        FileDialogRequest::Mode mode;
        QString directory;
        QString fileName;
        QString startFolder;
        QString proposed;
    };
    const Case cases[] = {
        { "save into a folder", FileDialogRequest::SaveFile, sub, "", sub, "" },
        { "save with a file path", FileDialogRequest::SaveFile, sub + "/report.pdf", "", sub, "report.pdf" },
        { "file name wins", FileDialogRequest::SaveFile, sub + "/report.pdf", "guide.pdf", sub, "guide.pdf" },
        { "open with a file path", FileDialogRequest::OpenFile, sub + "/report.pdf", "", sub, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answers answers;
        FileDialogRequest request;
        request.mode = c.mode;
        request.directory = c.directory;
        request.fileName = c.fileName;
        dialogs.showPanel(nullptr, request, answers.callback());
        QFileDialog* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), c.startFolder);
        auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameField, nullptr);
        EXPECT_EQ(nameField->text(), c.proposed);
        dialog->reject();
        ASSERT_TRUE(answers.waitForOne());
    }
}

// The save panel shows the filter's own (translated) label and opens wide
// enough for its name, size and date columns.
TEST_F(FileDialogsTest, SavePanelKeepsTheFilterLabelAndIsReadable)
{
    Answers answers;
    FileDialogRequest request;
    request.mode = FileDialogRequest::SaveFile;
    request.directory = dir.path();
    request.fileName = QStringLiteral("shot.png");
    request.filter = QStringLiteral("Images (*.png *.jpg)");
    dialogs.showPanel(nullptr, request, answers.callback());
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(), QStringList { QStringLiteral("Images (*.png *.jpg)") });
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("png"));
    EXPECT_GE(dialog->width(), 800);
    EXPECT_GE(dialog->height(), 500);
    dialog->reject();
    ASSERT_TRUE(answers.waitForOne());
}

TEST_F(FileDialogsTest, FolderPanelListsOnlyFolders)
{
    Answers answers;
    FileDialogRequest request;
    request.mode = FileDialogRequest::PickDirectory;
    request.directory = dir.path();
    request.filter = QStringLiteral("Images (*.png)");
    dialogs.showPanel(nullptr, request, answers.callback());
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(dialog->nameFilters(), QStringList { QStringLiteral("All Files (*)") });
    input.tapKey(QStringLiteral("Return"));
    ASSERT_TRUE(answers.waitForOne());
    EXPECT_EQ(answers.calls.first(), QList<QString> { dir.path() });
}

TEST_F(FileDialogsTest, PanelIsModalToAVisibleParent)
{
    QWidget parent;
    parent.setGeometry(200, 200, 400, 300);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent, kivrel::test::kHangGuardMs));
    Answers answers;
    FileDialogRequest request;
    request.directory = dir.path();
    dialogs.showPanel(parent.windowHandle(), request, answers.callback());
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), parent.windowHandle());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(QGuiApplication::modalWindow() == dialog->windowHandle());
    input.tapKey(QStringLiteral("Escape"));
    ASSERT_TRUE(answers.waitForOne());
}

TEST_F(FileDialogsTest, DestroyedPanelStillAnswersOnce)
{
    Answers answers;
    FileDialogRequest request;
    request.directory = dir.path();
    dialogs.showPanel(nullptr, request, answers.callback());
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    delete dialog;
    ASSERT_TRUE(answers.waitForOne());
    EXPECT_TRUE(answers.calls.first().isEmpty());
    EXPECT_EQ(dialogs.openPanelCount(), 0);
}

TEST(FileDialogFilterTest, ExtensionsFromNameFilters)
{
    struct Case {
        QString filter;
        QStringList extensions;
    };
    const Case cases[] = {
        { "Images (*.png *.JPG *.png)", { "png", "jpg" } },
        { "PNG (*.png);;All (*)", {} },
        { "Any (*.*)", {} },
        { "*.png", {} },
        { "", {} },
        { "Docs (*.pdf  *.md);;Text (*.txt readme)", { "pdf", "md", "txt" } },
        { "Bare (*. png)", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(QtFileDialogs::allowedExtensions(c.filter), c.extensions);
    }
}
