#include "DialogTestSupport.h"

#include "ui/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <optional>

using namespace kivrel::ui::dialogs;
using kivrel::platform::FileDialogRequest;
using kivrel::test::DesktopTest;

namespace {

class FilePanelTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("shots")));
        m_shots = m_dir.filePath(QStringLiteral("shots"));
    }

    void TearDown() override
    {
        setFileResponder({});
        setPlatform(nullptr, nullptr);
    }

    static QFileDialog* openPanel()
    {
        QFileDialog* found = nullptr;
        waitFor([&found] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* panel = qobject_cast<QFileDialog*>(w); panel && panel->isVisible())
                    found = panel;
            }
            return found != nullptr;
        });
        return found;
    }

    static QLineEdit* nameField(QFileDialog* panel)
    {
        return panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    QTemporaryDir m_dir;
    QString m_shots;
};

// A platform file-dialog service that answers when the test says so.
class ScriptedFileDialogs : public kivrel::platform::IFileDialogs {
public:
    void showPanel(QWindow* parent, const FileDialogRequest& request,
        std::function<void(const QList<QString>&)> done) override
    {
        parents.append(parent);
        requests.append(request);
        pending.append(std::move(done));
    }
    int openPanelCount() override { return int(pending.size()); }

    QList<QWindow*> parents;
    QList<FileDialogRequest> requests;
    QList<std::function<void(const QList<QString>&)>> pending;
};

} // namespace

TEST_F(FilePanelTest, SavePanelSuggestsTheNameAndAddsTheSuffix)
{
    auto window = makeWindow(QPoint(60, 60), QSize(900, 700));
    struct Case {
        QStringList keys; // typed into the name field; empty keeps the suggestion
        const char* chooseFilter;
        const char* expectedName;
    };
    const Case cases[] = {
        { {}, nullptr, "截图 1.png" },
        { { QStringLiteral("o"), QStringLiteral("u"), QStringLiteral("t") }, nullptr, "out.png" },
        { { QStringLiteral("o"), QStringLiteral("u"), QStringLiteral("t") }, "JPEG (*.jpg *.jpeg)",
            "out.jpg" },
    };
    for (const Case& c : cases) {
        QList<QString> answers;
        int calls = 0;
        saveFile(window.get(), QStringLiteral("保存截图"), m_shots + QStringLiteral("/截图 1.png"),
            QStringLiteral("JPEG (*.jpg *.jpeg);;PNG (*.png)"), [&](const QString& path) {
                ++calls;
                answers.append(path);
            });
        QFileDialog* panel = openPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(openFilePanels(), 1);
        EXPECT_TRUE(panel->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
        EXPECT_EQ(panel->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QDir(panel->directory()).canonicalPath(), QDir(m_shots).canonicalPath());
        EXPECT_EQ(panel->selectedNameFilter(), QStringLiteral("PNG (*.png)"));
        EXPECT_EQ(panel->defaultSuffix(), QStringLiteral("png"));
        QLineEdit* field = nameField(panel);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), QStringLiteral("截图 1.png"));
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == field; }));

        if (c.chooseFilter)
            panel->selectNameFilter(QString::fromLatin1(c.chooseFilter));
        if (c.chooseFilter)
            Q_EMIT panel->filterSelected(QString::fromLatin1(c.chooseFilter));
        if (!c.keys.isEmpty()) {
            field->selectAll();
            for (const QString& key : c.keys)
                tap(key);
        }
        tap(QStringLiteral("Return"));
        ASSERT_TRUE(waitFor([&] { return calls > 0; }));
        kivrel::test::pumpEvents(50);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answers.value(0), QDir(m_shots).filePath(QString::fromUtf8(c.expectedName)));
        EXPECT_EQ(openFilePanels(), 0);
    }
}

TEST_F(FilePanelTest, OpenPanelCancelledWithEscapeAnswersEmpty)
{
    QList<QString> answers;
    int calls = 0;
    openFile(nullptr, QStringLiteral("打开图片"), m_shots, QStringLiteral("Images (*.png)"),
        [&](const QString& path) {
            ++calls;
            answers.append(path);
        });
    QFileDialog* panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->windowModality(), Qt::NonModal);
    EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(openFilePanels(), 1);
    ASSERT_TRUE(activate(panel));
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return calls > 0; }));
    EXPECT_EQ(answers, QList<QString> { QString() });
    EXPECT_EQ(openFilePanels(), 0);
}

TEST_F(FilePanelTest, ResponderAnswersBeforeTheCallReturns)
{
    QList<FileDialogRequest> seen;
    bool decline = false;
    setFileResponder([&](const FileDialogRequest& request) -> std::optional<QList<QString>> {
        seen.append(request);
        if (decline)
            return std::nullopt;
        if (request.mode == FileDialogRequest::OpenFiles)
            return QList<QString> { QStringLiteral("/a.png"), QStringLiteral("/b.png") };
        return QList<QString> {};
    });

    QString single = QStringLiteral("unset");
    openFile(nullptr, QStringLiteral("t"), QStringLiteral("/tmp"), QStringLiteral("*.png"),
        [&](const QString& p) { single = p; });
    EXPECT_EQ(single, QString());
    QList<QString> many;
    openFiles(nullptr, QStringLiteral("t"), QStringLiteral("/tmp"), QString(),
        [&](const QList<QString>& p) { many = p; });
    EXPECT_EQ(many.size(), 2);
    pickDirectory(
        nullptr, QStringLiteral("目录"), QStringLiteral("/tmp"), {}); // empty callback: nothing called
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].mode, FileDialogRequest::OpenFile);
    EXPECT_EQ(seen[0].filter, QStringLiteral("*.png"));
    EXPECT_EQ(seen[2].mode, FileDialogRequest::PickDirectory);
    EXPECT_TRUE(seen[2].filter.isEmpty());
    EXPECT_EQ(openFilePanels(), 0);

    // Declining lets the real panel open.
    decline = true;
    int calls = 0;
    pickDirectory(nullptr, QStringLiteral("目录"), m_shots, [&](const QString&) { ++calls; });
    QFileDialog* panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(panel->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(openFilePanels(), 1);
    panel->reject();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(openFilePanels(), 0);
}

TEST_F(FilePanelTest, PlatformServiceGetsTheRequestAndAnswersOnce)
{
    ScriptedFileDialogs service;
    setPlatform(nullptr, &service);
    auto window = makeWindow(QPoint(60, 60));
    auto context = std::make_unique<QObject>();
    QList<QString> answers;
    saveFile(window.get(), QStringLiteral("保存"), QStringLiteral("/tmp/x.png"),
        QStringLiteral("PNG (*.png)"), [&](const QString& path) { answers.append(path); });
    int contextCalls = 0;
    openFile(
        window.get(), QStringLiteral("打开"), QString(), QString(), [&](const QString&) { ++contextCalls; },
        context.get());
    ASSERT_EQ(service.requests.size(), 2);
    EXPECT_EQ(service.parents[0], window->windowHandle());
    EXPECT_EQ(service.requests[0].mode, FileDialogRequest::SaveFile);
    EXPECT_EQ(service.requests[0].directory, QStringLiteral("/tmp/x.png"));
    EXPECT_TRUE(service.requests[0].fileName.isEmpty());
    EXPECT_EQ(openFilePanels(), 2);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(
        windows.cbegin(), windows.cend(), [](QWidget* w) { return qobject_cast<QFileDialog*>(w); }));

    service.pending[0]({ QStringLiteral("/tmp/y.png") });
    context.reset();
    service.pending[1]({ QStringLiteral("/tmp/z.png") });
    EXPECT_EQ(answers, QList<QString> { QStringLiteral("/tmp/y.png") });
    EXPECT_EQ(contextCalls, 0);
}
